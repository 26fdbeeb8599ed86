#pragma once

#include "platform/tiles/TileAsset.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One money tile asset and the pickup it bursts into.
struct MoneyTile {
    enum _kind : int { GREEN = 0, RED = 1 };

    const bc::TileAsset* Tile = nullptr;
    _kind kind = GREEN;

    static void describe(bc::RecordBuilder<MoneyTile>& b);
};

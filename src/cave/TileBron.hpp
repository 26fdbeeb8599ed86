#pragma once

#include "platform/tiles/TileAsset.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One weighted choice of a tile list; none places an empty cell.
struct TileBron {
    const bc::TileAsset* tile = nullptr;
    float bronF = 0.f;
    // The choice's span on the list's cumulative scale, built on the first pick.
    float min = 0.f;
    float max = 0.f;

    static void describe(bc::RecordBuilder<TileBron>& b);
};

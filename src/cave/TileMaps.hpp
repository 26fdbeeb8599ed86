#pragma once

#include "platform/core/Ref.hpp"
#include "platform/tiles/Tilemap.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One tile grid of a cave scene with its role.
struct TileMaps {
    enum _kind : int { Destory = 0, Undestory = 1, Bg_F = 2, Bg_B = 3, Box = 4, Bg_Obj = 5 };

    bc::Ref<bc::Tilemap> tilemap;
    _kind TileMapKind = Destory;

    static void describe(bc::RecordBuilder<TileMaps>& b);
};

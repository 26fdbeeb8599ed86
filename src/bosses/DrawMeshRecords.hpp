#pragma once

#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One texture cell in pixels: its lower-left and upper-right corners.
struct ParticleUVPixels {
    bc::Vec2 uv00Pixels;
    bc::Vec2 uv11Pixels;

    static void describe(bc::RecordBuilder<ParticleUVPixels>& b);
};

// The same cell in texture coordinates 0 to 1.
struct UVCoords {
    bc::Vec2 uv00;
    bc::Vec2 uv11;
};

// What a quad was added or last changed with, in the local space of the batcher's object.
struct meshObjData {
    bc::Vec3 m_position;
    bc::Vec3 m_scale;
    float m_rotation = 0;
    int m_uvindex = 0;
};

#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/SpriteRenderer.hpp"

// One running spawn flash: its picture, its drop shadow and the seconds each frame shows.
struct playSp {
    bc::Ref<bc::SpriteRenderer> sp;
    bc::Ref<bc::SpriteRenderer> sp_s;
    float deTime = 0;

    playSp(bc::SpriteRenderer* sp_, bc::SpriteRenderer* sp_s_, float deTime_)
        : sp(sp_), sp_s(sp_s_), deTime(deTime_) {}
};

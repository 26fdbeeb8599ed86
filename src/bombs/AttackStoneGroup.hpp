#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/tiles/Cell.hpp"

// One chain of attack stones: its cells in joining order and the lightning strip through them.
struct AttackStoneGroup {
    float attackArea = 0.f;
    float boomR = 0.f;
    std::vector<bc::Cell> list;
    bc::Ref<bc::LineRenderer> lr;
};

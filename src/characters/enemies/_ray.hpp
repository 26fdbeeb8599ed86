#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/LineRenderer.hpp"

// One lightning strip: its line, the last cast along it and its two (three, for the boss) timers.
struct _ray {
    bc::Ref<bc::LineRenderer> lr;
    // Only the point and the distance are read; the collider may be gone by then.
    bc::RaycastHit rayHit;
    float posChangeTime = 0;
    float _posChangeTime = 0;
    float rayChangeTime = 0;
    float _rayChangeTime = 0;
    float rayAttackTime = 0;
    float _rayAttackTime = 0;
    float dirAngle = 0;
};

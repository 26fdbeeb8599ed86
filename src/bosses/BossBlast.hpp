#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Vec3.hpp"

class Boom_Normal;
class CharacterControl;

// How the bosses set off an explosion: a copy of a bomb template held where it is made, its
// sprite hidden and its collider off, so only its fuse and blast remain. Null without a template.
struct BossBlastSettings {
    float camBoomFx = 0.05f;
    bc::Color areaColor{1, 0, 0, 1};
    // Negative keeps the template's fuse.
    float fuse = -1;
};

Boom_Normal* makeBossBlast(const bc::GameObject* bomb, bc::Vec3 at, CharacterControl* thrower,
                           const BossBlastSettings& settings);

// A plain copy of a bomb template at a position, counted as the thrower's. Null without a template.
Boom_Normal* throwBossBomb(const bc::GameObject* bomb, bc::Vec3 at, CharacterControl* thrower);

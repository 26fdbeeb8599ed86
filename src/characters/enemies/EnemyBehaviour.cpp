// The walking enemy's decision step: members of CharacterControl that only enemies run.
#include <cmath>

#include "characters/CharacterControl.hpp"
#include "characters/enemies/EnemyAI.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "run/GameManager.hpp"

// The player counts as found only on a frame that runs the check; on the others enemyAttack gets
// false but still runs, which keeps its cooldown and distance test going.
void CharacterControl::EnemyBehaviour() {
    EnemyAI& ai = *enemyAI;
    bool found = false;
    // The check waits for a negative timer: from 0.1 with frames of 0.04 it reads 0.06, 0.02,
    // -0.02, and the fourth frame looks.
    if (ai.time >= 0) {
        ai.time -= bc::Time::deltaTime();
    } else {
        if (ai.checkEnable) found = CheckPlayer();
        ai.ResetCheckPlayerTime();
    }
    enemyAttack(found);
}

bool CharacterControl::CheckPlayer() {
    const EnemyAI& ai = *enemyAI;
    const bc::GameObject& player = *GameManager::instance->player;
    const bc::Vec3 p = transform().position();
    const bc::Vec3 q = player.transform().position();
    const bc::Vec2 p2 = p.xy();
    // Lets the rays reach hitOffset beyond the player's position.
    const float range = std::fabs((q.xy() - p2).length()) + hitOffset;
    const bc::Vec3 d3 = (q - p).normalized();
    const bc::Vec2 dir{d3.x, d3.y};
    const bc::PhysicsWorld& physics = bc::PhysicsService::of(world()).world();
    const bc::RaycastHit sight = physics.raycast(p2, dir, range, ai.HitLayer);
    const bc::RaycastHit wall = physics.raycast(p2, dir, range, ai.WallLayer);
    // Only the hit returned for HitLayer counts, so another object of that layer in front of the
    // player hides it.
    const bc::GameObject* seen = sight ? sight.collider->owner() : nullptr;
    const bool found = seen && seen->compareTag("Player");
    enemyContronl(dir, found, wall);
    return found;
}

// With neither player nor wall in the rays, the flags stay as they were and the enemy carries on.
// A wall changes Jump alone: it needs a player higher up, a wall nearer than 1 and ground
// underfoot.
void CharacterControl::enemyContronl(bc::Vec2 d, bool findPlayer, const bc::RaycastHit& hitWall) {
    if (!GameManager::instance->player->activeInHierarchy()) {
        Jump = MoveLeft = MoveRight = false;
    } else if (findPlayer) {
        MoveLeft = d.x < 0;
        MoveRight = d.x > 0;
        Jump = false;
    } else if (hitWall) {
        Jump = d.y > 0 && hitWall.distance < 1 && OnGround;
    }
}

void CharacterControl::enemyAttack(bool findPlayer) {
    EnemyAI& ai = *enemyAI;
    const bc::Vec3 p = transform().position();
    const bc::Vec3 q = GameManager::instance->player->transform().position();
    if (ai.FireBmob) {
        if (ai._fireTime >= 0) {
            Fire = false;
            ai._fireTime -= bc::Time::deltaTime();
        } else if (findPlayer) {
            // Diagonally up towards the player's side; a player straight above or below counts as
            // right.
            fireDir = {q.x - p.x < 0 ? -1.f : 1.f, 1.f};
            Fire = true;
            // Refilling the counter sends the next call into the countdown branch, which clears
            // Fire again.
            ai._fireTime = ai.fireTime;
        }
    }
    // Needs no sight of the player, just distance. Testing boom keeps the blast from being started
    // twice, and the flags are cleared here because enemyContronl may have set them this frame.
    if (ai.SelfBmob && ai.selfBombDistance > (q - p).length() && !boom) {
        Jump = MoveLeft = MoveRight = false;
        boom = true;
        SelfBoom = true;
    }
}

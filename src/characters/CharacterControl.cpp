/*
 * Drives a character: takes its intentions from player input or enemy behaviour, turns them into a
 * velocity and hands the movement to Controller2D. The jump and wall steps at the start of a frame
 * read the contacts and wallSliding left by the previous one, so the order of calls in onFrame
 * matters. Hit points are kept here too; damage only lowers them, and the next onFrame notices a
 * value of zero or less and ends the character.
 */
#include "characters/CharacterControl.hpp"

#include <cmath>

#include "audio/AudioManager.hpp"
#include "characters/mover/Controller2D.hpp"
#include "characters/input/VirtualInputManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SilentDrop.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(CharacterControl) {
    // Current hit points, gravity and jump speeds are not listed, because they are worked out at
    // run time from HP_MAX and the jump fields.
    t.field("RunEnable", &CharacterControl::RunEnable)
        .field("kind", &CharacterControl::kind)
        .field("Boss", &CharacterControl::Boss)
        .field("enemyAI", &CharacterControl::enemyAI)
        .field("MoveLeft", &CharacterControl::MoveLeft)
        .field("MoveRight", &CharacterControl::MoveRight)
        .field("Jump", &CharacterControl::Jump)
        .field("Fire", &CharacterControl::Fire)
        .field("SelfBoom", &CharacterControl::SelfBoom)
        .field("fireDir", &CharacterControl::fireDir)
        .field("HP_MAX", &CharacterControl::HP_MAX)
        .field("MoveParticle", &CharacterControl::MoveParticle)
        .field("TouchGroundParticle", &CharacterControl::TouchGroundParticle)
        .field("DeadBloodParticle", &CharacterControl::DeadBloodParticle)
        .field("moveSpeed", &CharacterControl::moveSpeed)
        .field("dir", &CharacterControl::dir)
        .field("mFiredir", &CharacterControl::mFiredir)
        .field("maxJumpHeight", &CharacterControl::maxJumpHeight)
        .field("minJumpHeight", &CharacterControl::minJumpHeight)
        .field("timeToJumpApex", &CharacterControl::timeToJumpApex)
        .field("accelerationTimeAirborne", &CharacterControl::accelerationTimeAirborne)
        .field("accelerationTimeGrounded", &CharacterControl::accelerationTimeGrounded)
        .field("wallJumpClimb", &CharacterControl::wallJumpClimb)
        .field("wallJumpOff", &CharacterControl::wallJumpOff)
        .field("wallLeap", &CharacterControl::wallLeap)
        .field("wallSlideSpeedMax", &CharacterControl::wallSlideSpeedMax)
        .field("wallStickTime", &CharacterControl::wallStickTime)
        .field("velocity", &CharacterControl::velocity)
        .field("hitOffset", &CharacterControl::hitOffset)
        .field("boom", &CharacterControl::boom)
        .field("MoveDown", &CharacterControl::MoveDown)
        .field("recoverTime", &CharacterControl::recoverTime);
}

void CharacterControl::HP_NOW(int value) {
    if (value < _hp_now) {
        // The callback runs before the new value is stored, so it still reads the old hit points.
        // Healing or setting the same value does not call it.
        BeAttackActionCall();
        if (Boss && GameManager::instance) GameManager::instance->BossHPUIAppear = true;
    }
    _hp_now = value;
}

bool CharacterControl::Hurt(int amount) {
    if (recovering()) return false;
    HP_NOW(_hp_now - amount);
    // Only a player hit for more than zero starts the recovery window; a hit of zero still returns
    // true.
    if (kind == PLAYER && amount > 0) _recoverTime = recoverTime;
    return true;
}

void CharacterControl::onCreated() {
    // Written directly so that no attack callback fires. HP_MAX must be above zero, or the first
    // onFrame treats the character as dead.
    _hp_now = HP_MAX;
}

void CharacterControl::onFirstFrame() {
    controller = gameObject().getComponent<Controller2D>();
    // A boss registers itself before the RunEnable test, so one that does not move is still known
    // to the game manager.
    if (Boss && GameManager::instance) GameManager::instance->Boss = this;
    if (!RunEnable) return;

    // Jump height and time to the top fix the physics. A height of 4 in 0.4 seconds gives gravity
    // -50 and a take-off speed of 20; a minimum height of 1 gives 10. timeToJumpApex must not be
    // zero, and later changes to these fields have no effect.
    gravity = -2 * maxJumpHeight / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);

    if (!_TouchGroundParticle && TouchGroundParticle) {
        const bc::GameObject& t = TouchGroundParticle->gameObject();
        bc::GameObject* copy = world().instantiate(t, t.transform().position(), t.transform().rotation());
        _TouchGroundParticle = copy->getComponent<bc::ParticleSystem>();
    }
}

void CharacterControl::onFrame() {
    if (_recoverTime > 0) _recoverTime -= bc::Time::deltaTime();
    // Comes before the RunEnable test so that characters that do not run can still die.
    CharacterDead();
    if (!RunEnable) return;
    // Must come before gravity is added below, or a standing character would already have a
    // falling speed and count as airborne.
    setState();
    switch (kind) {
        case PLAYER:
            SetPlayerInput();
            break;
        case ENEMY:
            // The decision step may meet a missing player or parameters; the frame goes on.
            bc::dropSilently([this] { EnemyBehaviour(); });
            break;
        case NPC:
            break;
    }
    CharacterBehaviour();
    CalculateVelocity();
    HandleWallSliding();
    Controller2D& c = *controller;
    const float dt = bc::Time::deltaTime();
    c.Move({velocity.x * dt, velocity.y * dt}, directionalInput, false);
    // Stops fall speed from building up while standing and ends a rise at a ceiling. The zero is
    // also what setState reads as ground on the next frame.
    if (c.collisions.above || c.collisions.below) velocity.y = 0;
}

void CharacterControl::setState() {
    // Vertical speed, not contact, decides the state. Rounding to one decimal lets a tiny speed
    // such as 0.04 still count as ground.
    const double r = bc::roundOneDecimalEven(double(velocity.y));
    OnGround = r == 0;
    OnAir = r != 0;
}

void CharacterControl::SetPlayerInput() {
    Fernkit::VirtualInputManager* input = Fernkit::VirtualInputManager::Instance();
    MoveRight = input->MoveRight;
    MoveLeft = input->MoveLeft;
    Jump = input->Jump;
    // Jump and Fire are cleared in the shared input once taken, so a press acts for one frame
    // unless the input sets it again.
    if (input->Jump) input->Jump = false;
    Fire = input->Fire;
    if (input->Fire) input->Fire = false;
    fireDir = input->fireDir;
    MoveDown = input->MoveDown;
}

void CharacterControl::CharacterBehaviour() {
    if (MoveRight) {
        dir = 1;
        // mFiredir keeps the last direction after dir returns to 0.
        mFiredir = 1;
        footstep(true);
    }
    if (MoveLeft) {
        dir = -1;
        mFiredir = -1;
        footstep(true);
    }
    // Also covers both keys held: dir becomes 0, while mFiredir stays at -1 because the left block
    // ran last.
    if (MoveLeft == MoveRight) {
        dir = 0;
        footstep(false);
    }
    directionalInput = {dir, MoveDown ? -1.f : 0.f};
    if (Jump)
        OnJumpInputDown();
    else
        OnJumpInputUp();
}

void CharacterControl::footstep(bool on) {
    if (kind != PLAYER || !AudioManager::instance) return;
    if (on)
        AudioManager::instance->Play_FootClip();
    else
        AudioManager::instance->Stop_FootClip();
}

void CharacterControl::CalculateVelocity() {
    const float target = directionalInput.x * moveSpeed;
    // The contact from the last move picks the smoothing time, so control on the ground and in the
    // air can differ.
    const float smoothTime =
        controller->collisions.below ? accelerationTimeGrounded : accelerationTimeAirborne;
    const float dt = bc::Time::deltaTime();
    velocity.x = bc::smoothDamp(velocity.x, target, velocityXSmoothing, smoothTime, dt);
    velocity.y += gravity * dt;
}

void CharacterControl::HandleWallSliding() {
    const CollisionInfo& col = controller->collisions;
    wallSliding = false;
    // Reads 1 when there is no wall at all, so it means something only while wallSliding is true.
    wallDirX = col.left ? -1 : 1;
    if ((!col.left && !col.right) || col.below || velocity.y >= 0) return;

    wallSliding = true;
    // With a limit of 3, a fall of -8 becomes -3; slower falls are left alone.
    if (velocity.y < -wallSlideSpeedMax) velocity.y = -wallSlideSpeedMax;
    // While the timer runs the character is held to the wall. Only steering away counts it down,
    // which leaves time to press jump for a leap; once it runs out the sideways speed is kept and
    // the character comes off.
    if (timeToWallUnstick > 0) {
        velocityXSmoothing = 0;
        velocity.x = 0;
        if (directionalInput.x != 0 && bc::signOf(directionalInput.x) != float(wallDirX)) {
            timeToWallUnstick -= bc::Time::deltaTime();
            return;
        }
    }
    // Reached without steering away or after the timer has run out, so the next hold starts with
    // the full time.
    timeToWallUnstick = wallStickTime;
}

void CharacterControl::OnJumpInputDown() {
    if (wallSliding) {
        bc::Vec2 v;
        if (directionalInput.x == float(wallDirX))
            v = wallJumpClimb;
        else if (directionalInput.x == 0)
            v = wallJumpOff;
        else
            v = wallLeap;
        // The sideways part always points away from the wall: at a left wall wallDirX is -1, so a
        // positive v.x pushes right.
        velocity.x = float(-wallDirX) * v.x;
        velocity.y = v.y;
    }
    // Ground contact wins over the wall jump's upward speed if the last move touched both, but the
    // sideways push remains.
    if (controller->collisions.below) velocity.y = maxJumpVelocity;
}

void CharacterControl::OnJumpInputUp() {
    // Runs on every frame without Jump, so letting go early shortens the jump: a rise of 20 is cut
    // to 10 when that is the minimum. It limits any upward speed, including one from a wall jump
    // or a blast.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void CharacterControl::SetBeenBoomDir(bc::Vec2 boomPos, float boomPower) {
    // The blast replaces the current velocity instead of adding to it. A character 3 right and 4
    // above the blast, with power 10, gets (6, 8).
    const bc::Vec2 away = (transform().position().xy() - boomPos).normalized();
    velocity = bc::Vec3(away.x * boomPower, away.y * boomPower, 0);
}

void CharacterControl::PlayBloodP(float angle) {
    // Angles in the lower half are replaced by random ones in the upper half on the same side: 200
    // becomes at least 130 and below 180, 300 at least 0 and below 60.
    if (angle > 180 && angle < 270) angle = float(bc::Random::range(130, 180));
    if (angle >= 270 && angle < 360) angle = float(bc::Random::range(0, 60));
    if (DeadBloodParticle) {
        const bc::GameObject& t = DeadBloodParticle->gameObject();
        const float y = t.transform().rotation().eulerAngles().y;
        world().instantiate(t, transform().position(), bc::Quat::euler(angle, y, y));
    }
    if (kind != PLAYER || !GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    // The glitch amounts are added to, so several calls in a row build up a stronger effect.
    if (gm.digitalGlitch) gm.digitalGlitch->intensity += 0.4f;
    if (bc::AnalogGlitch* a = gm.analogGlitch.get()) {
        a->scanLineJitter += 0.4f;
        a->verticalJump += 0.4f;
        a->horizontalShake += 0.4f;
        a->colorDrift += 0.4f;
    }
}

void CharacterControl::CharacterDead() {
    if (_hp_now > 0) return;
    // Fired once: later frames of a deactivated boss or player must not repeat it.
    std::function<void()> call = std::move(DeadActionCall);
    // A moved-from function has no defined content, so it is replaced with an empty action. Doing
    // this before the call lets the callback set a new action without losing it.
    DeadActionCall = [] {};
    if (call) call();
    // Players and bosses are only switched off, so references to them stay valid; other characters
    // are removed from the world.
    if (kind == PLAYER || Boss)
        gameObject().setActive(false);
    else
        world().destroy(&gameObject());
}

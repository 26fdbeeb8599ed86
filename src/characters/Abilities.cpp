/*
 * Animator states that read the flags and velocity of a CharacterControl and answer by setting
 * bool parameters, leaving the transitions to the animator. Idle and Move raise RUN and JUMP, Jump
 * raises FALL once the rise is over, Landing raises GROUNDED, and Landed clears all four so the
 * next cycle starts fresh. The running and landing dust is driven from the same hooks, through
 * emitters that the control refers to.
 */
#include "characters/Abilities.hpp"

#include <cmath>

#include "characters/CharacterControl.hpp"
#include "characters/CharacterState.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace Fernkit {

namespace {

using P = AnimationParameters;

void setFlipX(CharacterControl& c, bool flip) {
    if (auto* sr = c.gameObject().getComponent<bc::SpriteRenderer>()) sr->flipX = flip;
}

// Facing and the run and jump parameters, shared by standing and running.
void faceAndRun(CharacterControl& c, bc::Animator& a) {
    // With both directions held, right is tested last and decides the facing. RUN is only ever
    // raised here; Move is the state that lowers it.
    if (c.MoveLeft) {
        setFlipX(c, true);
        a.setBool(P::name(P::RUN), true);
    }
    if (c.MoveRight) {
        setFlipX(c, false);
        a.setBool(P::name(P::RUN), true);
    }
    if (c.Jump) a.setBool(P::name(P::JUMP), true);
}

// The emitter and the emitters on its direct children, in child order.
template <class F>
void eachEmitter(bc::ParticleSystem* root, F&& f) {
    if (!root) return;
    f(*root);
    for (bc::GameObject* child : root->transform().children())
        if (auto* ps = child->getComponent<bc::ParticleSystem>()) f(*ps);
}

void stopDust(CharacterControl* c) {
    if (c) eachEmitter(c->MoveParticle.get(), [](bc::ParticleSystem& ps) { ps.stop(); });
}

}  // namespace

void Idle::OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    c = s.GetCharacterControl(a);
}

void Idle::UpdateAbility(CharacterState&, bc::Animator& a, const bc::AnimatorStateInfo&) {
    refresh(c, a);
    faceAndRun(*c, a);
}

void Move::OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    c = s.GetCharacterControl(a);
    // Stopping the emitters first means the first UpdateAbility turns them to the right side
    // before it starts them.
    stopDust(c.get());
}

void Move::OnExit(CharacterState&, bc::Animator& a, const bc::AnimatorStateInfo&) {
    refresh(c, a);
    stopDust(c.get());
}

void Move::UpdateAbility(CharacterState&, bc::Animator& a, const bc::AnimatorStateInfo&) {
    refresh(c, a);
    CharacterControl& cc = *c;
    faceAndRun(cc, a);
    // Equal flags mean none or both are held. This must follow faceAndRun, which has just raised
    // RUN if both are.
    if (cc.MoveLeft == cc.MoveRight) a.setBool(P::name(P::RUN), false);
    // The dust blows out behind the runner: the emitters' Y angle points against the running
    // direction, keeping the size of the angle they were authored with.
    const float behind = -bc::signOf(cc.dir);
    eachEmitter(cc.MoveParticle.get(), [behind](bc::ParticleSystem& ps) {
        bc::Vec3 e = ps.shapeRotationEuler();
        // Dropping the sign first keeps the step repeatable: an angle of 90 becomes -90 when
        // running right, and stays -90 on the next frame instead of flipping back.
        e.y = std::fabs(e.y) * behind;
        ps.setShapeRotation(e);
        if (!ps.isPlaying()) ps.play();
    });
}

void Jump::UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    CharacterControl& c = *s.GetCharacterControl(a);
    // The OnAir test keeps a standing character, whose vertical speed is 0, from being marked as
    // falling.
    if (c.velocity.y <= 0 && c.OnAir) a.setBool(P::name(P::FALL), true);
}

void Landing::UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    CharacterControl& c = *s.GetCharacterControl(a);
    // JUMP is required too, so a fall that began without a jump does not raise GROUNDED here.
    if (c.OnGround && a.getBool(P::name(P::JUMP))) a.setBool(P::name(P::GROUNDED), true);
}

void Landed::OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    c = s.GetCharacterControl(a);
    for (P::ParametersName p : {P::JUMP, P::FALL, P::RUN, P::GROUNDED}) a.setBool(P::name(p), false);
    bc::ParticleSystem* dust = c->_TouchGroundParticle.get();
    if (!dust || !c->MoveParticle) return;
    // The running dust's parent marks where the character stands; without a parent the control's
    // own position serves.
    bc::Transform* character = c->MoveParticle->transform().parent();
    const bc::Vec3 at =
        (character ? character->position() : c->transform().position()) + bc::Vec3(0, 0.1f, 0);
    dust->transform().setPosition(at);
    // Only the emitters on direct children are started, not the root's own.
    for (bc::GameObject* child : dust->transform().children())
        if (auto* ps = child->getComponent<bc::ParticleSystem>()) ps->play();
}

void Landed::UpdateAbility(CharacterState&, bc::Animator& a, const bc::AnimatorStateInfo&) {
    refresh(c, a);
}

void WallSlide::UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo&) {
    const CharacterControl& c = *s.GetCharacterControl(a);
    a.setBool("WALLSLIDE", c.wallSliding);
    // Rising again (a wall jump): back to the jump, which turns to falling at the top.
    if (!c.wallSliding && c.velocity.y > 0) a.setBool(P::name(P::FALL), false);
}

void TakeMoneyPlay::OnExit(CharacterState&, bc::Animator& a, const bc::AnimatorStateInfo&) {
    // PLAY is lowered before the object goes inactive, so the request is not left standing on a
    // hidden object.
    a.setBool("PLAY", false);
    a.gameObject().setActive(false);
}

}  // namespace Fernkit

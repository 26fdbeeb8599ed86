/*
 * Shows one clip per coroutine pass: PlayAnimation starts a pass when none is running, and play
 * steps through the sprites and settles the clip for the next pass. SetAnimation only appends to
 * the queue: a looping clip gives way to it after the current sprite, a non-looping one plays to
 * its end first.
 */
#include "bosses/Animator2D.hpp"

#include "characters/input/MonoBase.hpp"
#include "platform/core/FieldCodec.hpp"

void AnimationSP::describe(bc::RecordBuilder<AnimationSP>& b) {
    b.field("SP", &AnimationSP::SP)
        .field("spacetime", &AnimationSP::spacetime)
        .field("loop", &AnimationSP::loop)
        .field("endForNextPaly", &AnimationSP::endForNextPaly);
}

void Animator2D::SetAnimation(Clip sp) {
    animationForPlay.push_back(std::move(sp));
}

void Animator2D::PlayAnimation(bc::SpriteRenderer* renderer) {
    if (!playing) return;
    playing = false;
    // shared_from_this needs the animator to be owned by a shared_ptr already.
    MonoBase::Getinstance()->startRoutine(play(shared_from_this(), bc::Ref<bc::SpriteRenderer>(renderer)));
}

Animator2D::Clip Animator2D::takeNext() {
    if (animationForPlay.empty()) return nullptr;
    Clip c = animationForPlay.front();
    animationForPlay.pop_front();
    return c;
}

bc::Routine Animator2D::play(std::shared_ptr<Animator2D> self, bc::Ref<bc::SpriteRenderer> renderer) {
    Animator2D& a = *self;
    a.playing = false;
    bool interrupted = false;
    // This pass only fetches a clip; its first sprite appears on a later PlayAnimation call.
    if (!a.animationNow) {
        a.animationNow = a.takeNext();
        a.playing = true;
        co_return;
    }
    // A renderer gone mid-pass ends the pass with an error: playing stays false for good.
    for (size_t index = 0; index < a.animationNow->SP.size(); ++index) {
        renderer->setSprite(a.animationNow->SP[index]);
        co_await bc::WaitForSeconds{a.animationNow->spacetime};
        if (a.animationNow->loop && !a.animationForPlay.empty()) {
            a.animationNow = a.takeNext();
            interrupted = true;
            break;
        }
    }
    // After an interruption animationNow is already the new clip, and taking another here would
    // skip it unplayed. An empty queue leaves null, so the last sprite stays in place.
    if (!a.animationNow->loop && !interrupted) a.animationNow = a.takeNext();
    a.playing = true;
}

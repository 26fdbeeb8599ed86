#pragma once

#include <deque>
#include <memory>

#include "bosses/AnimationSP.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/render/SpriteRenderer.hpp"

// Plays queued sprite-frame clips on a sprite renderer. It is not a component, so its frame
// routine runs on the scene's MonoBase host; a pass already running finishes even when the owner
// is gone, which is why passes hold the animator and the clips shared.
class Animator2D : public std::enable_shared_from_this<Animator2D> {
  public:
    using Clip = std::shared_ptr<const AnimationSP>;

    Clip animationNow;
    std::deque<Clip> animationForPlay;
    // True when no pass is running, so the next PlayAnimation may start one.
    bool playing = true;

    void SetAnimation(Clip sp);
    // Called by the owner once every frame.
    void PlayAnimation(bc::SpriteRenderer* renderer);

  private:
    static bc::Routine play(std::shared_ptr<Animator2D> self, bc::Ref<bc::SpriteRenderer> renderer);
    Clip takeNext();
};

#pragma once

#include <vector>

#include "characters/input/Singleton.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec3.hpp"

// A fixed pool of money sparkles; a sparkle whose "PLAY" is off is free.
class TakeMoney_Particles : public Fernkit::Singleton<TakeMoney_Particles> {
  public:
    static constexpr const char* kFullTypeName = "TakeMoney_Particles";

    int initParticlesNum = 5;
    int layerOrder = 0;
    bc::Ref<bc::GameObject> particlePre;
    std::vector<bc::Ref<bc::Animator>> particleSystems;

    void onFirstFrame() override;
    void onDestroyed() override;
    void initParticles();
    // Shows the first free sparkle at pos; none when all are playing.
    void Play(bc::Vec3 pos);

  private:
    bool m_made = false;
};

#pragma once

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// The test level's kill count; every fifth kill flashes the count in an animated banner.
class KillEnemyNumManager : public bc::Component {
  public:
    static inline bc::Ref<KillEnemyNumManager> instance;

    int _killEnemyNum = 0;
    bc::Ref<bc::UiText> Text;
    bc::Ref<bc::Animator> anim;
    bool play = false;

    int killEnemyNum() const { return _killEnemyNum; }
    void killEnemyNum(int value);
    // Starts the banner for a multiple of 5, unless it is still showing.
    void show(int num);

    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

  private:
    bool m_playing = false;
};

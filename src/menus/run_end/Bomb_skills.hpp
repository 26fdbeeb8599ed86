#pragma once
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}
class UIfit;

// One bomb skill of the run screen: bought for money or an ad, active for CD_Time seconds.
struct Bomb_skills {
    bc::Ref<bc::UiButton> button;
    bc::Ref<UIfit> CD_UI;
    float CD_Time = 10;
    bool CD_Unlock = false;
    int money = 100;

    static void describe(bc::RecordBuilder<Bomb_skills>& b);
};

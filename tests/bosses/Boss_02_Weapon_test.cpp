/*
 * Steps a homing ring one frame at a time and records on which frames it takes its end colour and
 * blows up, then checks that a ring whose _Move was not set keeps its radius and gets no
 * LineRenderer.
 */
#include "bosses/Boss_02_Weapon.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BossFixture.hpp"
#include "bombs/Boom_Normal.hpp"
#include "platform/core/TemplateLibrary.hpp"

using namespace bosstest;

namespace {

struct HomingRing : BossFixture {};

TEST_F(HomingRing, ItDriftsToThePlayerShrinksChangesColourAndExplodes) {
    bc::GameObject* o = world.createObject("Ring");
    o->transform().setPosition({4, 5, 0});
    auto* w = o->addComponent<Boss_02_Weapon>();
    w->_Move = true;
    w->boom = bc::TemplateLibrary::get().find("Boss02Bomb");
    w->MoveSpeedRate = 0.05f;
    w->RScaleRate = 0.05f;
    w->R = 3;
    w->R_change_color = 1;
    w->R_end = 0.5f;
    w->color = {0, 1, 0, 1};
    w->color_end = {1, 0, 0, 1};
    // The outline colour is scaled by two to the power of intensity, so pure green reads k, not 1.
    const float k = std::exp2(w->intensity);
    int endColourFrom = -1, explodedOn = -1;
    for (int frame = 1; frame <= 40 && explodedOn < 0; ++frame) {
        frames(1);
        if (o->destroyPending() || !world.findAll<Boom_Normal>().empty()) {
            explodedOn = frame;
            break;
        }
        const bc::Color c = o->getComponent<bc::LineRenderer>()->material().color("_OutlineColor");
        if (endColourFrom < 0 && c.r > 0) endColourFrom = frame;
        if (frame == 1) {
            EXPECT_NEAR(c.g, k, 1e-3);
            EXPECT_EQ(o->getComponent<bc::LineRenderer>()->positionCount(), 51);
        }
    }
    // Both frames fit a radius that keeps 95% a frame: 3 * 0.95^21 is 1.02 and 3 * 0.95^22 is
    // 0.97, under R_change_color; 3 * 0.95^35 is 0.498, under R_end.
    EXPECT_EQ(endColourFrom, 22);
    EXPECT_EQ(explodedOn, 35);
}

TEST_F(HomingRing, ANotLiveRingDoesNothing) {
    bc::GameObject* o = world.createObject("Ring");
    auto* w = o->addComponent<Boss_02_Weapon>();
    w->R = 3;
    frames(10);
    EXPECT_EQ(w->R, 3);
    EXPECT_EQ(o->getComponent<bc::LineRenderer>(), nullptr);
}

}  // namespace

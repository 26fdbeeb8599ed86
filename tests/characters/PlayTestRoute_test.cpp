#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "PlayTestScene.hpp"
#include "characters/CameraFollow.hpp"
#include "platform/render/Camera.hpp"

namespace {

// A bot that plays the test level from the spawn with the keyboard alone: it reads where the hero
// is, as a player looks at the screen, and presses keys; it never moves the hero itself.
struct PlayTestRoute : PlayTestScene {
    std::string held;  // the direction key held now, "" for none
    bool down = false;
    int frame = 0;
    int stepsUp = 0, stepsDown = 0;
    float lastTarget = 0;
    float highest = 0;
    bool stoodOnPlateau = false;
    std::vector<std::string> leftView;  // frames where the hero was outside a view, per aspect

    void SetUp() override {
        PlayTestScene::SetUp();
        ASSERT_NE(CameraFollow::instance.get(), nullptr);
        lastTarget = CameraFollow::instance->lvls.y;
    }
    std::string script;  // the keys pressed, as an input script of the game

    void TearDown() override {
        // BLASTCAVE_ROUTE_INPUT=FILE keeps the route as an input script, for the README's pictures.
        if (const char* file = std::getenv("BLASTCAVE_ROUTE_INPUT"))
            std::ofstream(file) << "# The test level's route bot (tests/characters/PlayTestRoute_test.cpp), "
                                << ::testing::UnitTest::GetInstance()->current_test_info()->name() << "\n"
                                << script;
        PlayTestScene::TearDown();
    }
    void press(const std::string& key, bool down) {
        hold(key.c_str(), down);
        script += std::to_string(world.time().frameCount) + (down ? " key_down " : " key_up ") + key + "\n";
    }
    void steer(const std::string& key) {
        if (key == held) return;
        if (!held.empty()) press(held, false);
        if (!key.empty()) press(key, true);
        held = key;
    }
    void crouch(bool on) {
        if (on != down) press("s", on);
        down = on;
    }
    // One press of jump: down this frame, up the next.
    void jump() {
        press("space", true);
        step();
        press("space", false);
    }
    void step() {
        world.step();
        ++frame;
        const CameraFollow& f = *CameraFollow::instance;
        if (f.lvls.y > lastTarget + 1) ++stepsUp;
        if (f.lvls.y < lastTarget - 1) ++stepsDown;
        if (f.lvls.y != lastTarget) {
            const float views = (f.lvls.y - 8.4375f) / f.h;
            EXPECT_NEAR(views, std::round(views), 1e-3) << "whole views only";
            EXPECT_NEAR(f.lvls.x, 11, 1e-4) << "the camera keeps its x";
        }
        lastTarget = f.lvls.y;
        highest = std::max(highest, pos().y);
        stoodOnPlateau = stoodOnPlateau || (grounded() && std::fabs(pos().y - 5) < 1e-3 && pos().x > 9);
        checkInView();
    }
    // The hero's box against the view at the narrowest and the widest screen: the camera keeps
    // its x, so the level must fit the narrowest view.
    void checkInView() {
        const bc::Camera* cam = bc::Camera::main();
        if (!cam) return;
        const float cx = cam->transform().position().x, half = cam->orthographicSize;
        for (float aspect : {4.f / 3.f, 21.f / 9.f}) {
            const float x0 = cx - aspect * half, x1 = cx + aspect * half;
            if (pos().x - 0.35f < x0 || pos().x + 0.35f > x1)
                leftView.push_back("frame " + std::to_string(frame) + " aspect " + std::to_string(aspect));
        }
    }
    bool grounded() const { return mover->collisions.below; }
    // Runs `act` every frame until `done` holds; false if it did not within `limit` frames.
    bool until(const std::function<bool()>& done, const std::function<void()>& act, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            act();
            step();
        }
        return done();
    }
    // Runs right, hopping up whatever blocks the way (the 30 degree slope, the block).
    void runRightTo(float x) {
        ASSERT_TRUE(until([&] { return pos().x >= x; },
                          [&] {
                              steer("d");
                              if (grounded() && mover->collisions.right) jump();
                          },
                          60 * 20))
            << "stuck at " << pos().x << ", " << pos().y;
    }
    // From a wall slide high enough, one more leap away from the wall, to land on the far side.
    void leapOnto(int side) {
        ASSERT_TRUE(until([&] { return grounded(); },
                          [&] {
                              if (player->wallSliding && player->wallDirX == -side) {
                                  steer(side < 0 ? "a" : "d");
                                  jump();
                              }
                          },
                          60 * 5));
    }
    // From the spawn over the hill, up the shaft, and onto the ledge at its top.
    void upOntoTheLedge() {
        runRightTo(19.5f);
        ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
        climbAbove(39.2f);
        leapOnto(-1);
        steer("");
        ASSERT_NEAR(pos().y, 39, 1e-3) << "on the ledge";
    }
    // Runs left, jumping whenever grounded against something in the way.
    void runLeftTo(float x) {
        ASSERT_TRUE(until([&] { return pos().x <= x; },
                          [&] {
                              steer("a");
                              if (grounded() && mover->collisions.left) jump();
                          },
                          60 * 20))
            << "stuck at " << pos().x << ", " << pos().y;
    }
    // Climbs a chimney by leaps from wall to wall until the hero is above `y`.
    void climbAbove(float y) {
        ASSERT_TRUE(until([&] { return pos().y > y; },
                          [&] {
                              if (grounded()) {
                                  // Up against the right wall first.
                                  steer("d");
                                  jump();
                              } else if (player->wallSliding) {
                                  // Push away from the wall the hero slides on, and jump.
                                  steer(player->wallDirX == 1 ? "a" : "d");
                                  jump();
                              }
                          },
                          60 * 60))
            << "climbed only to " << highest;
    }
};

TEST_F(PlayTestRoute, FromTheSpawnUpTheShaftOntoTheLedgeAndDownThroughTheOneWayStack) {
    ASSERT_NEAR(pos().y, 2, 1e-3) << "on the floor at the spawn";
    // Over the hill (hopping up the 30 degree slope, falling down the 50 degree one), over the
    // block and under the shaft's left wall.
    runRightTo(19.5f);
    ASSERT_LT(pos().y, 4) << "in the shaft's foot";
    ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
    // Up the shaft, then one more leap from the right wall carries the hero over onto the ledge.
    climbAbove(39.2f);
    leapOnto(-1);
    steer("");
    frames(30);
    EXPECT_TRUE(grounded());
    EXPECT_NEAR(pos().y, 39, 1e-3) << "standing on the ledge";
    EXPECT_LT(pos().x, 18.5f);
    EXPECT_GE(stepsUp, 2) << "the camera stepped up a view at a time";
    // Off the ledge's end onto the stack's top platform, then down through all of them.
    ASSERT_TRUE(until([&] { return grounded() && pos().y < 38; }, [&] { steer("a"); }, 60 * 5));
    steer("");
    EXPECT_NEAR(pos().y, 35, 1e-3) << "caught by the top one-way platform";
    crouch(true);
    ASSERT_TRUE(until([&] { return grounded() && pos().y < 6; }, [] {}, 60 * 6));
    crouch(false);
    EXPECT_GE(stepsDown, 2) << "the camera stepped down again";
    const CameraFollow& f = *CameraFollow::instance;
    EXPECT_NEAR(f.lvls.y, 8.4375f, 1e-3) << "back in the first view";
    for (const std::string& s : leftView) ADD_FAILURE() << "hero outside the view: " << s;
    EXPECT_EQ(world.faultCount(), 0u);
}

// The 50 degree side of the hill is a wall from below; the block and the one-way step beside it
// lead back up to the plateau, and the 30 degree side down to the spawn.
TEST_F(PlayTestRoute, BackOverTheFiftyDegreeSlopeByTheSteps) {
    runRightTo(19.5f);
    ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
    ASSERT_NEAR(pos().y, 2, 1e-3) << "on the floor beyond the hill";
    // Back left: onto the block, the one-way step (a wall from the side) and the plateau.
    runLeftTo(8);
    ASSERT_TRUE(until([&] { return pos().x < 3 && grounded(); }, [&] { steer("a"); }, 60 * 5));
    EXPECT_TRUE(stoodOnPlateau);
    EXPECT_NEAR(pos().y, 2, 1e-3) << "back at the spawn";
}

// Above the shaft's top a wider chimney climbs on to the shelf over the ledge.
TEST_F(PlayTestRoute, TheChimneyAboveTheShaftLeadsToTheShelf) {
    upOntoTheLedge();
    climbAbove(47.2f);
    leapOnto(-1);
    steer("");
    frames(20);
    EXPECT_TRUE(grounded());
    EXPECT_NEAR(pos().y, 47, 1e-3) << "on the shelf";
    EXPECT_LT(pos().x, 16.5f);
    for (const std::string& s : leftView) ADD_FAILURE() << "hero outside the view: " << s;
}

}  // namespace

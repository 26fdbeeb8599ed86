#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "characters/PlayTestScene.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "menus/flow/PlayTest_SaveDoor.hpp"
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
    std::vector<std::string> leftView;  // frames where the hero was out of the view
    int unseenFor = 0;                  // frames in a row above or below the view
    std::string script;                 // the keys pressed, as an input script of the game
    // The environment variable naming the file this test's route is kept in, if any: each test
    // keeps its own route, so running the whole suite never leaves another test's keys there.
    const char* keepRouteIn = nullptr;

    void SetUp() override {
        PlayTestScene::SetUp();
        ASSERT_NE(CameraFollow::instance.get(), nullptr);
        lastTarget = CameraFollow::instance->lvls.y;
    }
    void TearDown() override {
        for (const std::string& s : leftView) ADD_FAILURE() << "hero outside the view: " << s;
        // BLASTCAVE_ROUTE_INPUT=FILE keeps the route of the README's pictures as an input script,
        // BLASTCAVE_DOOR_INPUT=FILE the route into the exit door.
        const char* file = keepRouteIn ? std::getenv(keepRouteIn) : nullptr;
        if (file && !HasFailure())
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
        if (!CameraFollow::instance) return;  // the level has gone (the way out)
        const CameraFollow& f = *CameraFollow::instance;
        if (f.lvls.y > lastTarget + 1) ++stepsUp;
        if (f.lvls.y < lastTarget - 1) ++stepsDown;
        if (f.lvls.y != lastTarget) {
            const float steps = (f.lvls.y - 8.4375f) / (f.h - f.stepMargin);
            EXPECT_NEAR(steps, std::round(steps), 1e-3) << "whole steps only";
            EXPECT_NEAR(f.lvls.x, 11, 1e-4) << "the camera keeps its x";
        }
        lastTarget = f.lvls.y;
        highest = std::max(highest, pos().y);
        stoodOnPlateau = stoodOnPlateau || (grounded() && std::fabs(pos().y - 5) < 1e-3 && pos().x > 9);
        checkInView();
    }
    // The hero against the view at the narrowest and the widest screen, tilt included. The camera
    // keeps its x, so the whole hero is always inside the narrowest view's width. Vertically the
    // camera steps once the feet pass the height of the view's top-left (or bottom-left) corner;
    // with the running tilt that corner can lie a little beyond the edge above the hero, who may
    // then be out of sight for a few frames before the step brings him back.
    void checkInView() {
        const bc::Camera* cam = bc::Camera::main();
        if (!cam) return;
        const bc::Vec3 c = cam->transform().position();
        const float half = cam->orthographicSize;
        const float tilt = cam->transform().eulerAngles().z * 3.14159265f / 180.f;
        const float cs = std::cos(tilt), sn = std::sin(tilt);
        auto across = [&](float x, float y) { return (x - c.x) * cs + (y - c.y) * sn; };
        auto up = [&](float x, float y) { return -(x - c.x) * sn + (y - c.y) * cs; };
        const float x = pos().x, feet = pos().y, head = pos().y + 0.92f;
        float widest = 0;
        for (float dx : {-0.35f, 0.35f})
            for (float y : {feet, head}) widest = std::max(widest, std::fabs(across(x + dx, y)));
        if (widest > 4.f / 3.f * half)
            leftView.push_back("frame " + std::to_string(frame) + " beside the view");
        unseenFor = up(x, feet) < half && up(x, head) > -half ? 0 : unseenFor + 1;
        if (unseenFor > 4) leftView.push_back("frame " + std::to_string(frame) + " above or below the view");
    }
    bool grounded() const { return mover->collisions.below; }
    void rest(int n) {
        for (int i = 0; i < n; ++i) step();
    }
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
    // From the spawn over the hill (hopping up the 30 degree slope, falling down the 50 degree
    // one), over the block and under the shaft's left wall; up the shaft, then one more leap from
    // its right wall carries the hero over onto the ledge.
    void upOntoTheLedge() {
        ASSERT_NEAR(pos().y, 2, 1e-3) << "on the floor at the spawn";
        ASSERT_NO_FATAL_FAILURE(runRightTo(19.5f));
        ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
        ASSERT_NEAR(pos().y, 2, 1e-3) << "in the shaft's foot";
        ASSERT_NO_FATAL_FAILURE(climbAbove(39.2f));
        ASSERT_NO_FATAL_FAILURE(leapOnto(-1));
        steer("");
        rest(30);
        ASSERT_TRUE(grounded());
        ASSERT_NEAR(pos().y, 39, 1e-3) << "standing on the ledge";
        ASSERT_LT(pos().x, 18.5f);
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
    // Climbs a chimney by leaps from wall to wall until the hero is above `y`, leaping `lateBy`
    // frames into each slide (a player's hand is slower than the bot's).
    void climbAbove(float y, int lateBy = 0) {
        int sliding = 0;
        ASSERT_TRUE(until([&] { return pos().y > y; },
                          [&] {
                              sliding = player->wallSliding ? sliding + 1 : 0;
                              if (grounded()) {
                                  // Up against the right wall first.
                                  steer("d");
                                  jump();
                              } else if (sliding > lateBy) {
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
    keepRouteIn = "BLASTCAVE_ROUTE_INPUT";
    ASSERT_NO_FATAL_FAILURE(upOntoTheLedge());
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
    EXPECT_EQ(world.faultCount(), 0u);
}

// Each leap gains enough height that a hand a fifth of a second slow still climbs the shaft.
TEST_F(PlayTestRoute, TheShaftClimbsWithLateLeapsToo) {
    ASSERT_NO_FATAL_FAILURE(runRightTo(19.5f));
    ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
    ASSERT_NO_FATAL_FAILURE(climbAbove(39.2f, 12));
}

// The 50 degree side of the hill is a wall from below; the block and the one-way step beside it
// lead back up to the plateau, and the 30 degree side down to the spawn.
TEST_F(PlayTestRoute, BackOverTheFiftyDegreeSlopeByTheSteps) {
    ASSERT_NO_FATAL_FAILURE(runRightTo(19.5f));
    ASSERT_TRUE(until([&] { return grounded(); }, [] {}, 120));
    ASSERT_NEAR(pos().y, 2, 1e-3) << "on the floor beyond the hill";
    // Back left: onto the block, the one-way step (a wall from the side) and the plateau.
    ASSERT_NO_FATAL_FAILURE(runLeftTo(8));
    ASSERT_TRUE(until([&] { return pos().x < 3 && grounded(); }, [&] { steer("a"); }, 60 * 5));
    EXPECT_TRUE(stoodOnPlateau);
    EXPECT_NEAR(pos().y, 2, 1e-3) << "back at the spawn";
}

// Above the shaft's top a wider chimney climbs on to the shelf over the ledge, where the way out is.
TEST_F(PlayTestRoute, TheChimneyAboveTheShaftLeadsToTheShelfAndTheWayOut) {
    keepRouteIn = "BLASTCAVE_DOOR_INPUT";
    ASSERT_NO_FATAL_FAILURE(upOntoTheLedge());
    ASSERT_NO_FATAL_FAILURE(climbAbove(47.2f));
    ASSERT_NO_FATAL_FAILURE(leapOnto(-1));
    steer("");
    rest(20);
    EXPECT_TRUE(grounded());
    EXPECT_NEAR(pos().y, 47, 1e-3) << "on the shelf";
    EXPECT_LT(pos().x, 16.5f);
    bc::Ref<PlayTest_SaveDoor> door = world.findFirst<PlayTest_SaveDoor>();
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->end);
    // Into the way out: the menu replaces the level once the transition's block has faded in.
    EXPECT_TRUE(until([&] { return !door || door->end; }, [&] { steer("a"); }, 60 * 3));
    for (int i = 0; i < 60 && world.scenes().activeSceneName() == "PlayTest"; ++i) rest(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu_01");
}

}  // namespace

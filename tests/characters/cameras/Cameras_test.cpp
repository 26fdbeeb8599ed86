/*
 * Drives the camera components in a bare test world, without loading a level, and checks where
 * each leaves its camera. Most tests build on one fixture whose camera hangs under a rig: they
 * move the player, turn the rig or push input events, step the world, then read back the target
 * level, the rig's position or the angles. Frame counts matter throughout, since some checks read
 * the state one step after a change and others wait until the easing has died down. The
 * parameterised suites keep their expected angles and directions in tables beside the test that
 * reads them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/cameras/Cam_RenderTexure.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "characters/cameras/Camera_B.hpp"
#include "characters/cameras/WatchViewControl.hpp"
#include "characters/cameras/cam_move.hpp"
#include "characters/cameras/sh.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

// A camera rig at (5, 8) with the main camera as its child, the player, and the follower.
struct CameraTest : testworld::WorldTest {
    bc::GameObject* rig = nullptr;
    bc::GameObject* player = nullptr;
    bc::Camera* cam = nullptr;
    CameraFollow* follow = nullptr;
    // The full height of the view in world units, 16.875. Around the rig's starting y of 8 the
    // view therefore reaches from -0.4375 to 16.4375, and at 16:9 it is 30 wide. The step tests
    // place the player relative to these edges.
    const float viewH = 2 * 8.4375f;

    void SetUp() override {
        rig = world.createObject("CameraRig");
        rig->transform().setPosition({5, 8, 0});
        bc::GameObject* camObj = world.createObject("Main Camera", rig);
        camObj->setTag("MainCamera");
        camObj->transform().setLocalPosition({0, 0, -10});
        cam = camObj->addComponent<bc::Camera>();
        // A fixed aspect keeps the measured width independent of whatever screen size the test
        // world has.
        cam->aspectOverride = 16.f / 9;
        player = world.createObject("Player");
        player->transform().setPosition({5, 8, 0});
        // The follower is handed only the rig below; the player is registered with the GameManager
        // instead, so this object must exist before the first step.
        world.createObject("GameManager")->addComponent<GameManager>()->player = player;
        bc::GameObject* f = world.createObject("CameraFollow");
        // The z of -3 differs from the rig's 0 on purpose, so a test can tell that the rig has
        // taken over the follower's z.
        f->transform().setPosition({0, 0, -3});
        follow = f->addComponent<CameraFollow>();
        follow->Pos = rig;
        follow->followRate = 0.2f;
    }
};

TEST_F(CameraTest, MeasuresTheViewOnTheFirstFrame) {
    world.step();
    EXPECT_EQ(CameraFollow::instance.get(), follow);
    EXPECT_NEAR(follow->h, viewH, 1e-4);
    EXPECT_NEAR(follow->w, viewH * 16 / 9, 1e-3);
    EXPECT_NEAR(follow->lvls.y, 8, 1e-5);
}

TEST_F(CameraTest, StepsOneWholeViewUpAndDownAndKeepsItsX) {
    world.step();
    frames(20);
    EXPECT_NEAR(rig->transform().position().y, 8, 1e-4) << "the player inside the view moves nothing";

    // The player goes 0.1 above the top edge, to y 16.5375. One step lifts the centre to 24.875
    // and the bottom edge to 16.4375, so he is back in view by 0.1 and no second step may follow.
    // His x of -30 lies well outside the view, which spans -10 to 20, to show that x is ignored.
    player->transform().setPosition({-30, 8 + viewH / 2 + 0.1f, 0});
    world.step();
    EXPECT_NEAR(follow->lvls.y, 8 + viewH, 1e-4);
    EXPECT_EQ(follow->lvls.z, 0);
    frames(60);
    EXPECT_NEAR(rig->transform().position().y, 8 + viewH, 1e-3);
    EXPECT_NEAR(rig->transform().position().x, 5, 1e-5) << "x never follows";
    EXPECT_NEAR(rig->transform().position().z, -3, 1e-5) << "the follower's own z";
    EXPECT_NEAR(follow->lvls.y, 8 + viewH, 1e-4) << "one step: the player is in view again";

    player->transform().setPosition({5, 8 - 0.5f, 0});  // below the raised view
    frames(80);
    EXPECT_NEAR(follow->lvls.y, 8, 1e-3);
    EXPECT_NEAR(rig->transform().position().y, 8, 1e-3);
}

TEST_F(CameraTest, AStepMarginShortensEveryStepAlikeUpAndDown) {
    // With a margin of 4.5 a step is 16.875 - 4.5 = 12.375, so the centre drops from 8 to -4.375
    // and the new top edge is 4.0625. The player at -0.5375 then stands 4.6 below that edge, the
    // margin plus the 0.1 by which he had left.
    follow->stepMargin = 4.5f;
    world.step();
    player->transform().setPosition({5, 8 - viewH / 2 - 0.1f, 0});
    world.step();
    EXPECT_NEAR(follow->lvls.y, 8 - (viewH - 4.5f), 1e-4);
    EXPECT_NEAR(follow->lvls.y + viewH / 2 - player->transform().position().y, 4.5f + 0.1f, 1e-4)
        << "the hero who left at the bottom stands the margin below the new top";
    frames(80);
    // At 8.1 he is above the lowered top edge of 4.0625, so one step up of the same 12.375 brings
    // the centre back to exactly 8.
    player->transform().setPosition({5, 8 + 0.1f, 0});  // back above the lowered view
    frames(80);
    EXPECT_NEAR(follow->lvls.y, 8, 1e-4) << "a step up undoes a step down";
}

TEST_F(CameraTest, FarAwayPlayerIsReachedOneStepPerFrame) {
    world.step();
    // The player is put at 58.625, three whole views above the start. The first step may raise the
    // target by one view only, to 24.875; the next frame already raises it again, before the rig
    // has caught up.
    player->transform().setPosition({5, 8 + 3 * viewH, 0});
    world.step();
    EXPECT_NEAR(follow->lvls.y, 8 + viewH, 1e-4);
    world.step();
    EXPECT_GT(follow->lvls.y, 8 + viewH + 1) << "the eased view still leaves the player above";
    frames(200);
    EXPECT_NEAR(follow->lvls.y, 8 + 3 * viewH, 1e-3);
}

TEST_F(CameraTest, WithoutAPlayerTheCameraStaysPut) {
    world.step();
    // The first step ran with a player present, so this covers losing him in mid-run, not starting
    // without one.
    world.destroy(player);
    world.step();
    frames(5);
    EXPECT_NEAR(rig->transform().position().y, 8, 1e-5);
    EXPECT_EQ(world.faultCount(), 0u) << "the follower swallows its own failure";
}

struct TiltCase {
    float z;
    // Levelling covers 5% of the remaining way in a frame. From 2 degrees it heads for 0.01 and
    // gives 1.9005; from 358 it heads for 359.9 and gives 358.095, so a tilt to either side takes
    // the short way and does not cross the 0/360 wrap.
    float next;  // after one frame of levelling
};
struct TiltTest : CameraTest, ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, TiltEasesTowardsLevel) {
    follow->run = false;
    world.step();
    // The tilt is set after the first step, so exactly one frame of levelling lies between it and
    // the reading.
    rig->transform().setEulerAngles({0, 0, GetParam().z});
    world.step();
    EXPECT_NEAR(rig->transform().eulerAngles().z, GetParam().next, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, TiltTest,
                         ::testing::Values(TiltCase{0, 0}, TiltCase{2, 2 + (0.01f - 2) * 0.05f},
                                           TiltCase{358, 358 + (359.9f - 358) * 0.05f}));

struct RotateCase {
    float z, angle;
    // Angles above 180 count as negative: 359 is -1, still short of 3, and moves on by 0.04. A rig
    // already at or past the target stays as it is, as with 3.5 against 3 and 357 against -3.
    float after;
};
struct RotateTest : CameraTest, ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, RotateToAngleStopsAtItsTarget) {
    rig->transform().setEulerAngles({0, 0, GetParam().z});
    // Called directly with no world step, so levelling has no part in the result.
    follow->RotateToAnngle(GetParam().angle, 0.04f);
    EXPECT_NEAR(rig->transform().eulerAngles().z, GetParam().after, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateTest,
                         ::testing::Values(RotateCase{3.5f, 3, 3.5f}, RotateCase{359, 3, 359.04f},
                                           RotateCase{1, 3, 1.04f}, RotateCase{357, -3, 357},
                                           RotateCase{1, -3, 0.96f}));

TEST_F(CameraTest, RunningTiltSettlesWhereRotationAndLevellingBalance) {
    world.step();
    for (int i = 0; i < 600; ++i) {
        follow->RotateToAnngle(3, 0.04f);
        world.step();
    }
    // Each frame adds 0.04 and levelling then takes 5% of the distance to 0.01. The two cancel at
    // 0.81 before levelling, which leaves 0.77 after it, inside the tolerance.
    EXPECT_NEAR(rig->transform().eulerAngles().z, 0.8f, 0.05f);
    for (int i = 0; i < 600; ++i) {
        follow->RotateToAnngle(-3, 0.04f);
        world.step();
    }
    // On the negative side levelling heads for 359.9, or -0.1, so the balance lies at -0.9 before
    // levelling and -0.86 after it. That offset is why the two sides are not mirror images.
    EXPECT_NEAR(rig->transform().eulerAngles().z - 360, -0.9f, 0.1f);
}

TEST_F(CameraTest, DragTurnsByAFixedStepAndAStillPointerDoesNot) {
    auto& in = world.service<bc::Input>();
    auto* watch = world.createObject("Watch")->addComponent<WatchViewControl>();
    watch->MainCamera = &cam->gameObject();
    in.push(bc::InputEvent::mouseMove(0.5f, 0.5f));
    // Lets the pointer settle at the centre before the button goes down, so the opening move
    // cannot count as a drag.
    frames(3);
    in.push(bc::InputEvent::mouseDown(0, 0.5f, 0.5f));
    frames(6);
    EXPECT_EQ(watch->dir, 0);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 1e-6) << "held still: no turn";
    // A drag to the right turns by one step, however far the pointer went.
    in.push(bc::InputEvent::mouseMove(0.9f, 0.5f));
    frames(6);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0.05f, 1e-4);
    EXPECT_EQ(watch->dir, 0);
    // This move is longer than the one before and goes the other way, yet it takes back the same
    // 0.05 and returns the yaw to 0.
    in.push(bc::InputEvent::mouseMove(0.2f, 0.5f));
    frames(6);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 1e-4);
    in.push(bc::InputEvent::mouseUp(0, 0.2f, 0.5f));
    in.push(bc::InputEvent::mouseMove(0.8f, 0.5f));
    frames(6);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 1e-4) << "no button, no turn";
}

// A finger drags like the mouse; a drag that begins on screen UI (a full-screen ad backdrop) is
// the UI's and turns nothing.
TEST_F(CameraTest, AFingerDragTurnsLikeTheMouseAndADragOnScreenUiDoesNot) {
    auto& in = world.service<bc::Input>();
    world.service<bc::UiSystem>().setLayout(bc::ScreenLayout::compute(960, 540));
    auto* watch = world.createObject("Watch")->addComponent<WatchViewControl>();
    watch->MainCamera = &cam->gameObject();
    bc::GameObject* backdrop = world.createObject("AdCanvas");
    backdrop->addComponent<bc::Canvas>();
    auto* plate = world.createObject("Backdrop", backdrop)->addComponent<bc::UiRect>();
    plate->sizeDelta = {480, 270};
    plate->gameObject().addComponent<bc::UiImage>();
    // One drag in three phases, each followed by a few frames. The turn is the change in yaw over
    // the whole case, in degrees, and onUi says whether the backdrop is showing.
    struct Case {
        const char* what;
        std::vector<bc::InputEvent> press, drag, release;
        bool onUi;
        float turn;
    };
    using E = bc::InputEvent;
    const Case cases[] = {
        {"finger",
         {E::touchDown(1, 0.5f, 0.5f)},
         {E::touchMove(1, 0.8f, 0.5f)},
         {E::touchUp(1)},
         false,
         0.05f},
        // Lands far from where the pointer was: that jump turns nothing, the drag after it does.
        {"finger elsewhere",
         {E::touchDown(4, 0.1f, 0.5f)},
         {E::touchMove(4, 0.05f, 0.5f)},
         {E::touchUp(4)},
         false,
         -0.05f},
        {"mouse on the ad",
         {E::mouseDown(0, 0.5f, 0.5f)},
         {E::mouseMove(0.8f, 0.5f)},
         {E::mouseUp(0, 0.8f, 0.5f)},
         true,
         0},
        {"finger on the ad",
         {E::touchDown(2, 0.5f, 0.5f)},
         {E::touchMove(2, 0.8f, 0.5f)},
         {E::touchUp(2)},
         true,
         0},
    };
    for (const Case& c : cases) {
        backdrop->setActive(c.onUi);
        // Every case starts with the pointer back at the centre and settled. The yaw is read only
        // after that, because the camera keeps its turn from one case to the next.
        in.push(E::mouseMove(0.5f, 0.5f));
        frames(3);
        const float before = cam->transform().eulerAngles().y;
        for (const E& e : c.press) in.push(e);
        frames(3);
        for (const E& e : c.drag) in.push(e);
        frames(3);
        for (const E& e : c.release) in.push(e);
        frames(3);
        EXPECT_NEAR(cam->transform().eulerAngles().y - before, c.turn, 1e-4) << c.what;
    }
}

TEST_F(CameraTest, ShakeActsOncePerLife) {
    auto* s = world.createObject("Shaker")->addComponent<sh>();
    world.step();
    // Read before the flag is set, so the non-zero offset further down shows a real change.
    EXPECT_EQ(cam->shakeOffset(), bc::Vec2());
    s->shake = true;
    frames(2);
    EXPECT_FALSE(s->shake);
    EXPECT_NE(cam->shakeOffset(), bc::Vec2());
    frames(30);
    EXPECT_EQ(cam->shakeOffset(), bc::Vec2());
    s->shake = true;
    frames(2);
    EXPECT_EQ(cam->shakeOffset(), bc::Vec2()) << "a second request does nothing";
}

TEST_F(CameraTest, CamMoveScrollsDownInItsOwnAxes) {
    bc::GameObject* o = world.createObject("Scroller");
    o->transform().setEulerAngles({0, 0, 90});
    o->addComponent<cam_move>()->speed = 3;
    // Sixty frames add up to one second, so a speed of 3 covers 3 units.
    frames(60);
    // Turned a quarter left, its own down is world +x.
    EXPECT_NEAR(o->transform().position().x, 3, 1e-3);
    EXPECT_NEAR(o->transform().position().y, 0, 1e-3);
}

}  // namespace

namespace {

TEST_F(CameraTest, RenderTextureCameraDrawsIntoAPictureOfTheMainCamerasSize) {
    bc::GameObject* second = world.createObject("Render Camera");
    auto* renderCam = second->addComponent<bc::Camera>();
    bc::GameObject* o = world.createObject("Route");
    o->setActive(false);  // fields first, as a scene sets them before the created call
    auto* route = o->addComponent<Cam_RenderTexure>();
    route->MainCamera = cam;
    route->RenderCamera = renderCam;
    o->setActive(true);
    // No frame has run since the object was activated, so the texture must already exist by the
    // end of that call. The assertion also guards the two reads below it.
    ASSERT_TRUE(renderCam->targetTexture);
    EXPECT_EQ(renderCam->targetTexture->width(), cam->pixelWidth());
    EXPECT_EQ(renderCam->targetTexture->height(), cam->pixelHeight());
}

struct PortalCase {
    float otherYaw;
    bc::Vec3 forward;  // the second camera's forward for a viewer looking along +z
};
struct PortalTest : CameraTest, ::testing::WithParamInterface<PortalCase> {};

TEST_P(PortalTest, SecondCameraLooksAlongTheViewerTurnedByThePortalAngle) {
    bc::GameObject* viewer = world.createObject("Viewer");
    bc::GameObject* a = world.createObject("Portal");
    bc::GameObject* b = world.createObject("OtherPortal");
    // The first portal and the viewer stay unturned, so this yaw is the whole angle between the
    // portals: 90 turns a view along +z into one along +x.
    b->transform().setEulerAngles({0, GetParam().otherYaw, 0});
    bc::GameObject* o = world.createObject("Camera B");
    auto* camB = o->addComponent<Camera_B>();
    camB->playerCamera = viewer;
    camB->portal = a;
    camB->otherPortal = b;
    // The camera sits on the same object as the Camera_B component, so the forward read from that
    // object is the camera's own.
    camB->camera_b = o->addComponent<bc::Camera>();
    camB->camera_main = cam;
    frames(2);
    const bc::Vec3 f = o->transform().forward();
    EXPECT_NEAR(f.x, GetParam().forward.x, 1e-4);
    EXPECT_NEAR(f.y, GetParam().forward.y, 1e-4);
    EXPECT_NEAR(f.z, GetParam().forward.z, 1e-4);
    EXPECT_TRUE(camB->camera_b->targetTexture);
}

INSTANTIATE_TEST_SUITE_P(Angles, PortalTest,
                         ::testing::Values(PortalCase{0, {0, 0, 1}}, PortalCase{90, {1, 0, 0}},
                                           PortalCase{180, {0, 0, -1}}));

}  // namespace

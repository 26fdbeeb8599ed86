#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/PlayTestScene.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "characters/input/VirtualInputManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

TEST_F(PlayTestScene, PlayerStandsOnTheFloorWithItsParts) {
    EXPECT_TRUE(mover->collisions.below);
    EXPECT_NEAR(pos().y, 2, 1e-3);
    EXPECT_NEAR(player->gravity, -50, 1e-4);
    EXPECT_TRUE(player->_TouchGroundParticle) << "landing dust copied from its template";
    EXPECT_TRUE(player->MoveParticle);
    // The dust puffs draw behind the hero's legs.
    const int hero = player->gameObject().getComponent<bc::SpriteRenderer>()->sortingOrder;
    for (bc::Transform* t : {&player->_TouchGroundParticle->transform(), &player->MoveParticle->transform()})
        for (bc::ParticleSystem* ps : t->gameObject().getComponentsInChildren<bc::ParticleSystem>())
            EXPECT_LT(ps->sortingOrder, hero) << ps->gameObject().name();
    EXPECT_EQ(world.findAll<bc::TouchButton>().size(), 4u);
    auto* anim = player->gameObject().getComponent<bc::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(PlayTestScene, RunningAnimatesFacesAndRaisesDust) {
    auto* anim = player->gameObject().getComponent<bc::Animator>();
    auto* sprite = player->gameObject().getComponent<bc::SpriteRenderer>();
    hold("a", true);
    frames(10);
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_TRUE(sprite->flipX);
    EXPECT_TRUE(player->MoveParticle->isPlaying());
    hold("a", false);
    frames(10);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    hold("space", true);
    frames(2);
    hold("space", false);
    EXPECT_EQ(anim->currentStateName(), "Jump");
    frames(60);
    EXPECT_EQ(anim->currentStateName(), "Idle") << "through falling and landing";
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(PlayTestScene, ThirtyDegreeSlopeIsFollowedDownhill) {
    place(10, 5);  // on the plateau, above the top of the 30 degree slope
    ASSERT_TRUE(mover->collisions.below);
    hold("a", true);
    bool alwaysBelow = true, descended = false;
    for (int i = 0; i < 150 && pos().x > 4; ++i) {
        world.step();
        alwaysBelow = alwaysBelow && mover->collisions.below;
        descended = descended || mover->collisions.descendingSlope;
    }
    EXPECT_LT(pos().x, 4.5f);
    EXPECT_TRUE(descended);
    EXPECT_TRUE(alwaysBelow) << "never airborne on the way down";
}

// Where the rock is drawn, straight under the hero's middle: the top of the highest opaque pixel of
// the tiles there (slope tiles from their own sheet, any other tile a full block).
float drawnGroundUnder(bc::World& world, float x, float near) {
    static const nlohmann::json sheet = [] {
        std::ifstream in(std::string(BLASTCAVE_ASSET_DIR) + "/sprites/slope_runs.json");
        return nlohmann::json::parse(in)["sprites"];
    }();
    const bc::TileGrid& grid = world.find("Undestory")->getComponent<bc::Tilemap>()->grid();
    const int cx = static_cast<int>(std::floor(x)), px = static_cast<int>((x - cx) * 16);
    for (int cy = static_cast<int>(std::floor(near)) + 1; cy >= static_cast<int>(std::floor(near)) - 1;
         --cy) {
        const bc::TileAsset* t = grid.getTile({cx, cy});
        if (!t) continue;
        if (!sheet.contains(t->sprite)) return cy + 1.f;
        const auto& rows = sheet[t->sprite]["rows"];
        for (int py = 0; py < 16; ++py)
            if (rows[py].get<std::string>()[px] != '.') return cy + (16 - py) / 16.f;
    }
    return -1;
}

// The hero stands on a slope on its uphill foot ray; the feet, drawn in its middle, meet the rock
// drawn there within a pixel and a half.
TEST_F(PlayTestScene, FeetMeetTheDrawnRockOnBothSlopes) {
    for (float x : {4.5f, 5.5f, 6.5f, 7.5f, 8.3f, 12.3f, 12.5f, 12.65f}) {
        SCOPED_TRACE(x);
        place(x, 5.5f);
        frames(30);
        ASSERT_TRUE(mover->collisions.below);
        ASSERT_NEAR(pos().x, x, 1e-3) << "stood where it landed";
        EXPECT_NEAR(drawnGroundUnder(world, x, pos().y), pos().y, 1.5f / 16);
    }
}

TEST_F(PlayTestScene, FiftyDegreeSlopeIsAFall) {
    place(11, 5);
    hold("d", true);
    bool airborne = false, descended = false;
    for (int i = 0; i < 90 && pos().x < 13.5f; ++i) {
        world.step();
        airborne = airborne || !mover->collisions.below;
        descended = descended || mover->collisions.descendingSlope;
    }
    hold("d", false);
    EXPECT_TRUE(airborne);
    EXPECT_FALSE(descended) << "too steep to follow";
    frames(30);
    EXPECT_TRUE(mover->collisions.below);
    EXPECT_LT(pos().y, 4.05f) << "landed below the plateau";
}

}  // namespace

namespace {

// The hero's state machine through a jump against the shaft wall: up, slide down the wall, a wall
// jump, and the landing; never landed while in the air (the grounded test reads only speed,
// which passes through zero at the top of every jump).
TEST_F(PlayTestScene, HeroStatesFollowAJumpAgainstTheWall) {
    auto* anim = player->gameObject().getComponent<bc::Animator>();
    auto* sprite = player->gameObject().getComponent<bc::SpriteRenderer>();
    place(20, 2);  // in the shaft's foot
    hold("d", true);
    frames(5);
    hold("space", true);
    world.step();
    hold("space", false);
    std::vector<std::string> seen;
    bool slideSprite = false, landedInAir = false;
    for (int i = 0; i < 120; ++i) {
        world.step();
        const std::string s(anim->currentStateName());
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        slideSprite = slideSprite || sprite->sprite == "hero_wallslide_0";
        landedInAir = landedInAir || (s == "Landed" && pos().y > 2.05f);
        if (s == "WallSlide" && seen.size() == 2) {
            hold("d", false);
            hold("a", true);
            hold("space", true);  // wall jump off
            world.step();
            hold("space", false);
        }
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Jump");
    EXPECT_EQ(seen[1], "WallSlide");
    EXPECT_EQ(seen[2], "Jump") << "the wall jump rises as a jump";
    EXPECT_TRUE(slideSprite);
    EXPECT_FALSE(landedInAir);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Landed"), seen.end());
    EXPECT_EQ(seen.back(), "Run");
}

}  // namespace

namespace {

// A finger on the on-screen jump button jumps once and is no click; the throw button throws
// up on the facing side.
TEST_F(PlayTestScene, TouchButtonsOnTheControlCanvasDriveThePlayer) {
    // Where the buttons are on the screen (the picture is letterboxed in the window).
    auto centre = [&](const char* name) {
        const bc::ScreenRect r = world.service<bc::UiSystem>().screenRectOf(
            *world.find(std::string("ControlCanvas/") + name)->getComponent<bc::UiRect>());
        return bc::Vec2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    };
    const bc::Vec2 jump = centre("Player_Jump_Move"), fire = centre("Player_Fire");
    frames(2);
    in.push(bc::InputEvent::touchDown(1, jump.x, jump.y));
    world.step();
    EXPECT_TRUE(player->Jump);
    EXPECT_FALSE(player->Fire) << "a touch on a button is not a mouse click";
    EXPECT_GT(player->velocity.y, 15);
    world.step();
    EXPECT_FALSE(player->Jump) << "held finger, one jump";
    in.push(bc::InputEvent::touchUp(1));
    frames(60);
    in.push(bc::InputEvent::touchDown(2, fire.x, fire.y));
    world.step();
    EXPECT_TRUE(player->Fire);
    EXPECT_NEAR(player->fireDir.x, 0.7071f, 1e-3);
    EXPECT_NEAR(player->fireDir.y, 0.7071f, 1e-3);
}

}  // namespace

namespace {

// Both layers of the run music start with the level and keep looping.
TEST_F(PlayTestScene, LevelPlaysTheRunMusic) {
    std::vector<std::string> playing;
    for (const auto& s : audio->audioObj_BGM)
        if (s && s->isPlaying() && s->loop() && s->clip()) playing.push_back(s->clip()->name());
    std::sort(playing.begin(), playing.end());
    EXPECT_EQ(playing, (std::vector<std::string>{"GameBGM_B", "GameBGM_F"}));
}

}  // namespace

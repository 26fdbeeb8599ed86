// The hero of the test level throws real bombs from its spawn: keys, mouse and the touch button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bombs/Boom_Normal.hpp"
#include "characters/PlayTestScene.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "run/GameManager.hpp"
#include "support/MainView.hpp"

namespace {

// Each helper looks up its answer at the time of the call, so read a value before the press when a
// test needs the difference.
struct PlayTestThrow : PlayTestScene {
    GameManager* gm() { return GameManager::instance.get(); }
    int bombs() { return int(world.findAll<Boom_Normal>().size()); }
    int stock() { return Save::instance->mLoad().MyBombNum; }
    // Takes the last entry of findAll as the latest bomb, and gives null when there is none; the
    // tests check the count before they use it.
    Boom_Normal* newest() {
        auto all = world.findAll<Boom_Normal>();
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(PlayTestThrow, KeysThrowOneBombPerPressAheadAndTheHudCountsDown) {
    // The test throws twice, so a magazine of one could not serve it.
    ASSERT_GT(gm()->BombNum_MAX, 1);
    const int magazine = gm()->BombNum_Now, saved = stock();
    press("k");
    ASSERT_EQ(bombs(), 1);
    Boom_Normal* b = newest();
    EXPECT_EQ(b->fireCharacter.get(), player);
    const bc::Vec2 v = b->gameObject().getComponent<bc::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 5) << "thrown ahead, the way the hero faces";
    EXPECT_GT(v.y, 3);
    // The bomb exists right after the press, but the counters and the texts are read only after
    // two more frames.
    frames(2);
    EXPECT_EQ(gm()->BombNum_Now, magazine - 1);
    EXPECT_EQ(stock(), saved - 1);
    EXPECT_EQ(gm()->BOMB_Text->text, std::to_string(magazine - 1));
    EXPECT_EQ(gm()->MyBomb_Text->text, std::to_string(saved - 1));
    press("j");
    EXPECT_EQ(bombs(), 2);
    EXPECT_EQ(gm()->BombNum_Now, magazine - 2);
}

TEST_F(PlayTestThrow, TheMouseThrowsTowardsThePointer) {
    // What the app sets up from the main camera: screen fractions (y down) onto its view.
    in.setScreenToWorld([](bc::Vec2 f) { return view::mainView().toWorld(f); });
    // Moves the pointer in a frame of its own, so it is in place before the button goes down. With
    // y running down, 0.02 is close to the top edge.
    in.push(bc::InputEvent::mouseMove(0.6f, 0.02f));
    world.step();
    in.push(bc::InputEvent::mouseDown(0, 0.6f, 0.02f));
    world.step();
    in.push(bc::InputEvent::mouseUp(0, 0.6f, 0.02f));
    frames(2);
    ASSERT_EQ(bombs(), 1);
    const bc::Vec2 v = newest()->gameObject().getComponent<bc::Rigidbody2D>()->velocity();
    // The aim is the pointer's direction from the hero, steeper than the keys' 45 degrees.
    const bc::Vec2 aim = (bc::Input::mouseWorldPosition() - pos().xy()).normalized();
    // At 45 degrees y would be about 0.707, so 0.75 proves that the throw did not use the keys'
    // direction.
    EXPECT_GT(aim.y, 0.75f);
    EXPECT_NEAR(v.normalized().x, aim.x, 0.05f);
    EXPECT_NEAR(v.normalized().y, aim.y, 0.05f);
}

TEST_F(PlayTestThrow, TheTouchButtonThrows) {
    const bc::ScreenRect r = world.service<bc::UiSystem>().screenRectOf(
        *world.find("ControlCanvas/Player_Fire")->getComponent<bc::UiRect>());
    // Presses the middle of the button's current rectangle, so the test survives a changed layout.
    // The release must carry the same finger number, 4.
    in.push(bc::InputEvent::touchDown(4, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2));
    world.step();
    in.push(bc::InputEvent::touchUp(4));
    frames(3);
    EXPECT_EQ(bombs(), 1);
}

TEST_F(PlayTestThrow, AnEmptyMagazineThrowsNothingThenRefills) {
    const int full = gm()->BombNum_MAX;
    // Two presses more than the magazine holds: with room for 3, five presses must still give 3
    // bombs.
    for (int i = 0; i < full + 2; ++i) press("k");
    EXPECT_EQ(bombs(), full);
    EXPECT_EQ(gm()->BombNum_Now, 0);
    // One bomb per refill interval, until full.
    frames(int(gm()->resetBombNum_Time * 60 * float(full)) + 30);
    EXPECT_EQ(gm()->BombNum_Now, full);
    press("k");
    EXPECT_EQ(gm()->BombNum_Now, full - 1);
}

// The saved stock and the magazine are separate counts. Here the stock runs out first, which stops
// the run even if the magazine still holds bombs.
TEST_F(PlayTestThrow, TheLastBombOfTheStockStopsTheRun) {
    SaveData d = Save::instance->mLoad();
    d.MyBombNum = 1;
    ASSERT_TRUE(Save::instance->mSave(d));
    // Gives the game two frames with the new stock before the throw.
    frames(2);
    press("k");
    EXPECT_EQ(bombs(), 1);
    frames(2);
    EXPECT_EQ(stock(), 0);
    EXPECT_TRUE(gm()->addBomb_WatchAds);
    EXPECT_FALSE(player->gameObject().activeSelf());
}

}  // namespace

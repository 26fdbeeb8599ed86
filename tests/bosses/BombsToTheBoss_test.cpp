// A player gets from the spawn to the boss and beats it with thrown bombs only: the mouse aims each
// throw at the ground under the hero's feet once its last bomb has gone off, then at the boss when it comes
// near; the sticky-bomb skill is bought with the saved money whenever it runs out. No debug blast, no
// placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bombs/Boom_Normal.hpp"
#include "bosses/BossBase.hpp"
#include "characters/CharacterControl.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "support/KeySteer.hpp"
#include "support/MainView.hpp"
#include "support/WorldTest.hpp"

namespace {

struct BombsToTheBoss : testworld::WorldTest, ::testing::WithParamInterface<int> {
    // One of the hero's bombs is still on its fuse: the next waits for the hole it makes.
    bool ownBombAlive(CharacterControl* hero) {
        for (Boom_Normal* b : world.findAll<Boom_Normal>())
            if (b->fireCharacter.get() == hero) return true;
        return false;
    }
};

TEST_P(BombsToTheBoss, ThrownBombsDigTheWayDownAndWinTheBossFight) {
    bc::Random::seed(3);
    ASSERT_TRUE(world.scenes().loadNow("Cave_" + std::to_string(GetParam())));
    bc::Input& in = world.service<bc::Input>();
    in.setScreenToWorld([](bc::Vec2 f) { return view::mainView().toWorld(f); });
    auto press = [&in](bc::Vec2 f) {
        in.push(bc::InputEvent::mouseMove(f.x, f.y));
        in.push(bc::InputEvent::mouseDown(0, f.x, f.y));
    };
    bc::GameObject* player = world.find("Player");
    ASSERT_TRUE(player);
    auto* hero = player->getComponent<CharacterControl>();
    // The way down is the subject, not surviving the enemies and stones on it.
    hero->HP_MAX = 1000, hero->HP_NOW(1000);
    const int stockAtStart = Save::instance->mLoad().MyBombNum;
    BossBase* boss = nullptr;
    steer::KeySteer keys;
    float lowest = 1e9f;
    int lastProgress = 0, pressedAt = -100;
    int frames = 0;
    for (int i = 0; i < 60 * 240 && !boss; ++i, ++frames) {
        const bc::Vec3 p = player->transform().position();
        if (p.y < lowest - 0.5f) lowest = p.y, lastProgress = i;
        if (i == pressedAt + 2) {
            in.push(bc::InputEvent::mouseUp(0, 0.5f, 0.5f));
        } else if (i - pressedAt > 10 && GameManager::instance && GameManager::instance->BombNum_Now > 0 &&
                   !ownBombAlive(hero)) {
            const bc::Vec2 f = view::mainView().toFraction({p.x, p.y - 1.0f});
            press({f.x, std::clamp(f.y, 0.0f, 1.0f)});
            pressedAt = i;
        }
        const float goal = i - lastProgress > 240 && (i - lastProgress) % 300 > 180 ? 8.0f : 11.5f;
        keys.towards(in, p.x, goal);
        world.step();
        auto found = world.findAll<BossBase>();
        if (!found.empty()) boss = found.front();
    }
    ASSERT_TRUE(boss) << "the hero stopped at y " << player->transform().position().y << " after "
                      << stockAtStart - Save::instance->mLoad().MyBombNum << " bombs";
    // The fight: every throw aims at the boss; the hero keeps 2.5 units beside it on the room's floor.
    bc::GameObject* bossObject = &boss->gameObject();
    int fight = 0;
    UI_Manager* prompts = GameManager::instance->UI_Manager.get();
    ASSERT_TRUE(prompts);
    for (; fight < 60 * 240 && GameManager::instance->setSuccessUi; ++fight) {
        const int i = frames + fight;
        const bc::Vec3 p = player->transform().position();
        if (i == pressedAt + 2) {
            in.push(bc::InputEvent::mouseUp(0, 0.5f, 0.5f));
        } else if (i - pressedAt > 30 && bossObject->activeSelf() && GameManager::instance->BombNum_Now > 0 &&
                   (bossObject->transform().position().xy() - p.xy()).length() < 4.5f) {
            const bc::Vec2 f = view::mainView().toFraction(bossObject->transform().position().xy());
            press({std::clamp(f.x, 0.2f, 0.8f), std::clamp(f.y, 0.1f, 0.8f)});
            pressedAt = i;
        }
        if (!prompts->StackBomb_Skills.CD_Unlock &&
            Save::instance->mLoad().Money >= prompts->StackBomb_Skills.money && i - pressedAt > 3) {
            click("UICanvas/StackBomb_Skill");
            click("EndCanvas/SkillPage/YES_Button_BombSkillUI");
        }
        const float bx = bossObject->transform().position().x;
        const float goal = std::clamp(bx < 11 ? bx + 2.5f : bx - 2.5f, 5.5f, 16.5f);
        keys.towards(in, p.x, goal);
        world.step();
    }
    EXPECT_FALSE(GameManager::instance->setSuccessUi)
        << "no victory page after " << fight << " frames of the fight";
    EXPECT_GT(Save::instance->mLoad().MyBombNum, 0) << "the stock lasted";
}

INSTANTIATE_TEST_SUITE_P(Caves, BombsToTheBoss, ::testing::Values(1, 3, 4, 7));

}  // namespace

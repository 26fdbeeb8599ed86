// The bomb templates as the game loads them: what every bomb needs, fragments that cannot multiply,
// and the player's bomb kept to the player (the bomb skills write on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Break.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bombs/DestorySelf.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "support/WorldTest.hpp"

namespace {

// Only templates with a BoomBase count as bombs. A name whose template cannot be found is skipped
// here, which is why the next test also asks for bombs by name.
std::vector<bc::GameObject*> bombTemplates() {
    std::vector<bc::GameObject*> out;
    for (const std::string& name : bc::TemplateLibrary::get().availableNames())
        if (bc::GameObject* t = bc::TemplateLibrary::get().find(name))
            if (t->getComponent<BoomBase>()) out.push_back(t);
    return out;
}

TEST(BombTemplates, EveryBombCarriesWhatItsLifeNeeds) {
    testworld::QuietLog quiet;
    const auto all = bombTemplates();
    std::vector<std::string> names;
    for (bc::GameObject* t : all) names.push_back(t->name());
    for (const char* want :
         {"PlayerBomb", "BombFragment", "EnemyBomb", "FlyerBomb", "Boss01Bomb", "Boss02Bomb", "Boss03Bomb"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    for (bc::GameObject* t : all) {
        SCOPED_TRACE(t->name());
        BoomBase* b = t->getComponent<BoomBase>();
        EXPECT_TRUE(t->getComponent<bc::Rigidbody2D>());
        EXPECT_TRUE(t->getComponent<bc::CircleCollider2D>());
        // Asserted because the lines below go through SP; a failure ends the test, so later
        // templates are not looked at.
        ASSERT_TRUE(b->SP);
        EXPECT_TRUE(b->SP->getComponent<bc::SpriteRenderer>());
        EXPECT_TRUE(b->SP->transform().isChildOf(t->transform()));
        EXPECT_GT(b->Time, 0);
        EXPECT_GT(b->BoomArea, 0);
        EXPECT_GT(b->BoomKillPower, 0);
        // The pulse rewrites the colour with alpha 1: other alphas would never swap.
        EXPECT_EQ(b->startColor.a, 1.f);
        EXPECT_EQ(b->endColor.a, 1.f);
        // Equal colours would pulse with no visible change.
        EXPECT_FALSE(b->startColor == b->endColor);
        ASSERT_TRUE(b->BoomP);
        EXPECT_TRUE(b->BoomP->gameObject().getComponent<DestorySelf>()) << "the explosion must go away";
        // An empty mask matches no layer, so the bomb could stick to nothing.
        EXPECT_NE(b->stickLayer, bc::LayerMask::none());
    }
}

// Follows each fragment template one step down. If fragments scattered too, the numbers would
// multiply with each generation: with boomNum 4, 4 pieces would become 16 and then 64.
TEST(BombTemplates, FragmentsAreBombsThatNeverScatterAgain) {
    int withFragments = 0;
    for (bc::GameObject* t : bombTemplates()) {
        auto* n = t->getComponent<Boom_Normal>();
        if (!n || !n->BoomBreaks) continue;
        SCOPED_TRACE(t->name());
        ++withFragments;
        EXPECT_GT(n->boomNum, 0);
        EXPECT_GT(n->addForce, 0);
        auto* f = n->BoomBreaks->getComponent<Boom_Normal>();
        ASSERT_TRUE(f) << "fragments must carry a Boom_Normal";
        EXPECT_FALSE(f->Breaks);
        EXPECT_FALSE(n->BoomBreaks->getComponent<Boom_Break>());
        EXPECT_NE(n->BoomBreaks.get(), t) << "a bomb is not its own fragment";
    }
    // Bombs without fragments are skipped above, so the count keeps the test from passing with
    // nothing checked.
    EXPECT_GE(withFragments, 1);
}

// Reads the whole file as text; one that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(BombTemplates, OnlyThePlayerThrowsThePlayersBomb) {
    bc::GameObject* player = bc::TemplateLibrary::get().find("Player");
    ASSERT_TRUE(player);
    auto* launcher = player->getComponent<BoomWeaponManager>();
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(launcher->boom);
    EXPECT_EQ(launcher->boom->name(), "PlayerBomb");
    EXPECT_GT(launcher->FireForce, 0);
    // The launcher must be wired to the CharacterControl on its own object.
    EXPECT_EQ(launcher->control.get(), player->getComponent<CharacterControl>());
    const std::filesystem::path assets = BLASTCAVE_ASSET_DIR;
    // directory_iterator lists one folder without going into subfolders, and throws if the folder
    // does not exist.
    for (const char* dir : {"templates", "scenes"})
        for (const auto& e : std::filesystem::directory_iterator(assets / dir)) {
            const std::string file = e.path().filename().string();
            if (e.path().extension() != ".json" || file == "Player.json" || file == "PlayerBomb.json")
                continue;
            const std::string text = readFile(e.path());
            // The quotes are part of the search, so only the exact name as a JSON string matches,
            // whatever field holds it; a longer name such as PlayerBomb2 does not.
            EXPECT_EQ(text.find("\"PlayerBomb\""), std::string::npos)
                << e.path().filename() << " uses the player's bomb, which the bomb skills change";
        }
}

}  // namespace

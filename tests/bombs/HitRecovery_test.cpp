#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bombs/BombFixture.hpp"
#include "characters/RecoverBlink.hpp"
#include "platform/core/TemplateLibrary.hpp"

using namespace bombtest;

namespace {

using K = CharacterControl;

// The player recovers for a second after a hit: blasts still fling it, but one volley takes one
// hit point. Enemies take every hit.
struct HitRecovery : BombFixture {
    CharacterControl* enemy = nullptr;
    const bc::GameObject* tmpl = nullptr;

    void SetUp() override {
        BombFixture::SetUp();
        enemy = character({-15, 0}, K::ENEMY);
        tmpl = bombTemplate("RecoveryBomb", 0.5f, 2.f);
    }
    CharacterControl* hero(bc::Vec2 at = {0, 0}) {
        CharacterControl* c = character(at, K::PLAYER);
        c->recoverTime = 1;
        c->gameObject().addComponent<RecoverBlink>();
        return c;
    }
    // n bombs around pos that go off on the same frame.
    void volley(bc::Vec2 pos, int n, CharacterControl* thrower) {
        for (int i = 0; i < n; ++i) drop(tmpl, {pos.x - 0.6f + 0.3f * float(i), pos.y + 0.5f}, thrower);
    }
};

TEST_F(HitRecovery, AVolleyTakesOneHitPointAndStillFlingsTheHero) {
    CharacterControl* player = hero();
    volley({0, 0}, 5, enemy);
    seconds(0.6f);
    EXPECT_EQ(player->HP_NOW(), 2);
    EXPECT_GT(player->velocity.length(), 5.f) << "every blast still pushes";
    EXPECT_TRUE(player->recovering());
}

TEST_F(HitRecovery, AHitInsideTheWindowIsFreeAndOneAfterItCounts) {
    CharacterControl* player = hero();
    volley({0, 0}, 1, enemy);
    seconds(0.55f);
    ASSERT_EQ(player->HP_NOW(), 2);
    // 0.5 s after the first blast: still recovering.
    volley({0, 0}, 1, enemy);
    seconds(0.55f);
    EXPECT_EQ(player->HP_NOW(), 2);
    player->velocity = {};
    // The next one goes off 1.1 s after the first: the window is over.
    volley({0, 0}, 1, enemy);
    seconds(0.55f);
    EXPECT_EQ(player->HP_NOW(), 1);
}

TEST_F(HitRecovery, EnemiesTakeEveryBlastOfAVolley) {
    CharacterControl* target = character({5, 0}, K::ENEMY, 10);
    target->recoverTime = 1;  // data cannot give an enemy the player's window
    CharacterControl* player = hero({-10, 0});
    volley({5, 0}, 4, player);
    seconds(0.6f);
    EXPECT_EQ(target->HP_NOW(), 6);
    EXPECT_FALSE(target->recovering());
}

TEST_F(HitRecovery, TheHeroBlinksWhileItRecoversAndShowsWholeAfterwards) {
    CharacterControl* player = hero();
    auto* sp = player->gameObject().getComponent<bc::SpriteRenderer>();
    volley({0, 0}, 1, enemy);
    for (int i = 0; i < 60 && player->HP_NOW() == 3; ++i) frames(1);
    ASSERT_EQ(player->HP_NOW(), 2);
    std::set<float> alphas;
    int changes = 0;
    float last = sp->color.a;
    EXPECT_LT(last, 1.f) << "the hit shows at once";
    for (int i = 0; i < 55; ++i) {
        frames(1);
        alphas.insert(sp->color.a);
        if (sp->color.a != last) ++changes;
        last = sp->color.a;
    }
    EXPECT_EQ(alphas.size(), 2u);
    EXPECT_GE(changes, 8) << "blinking, not a single fade";
    seconds(0.2f);
    EXPECT_FALSE(player->recovering());
    EXPECT_EQ(sp->color.a, 1.f);
    frames(30);
    EXPECT_EQ(sp->color.a, 1.f);
}

TEST_F(HitRecovery, TheGamesHeroRecoversForAboutASecondAndBlinks) {
    const bc::GameObject* p = bc::TemplateLibrary::get().find("Player");
    ASSERT_TRUE(p);
    const CharacterControl* c = p->getComponent<CharacterControl>();
    ASSERT_TRUE(c);
    EXPECT_GE(c->recoverTime, 0.5f);
    EXPECT_LE(c->recoverTime, 1.5f);
    EXPECT_TRUE(p->getComponent<RecoverBlink>());
}

}  // namespace

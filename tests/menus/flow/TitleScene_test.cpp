// The title's hero and bomb stand on the cave floor: their pictures rest on rock cells and cover
// none (the hero once hovered half a tile up, half in front of a rock step).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tiles/Tilemap.hpp"
#include "support/WorldTest.hpp"

namespace {

using TitleScene = testworld::WorldTest;

TEST_F(TitleScene, HeroAndBombStandOnTheFloorInFrontOfNoRock) {
    bc::SpriteAtlas::shared().loadAssets(bc::assetRoot());
    ASSERT_TRUE(world.scenes().loadNow("Face_01"));
    bc::GameObject* frame = world.find("CaveFrame");
    ASSERT_TRUE(frame);
    const auto* rock = frame->getComponent<bc::Tilemap>();
    ASSERT_TRUE(rock);
    for (const char* name : {"Hero", "Bomb"}) {
        SCOPED_TRACE(name);
        bc::GameObject* o = world.find(name);
        ASSERT_TRUE(o);
        const bc::Sprite* s = o->getComponent<bc::SpriteRenderer>()->currentSprite();
        ASSERT_TRUE(s && !s->placeholder);
        const bc::Vec2 at = o->transform().position().xy();
        const bc::Vec2 lo{at.x - s->pivot.x * s->worldWidth(), at.y - s->pivot.y * s->worldHeight()};
        const bc::Vec2 hi{lo.x + s->worldWidth(), lo.y + s->worldHeight()};
        EXPECT_NEAR(lo.y, std::round(lo.y), 1e-3f) << "the feet on a cell's top edge";
        for (float x = lo.x + 0.05f; x < hi.x; x += 0.25f) {
            EXPECT_TRUE(rock->hasTile(rock->worldToCell({x, lo.y - 0.05f}))) << "floor under x " << x;
            for (float y = lo.y + 0.05f; y < hi.y; y += 0.25f)
                EXPECT_FALSE(rock->hasTile(rock->worldToCell({x, y}))) << "rock at " << x << ", " << y;
        }
    }
}

}  // namespace

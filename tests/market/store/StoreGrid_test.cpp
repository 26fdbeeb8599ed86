// The goods grid shows whole cells at every screen shape: each cell lies inside the list it is
// cut to, at 4:3, 16:9 and 20:9, and again after the screen changes shape under an open store.
#include <gtest/gtest.h>

#include <string>

#include "market/store/CardStoreDataManager.hpp"
#include "market/save/SaveByJson.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/CircularScrollList.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/WorldTest.hpp"

namespace {

struct Shape {
    const char* name;
    int w, h;
};

// Every cell inside the list's rectangle, to a tenth of a screen pixel.
void expectWholeCells(bc::World& world, const Shape& s) {
    SCOPED_TRACE(s.name);
    auto* store = world.findFirst<CardStoreDataManager>();
    ASSERT_NE(store, nullptr);
    bc::CircularScrollList& list = *store->GoodsList;
    bc::UiSystem& ui = world.service<bc::UiSystem>();
    const bc::ScreenRect box = ui.screenRectOf(*list.gameObject().getComponent<bc::UiRect>());
    const float ex = 0.1f / float(s.w), ey = 0.1f / float(s.h);
    ASSERT_GE(list.cells().size(), 12u);
    for (const auto& c : list.cells()) {
        const bc::ScreenRect r = ui.screenRectOf(*c->getComponent<bc::UiRect>());
        EXPECT_GE(r.x0, box.x0 - ex) << "cell " << c->name();
        EXPECT_LE(r.x1, box.x1 + ex) << "cell " << c->name();
        EXPECT_GE(r.y0, box.y0 - ey) << "cell " << c->name();
        EXPECT_LE(r.y1, box.y1 + ey) << "cell " << c->name();
    }
}

struct StoreGrid : testworld::WorldTest {
    void SetUp() override { ASSERT_TRUE(world.scenes().loadNow("Logo")); }
    void open(const Shape& s) {
        world.service<bc::Input>().setScreenSize(s.w, s.h);
        ASSERT_TRUE(world.scenes().loadNow("StoreMenu"));
        for (int i = 0; i < 10; ++i) world.step();
    }
};

const Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1440, 810}, {"20:9", 2400, 1080}};

TEST_F(StoreGrid, WholeCellsAtEveryShape) {
    for (const Shape& s : kShapes) {
        open(s);
        expectWholeCells(world, s);
    }
}

TEST_F(StoreGrid, WholeCellsAfterTheScreenChangesShape) {
    open(kShapes[1]);
    for (const Shape& s : {kShapes[0], kShapes[2], kShapes[1]}) {
        world.service<bc::Input>().setScreenSize(s.w, s.h);
        for (int i = 0; i < 3; ++i) world.step();
        expectWholeCells(world, s);
    }
}

}  // namespace

/*
 * Checks the component that sizes a rectangle from margins given as fractions of a parent
 * rectangle. The fixture builds nested rectangles under one canvas and attaches fitters with their
 * margins already set. Fitting runs either through a world step or by a direct call to fit(), and
 * uiFit_Finish tells whether it has happened, which a fitter nested in another depends on.
 */
#include "menus/buttons/UIfit.hpp"

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "support/WorldTest.hpp"

namespace {

class UIfitTest : public testworld::WorldTest {
  protected:
    void SetUp() override {
        canvas = world.createObject("Canvas");
        canvas->addComponent<bc::Canvas>();
    }
    bc::UiRect* rect(bc::GameObject* parent, bc::Vec2 size) {
        bc::GameObject* o = world.createObject("Rect", parent);
        auto* r = o->addComponent<bc::UiRect>();
        r->sizeDelta = size;
        return r;
    }
    UIfit* fitter(bc::UiRect* own, bc::UiRect* parent, float L, float R, float U, float D) {
        // Fields are set before creation as scene data would set them.
        auto f = std::make_unique<UIfit>();
        f->parent_Rect = parent;
        f->L = L, f->R = R, f->U = U, f->D = D;
        return static_cast<UIfit*>(own->gameObject().addComponent(std::move(f)));
    }
    bc::GameObject* canvas = nullptr;
};

TEST_F(UIfitTest, MarginsPlaceAndSizeTheRectangleInItsParent) {
    struct Case {
        float L, R, U, D;
        bc::Vec2 size, pos;
    };
    // Parent 400 x 200, positions from the parent's centre.
    const Case cases[] = {{0, 0, 0, 0, {400, 200}, {0, 0}},
                          {0.1f, 0.1f, 0.2f, 0.2f, {320, 120}, {0, 0}},
                          {0.5f, 0, 0, 0.5f, {200, 100}, {100, 50}},
                          {0.25f, 0.75f, 0, 0, {0, 200}, {-100, 0}},  // L + R = 1: no width
                          {0, 0, 1, 0, {400, 0}, {0, -100}}};         // a bar with U = 1: no height
    bc::UiRect* parent = rect(canvas, {400, 200});
    bc::UiRect* own = rect(&parent->gameObject(), {10, 10});
    UIfit* f = fitter(own, parent, 0, 0, 0, 0);
    // One fitter goes through all the rows, so changed margins have to take effect on later frames
    // too, not just at the first fit.
    for (const Case& c : cases) {
        f->L = c.L, f->R = c.R, f->U = c.U, f->D = c.D;
        world.step();
        EXPECT_NEAR(own->sizeDelta.x, c.size.x, 1e-3);
        EXPECT_NEAR(own->sizeDelta.y, c.size.y, 1e-3);
        EXPECT_NEAR(own->anchoredPosition.x, c.pos.x, 1e-3);
        EXPECT_NEAR(own->anchoredPosition.y, c.pos.y, 1e-3);
        // Left and top edges where the margins say, on the canvas.
        const bc::UiRect::Placed p = own->placed(), pp = parent->placed();
        // Canvas y grows upwards, so the top margin is measured between the max edges.
        EXPECT_NEAR(p.min.x - pp.min.x, c.L * 400, 1e-3);
        EXPECT_NEAR(pp.max.y - p.max.y, c.U * 200, 1e-3);
    }
    EXPECT_TRUE(f->uiFit_Finish);
}

TEST_F(UIfitTest, AChildFitterWaitsForItsParentsFitter) {
    bc::UiRect* outer = rect(canvas, {400, 200});
    bc::UiRect* middle = rect(&outer->gameObject(), {10, 10});
    bc::UiRect* inner = rect(&middle->gameObject(), {7, 7});
    UIfit* child = fitter(inner, middle, 0.5f, 0, 0, 0);
    // The parent's fitter comes later and has not fitted yet: the child leaves its rectangle alone.
    UIfit* parentFit = fitter(middle, outer, 0, 0.5f, 0, 0);
    // fit() is called directly rather than through a step, which lets the test choose which fitter
    // goes first.
    child->fit();
    EXPECT_FALSE(child->uiFit_Finish);
    EXPECT_FLOAT_EQ(inner->sizeDelta.x, 7);
    parentFit->fit();
    EXPECT_TRUE(child->fit());
    // The middle takes 400 * 0.5 = 200 and the inner half of that, 100; fitted against the
    // unfitted width of 10 it would have been 5.
    EXPECT_FLOAT_EQ(middle->sizeDelta.x, 200);
    EXPECT_FLOAT_EQ(inner->sizeDelta.x, 100);
}

TEST_F(UIfitTest, ShowSizeLogsTheFittedSize) {
    bc::UiRect* parent = rect(canvas, {512, 300});
    UIfit* f = fitter(rect(&parent->gameObject(), {1, 1}), parent, 0, 0, 0, 0);
    f->showSize = true;
    world.step();
    // The fitted size has to be the very last line logged.
    EXPECT_EQ(bc::recentLogLines().back(), "(512,300)");
}

TEST_F(UIfitTest, AMissingParentLeavesTheRectangleAlone) {
    bc::UiRect* own = rect(canvas, {10, 10});
    // With a parent, the margin of 0.1 would change the width.
    UIfit* f = fitter(own, nullptr, 0.1f, 0, 0, 0);
    world.step();
    EXPECT_FALSE(f->uiFit_Finish);
    EXPECT_FLOAT_EQ(own->sizeDelta.x, 10);
}

}  // namespace

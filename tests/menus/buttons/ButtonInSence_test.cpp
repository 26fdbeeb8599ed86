/*
 * Checks when a world button fires its click listeners, and how the listener list itself behaves.
 * The fixture places a button with a mouse area around a world point, and its clicks travel
 * through the input service as screen fractions over two world steps. Listeners bump local
 * counters, which are the only result the tests read.
 */
#include "menus/buttons/ButtonInSence.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "menus/buttons/ButtonEvent.hpp"
#include "menus/buttons/MouseOver.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "support/WorldTest.hpp"

namespace {

// The screen shows world x 0..10 left to right and y 0..10 bottom to top.
class WorldButtonTest : public testworld::WorldTest {
  protected:
    void SetUp() override {
        input().setScreenToWorld([](bc::Vec2 f) { return bc::Vec2{f.x * 10, (1 - f.y) * 10}; });
    }
    bc::Input& input() { return world.service<bc::Input>(); }
    // The half extents reach out to both sides of the position, so {1, 0.5} at (5, 5) covers x
    // 4..6 and y 4.5..5.5. The area is refreshed by hand, so that the rectangle fits the new half
    // extents before any frame has run.
    ButtonInSence* button(bc::Vec3 at, bc::Vec2 half, bool interactable = true) {
        bc::GameObject* o = world.createObject("Button");
        o->transform().setPosition(at);
        auto* m = o->addComponent<MouseOver>();
        m->checkMouseArea = half;
        m->refresh();
        auto* b = o->addComponent<ButtonInSence>();
        b->interactable = interactable;
        return b;
    }
    // Presses and releases at a world point; returns nothing, the listeners count.
    void click(bc::Vec2 w) {
        // The inverse of the mapping in SetUp: world (6, 5.5) becomes the fraction (0.6, 0.45),
        // which maps back to (6, 5.5).
        const float fx = w.x / 10, fy = 1 - w.y / 10;
        input().push(bc::InputEvent::mouseDown(0, fx, fy));
        // Press and release each get a frame of their own, and the button is up again before the
        // next click.
        world.step();
        input().push(bc::InputEvent::mouseUp(0, fx, fy));
        world.step();
    }
};

TEST_F(WorldButtonTest, APressInsideFiresOnceOutsideNeverEdgesCount) {
    ButtonInSence* b = button({5, 5, 0}, {1, 0.5f});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    world.step();
    struct Case {
        bc::Vec2 at;
        int fires;
    };
    // The second and third points are exact corners and still fire; 0.05 beyond an edge does not.
    const Case cases[] = {{{5, 5}, 1},     {{6, 5.5f}, 1},    {{4, 4.5f}, 1}, {{6.05f, 5}, 0},
                          {{5, 5.55f}, 0}, {{3.9f, 4.4f}, 0}, {{0.5f, 9}, 0}};
    for (const Case& c : cases) {
        clicks = 0;
        click(c.at);
        EXPECT_EQ(clicks, c.fires) << c.at.x << "," << c.at.y;
    }
    // Holding the button down over it fires only on the frame it went down.
    clicks = 0;
    input().push(bc::InputEvent::mouseDown(0, 0.5f, 0.5f));
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldButtonTest, NotInteractableNeverFires) {
    ButtonInSence* b = button({5, 5, 0}, {1, 1}, false);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    click({5, 5});
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    click({5, 5});
    EXPECT_EQ(clicks, 1);
    // An inactive object gets no clicks even though its button is still interactable.
    b->gameObject().setActive(false);
    click({5, 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldButtonTest, AFingerPressesLikeTheMouse) {
    ButtonInSence* b = button({2, 2, 0}, {1, 1});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Fraction (0.2, 0.8) is world (2, 2), the button's centre.
    input().push(bc::InputEvent::touchDown(7, 0.2f, 0.8f));
    world.step();
    input().push(bc::InputEvent::touchUp(7));
    world.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldButtonTest, OverlappingButtonsBothFireAndMovingPosMovesTheRectangle) {
    ButtonInSence* a = button({5, 5, 0}, {1, 1});
    ButtonInSence* b = button({5.5f, 5, 0}, {1, 1});
    int na = 0, nb = 0;
    a->onClick.AddListener([&] { ++na; });
    b->onClick.AddListener([&] { ++nb; });
    // x 5.2 lies in both rectangles, 4..6 and 4.5..6.5, and neither button takes the click from
    // the other.
    click({5.2f, 5});
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 1);
    // A separate reference point moved away takes the rectangle with it by the next frame.
    bc::GameObject* pos = world.createObject("Pos");
    pos->transform().setPosition({1, 1, 0});
    // The rectangle now spans 0..2 on both axes, so (5.2, 5) misses it and (1.5, 1.5) hits.
    a->mouseOver->Pos = pos;
    click({5.2f, 5});
    EXPECT_EQ(na, 1);
    click({1.5f, 1.5f});
    EXPECT_EQ(na, 2);
}

TEST(ButtonEventTest, ListenersRunInOrderOneAddedDuringTheCallsRunsToo) {
    ButtonEvent e;
    std::vector<int> calls;
    e.AddListener([&] { calls.push_back(1); });
    const ButtonEvent::ListenerId two = e.AddListener([&] {
        calls.push_back(2);
        e.AddListener([&] { calls.push_back(3); });
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    // With the second listener gone nothing adds further ones, so just 1 and the 3 added during
    // the first Invoke are left.
    e.RemoveListener(two);
    e.RemoveListener(two);  // already gone: nothing
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    e.RemoveAllListener();
    calls.clear();
    e.Invoke();
    EXPECT_TRUE(calls.empty());
}

}  // namespace

/*
 * Tests the user interface from layout to pixels: where rectangles land, how canvas points map to
 * the window, which element gets a press, how text wraps, and what reaches the renderer. Most
 * tests share a fixture with one default canvas; they place elements on it, queue input events as
 * window fractions and step the world, since input, layout and drawing take effect in a step.
 * Canvas coordinates start at the bottom left with y upward, while window fractions run downward
 * from the top. Tests that attach a renderer detach it before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PixelFont.hpp"
#include "platform/ui/RawImage.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

using namespace bc;

namespace {
// A world with its UI and input services and one canvas, made anew for each test. The two
// references are fetched from the world, so the world has to stay declared before them.
struct UiTest : ::testing::Test {
    World world;
    UiSystem& ui = world.service<UiSystem>();
    Input& in = world.service<Input>();
    Canvas* canvas = nullptr;

    void SetUp() override {
        // 960 x 540 window: a 480 x 270 picture at scale 2, which the default canvas fills.
        ui.setLayout(ScreenLayout::compute(960, 540));
        canvas = makeCanvas("UICanvas", 0);
    }
    // A canvas with a higher order is drawn above the others and is offered the pointer first.
    Canvas* makeCanvas(const char* name, int order) {
        auto* c = world.createObject(name)->addComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // Anchors and pivot keep their defaults, the centre of the parent. On the 480 x 270 canvas an
    // element at (-100, 0) therefore has its middle at (140, 135), which is how the click points
    // in the tests are worked out.
    UiRect* element(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* o = world.createObject(name, parent);
        auto* r = o->addComponent<UiRect>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
    // The image gives the button an area the pointer can hit. The listener keeps the bare pointer
    // to the counter, so the counter has to live as long as clicks can come.
    UiButton* button(const char* name, GameObject* parent, Vec2 pos, Vec2 size, int* clicks) {
        UiRect* r = element(name, parent, pos, size);
        r->gameObject().addComponent<UiImage>();
        auto* b = r->gameObject().addComponent<UiButton>();
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    // Canvas point of the default canvas as a screen fraction.
    Vec2 at(Vec2 canvasPoint) { return ui.canvasToFraction(*canvas, canvasPoint); }
    // Events are queued first and then handled together in one step, so a test decides by its
    // calls which events share a frame.
    void frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) in.push(e);
        world.step();
    }
    // Press and release go into separate frames, as a real click would, so the pressed state is
    // seen by a step of its own.
    void click(Vec2 p) {
        Vec2 f = at(p);
        frame({InputEvent::mouseDown(0, f.x, f.y)});
        frame({InputEvent::mouseUp(0, f.x, f.y)});
    }
};
}  // namespace

TEST_F(UiTest, RectanglesFollowAnchorsPivotSizeDeltaPositionAndScale) {
    GameObject* root = &canvas->gameObject();
    struct Case {
        const char* what;
        // Size is the anchor span plus sizeDelta, and pos moves the pivot from its anchor point.
        // Centred: the anchor is (240, 135), the position moves it to (250, 115), and 100 x 50
        // around that gives 200..300 by 90..140. Stretched: the span of 480 x 270 less 20 x 10
        // leaves 460 x 260.
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, pos, scale;
        // Expected corners in canvas units. They stay ordered even for a negative scale: the
        // upside down case would fill 135..145, is turned about its bottom edge to 125..135, and
        // reports the turn in flipY.
        Vec2 min, max;
        bool flipY;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, -20},
         {1, 1},
         {200, 90},
         {300, 140},
         false},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {1, 1},
         {10, 5},
         {470, 265},
         false},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 30},
         {-5, -5},
         {1, 1},
         {435, 235},
         {475, 265},
         false},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {16, 16}, {8, 8}, {1, 1}, {8, 8}, {24, 24}, false},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {2, 0.5f},
         {140, 122.5f},
         {340, 147.5f},
         false},
        {"mirrored upside down",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0},
         {20, 10},
         {0, 0},
         {1, -1},
         {230, 125},
         {250, 135},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect* r = element("e", root, c.pos, c.sizeDelta);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->transform().setLocalScale({c.scale.x, c.scale.y, 1});
        // Worked out from the fields as they are now; no step is needed after changing them.
        UiRect::Placed p = r->placed();
        EXPECT_NEAR(p.min.x, c.min.x, 1e-3);
        EXPECT_NEAR(p.min.y, c.min.y, 1e-3);
        EXPECT_NEAR(p.max.x, c.max.x, 1e-3);
        EXPECT_NEAR(p.max.y, c.max.y, 1e-3);
        EXPECT_EQ(p.flipY, c.flipY);
    }
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
    UiRect* panel = element("panel", &canvas->gameObject(), {0, 0}, {200, 100});  // 140..340 x 85..185
    UiRect* child = element("child", &panel->gameObject(), {0, 0}, {0, 0});
    // With a zero sizeDelta the rectangle is exactly the span between its anchors.
    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};  // left half of the panel
    UiRect::Placed p = child->placed();
    EXPECT_EQ(p.min, Vec2(140, 85));
    EXPECT_EQ(p.max, Vec2(240, 185));
    // The mirror line is the panel's pivot at x = 240, so 140..240 becomes 240..340. The child's
    // own scale is untouched; its flipX comes from the parent.
    panel->transform().setLocalScale({-1, 1, 1});  // the panel mirrored: its left half lands on the right
    p = child->placed();
    EXPECT_EQ(p.min, Vec2(240, 85));
    EXPECT_EQ(p.max, Vec2(340, 185));
    EXPECT_TRUE(p.flipX);
}

TEST_F(UiTest, CanvasGrowsToThePictureAndScreenPointsMapBothWays) {
    canvas->referenceResolution = {400, 300};  // taller than the 480 x 270 picture
    // The smaller of 480 / 400 = 1.2 and 270 / 300 = 0.9 wins, so the whole reference area fits.
    // The height then matches exactly and the canvas grows sideways to about 533 units.
    EXPECT_FLOAT_EQ(canvas->scaleFor({480, 270}), 0.9f);
    EXPECT_EQ(canvas->sizeFor({480, 270}), Vec2(480 / 0.9f, 300));
    EXPECT_EQ(canvas->toPicture({0, 0}, {480, 270}), Vec2(0, 0));
    EXPECT_EQ(canvas->toPicture({400, 300}, {480, 270}), Vec2(360, 270));
    // A window of another aspect, so the round trip also covers a layout other than the fixture's.
    ui.setLayout(ScreenLayout::compute(1001, 700));
    for (Vec2 p : {Vec2{0, 0}, Vec2{400, 300}, Vec2{123, 45}}) {
        Vec2 back = ui.fractionToCanvas(*canvas, ui.canvasToFraction(*canvas, p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST_F(UiTest, ElementsAnchoredToCornersSitAtTheScreenCornersAtEveryAspect) {
    // A touch button in each bottom corner, 8 units in from the edges, as the control canvas has them.
    UiRect* left = element("left", &canvas->gameObject(), {8, 8}, {40, 40});
    // Pivot and anchor share the corner, so the position of 8 units is the gap between the
    // element's own corner and the screen's.
    left->anchorMin = left->anchorMax = left->pivot = {0, 0};
    UiRect* right = element("right", &canvas->gameObject(), {-8, 8}, {40, 40});
    right->anchorMin = right->anchorMax = right->pivot = {1, 0};
    for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}, {1366, 768}, {800, 480}}) {
        ui.setLayout(ScreenLayout::compute(w, h));
        float unit = ui.layout().scale * canvas->scaleFor(ui.pictureSize());  // window pixels per unit
        ScreenRect l = ui.screenRectOf(*left), r = ui.screenRectOf(*right);
        EXPECT_NEAR(l.x0 * w, 8 * unit, 1.5) << w << "x" << h;
        // Fractions run downward, so y1 is the lower edge and 1 - y1 the gap to the bottom of the
        // window. The tolerance is in window pixels.
        EXPECT_NEAR((1 - l.y1) * h, 8 * unit, 1.5) << w << "x" << h;
        EXPECT_NEAR((1 - r.x1) * w, 8 * unit, 1.5) << w << "x" << h;
        EXPECT_NEAR((1 - r.y1) * h, 8 * unit, 1.5) << w << "x" << h;
        EXPECT_NEAR((r.x1 - r.x0) * w, 40 * unit, 1.5) << w << "x" << h;  // square on any screen
        EXPECT_NEAR((r.y1 - r.y0) * h, 40 * unit, 1.5) << w << "x" << h;
    }
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    int a = 0, b = 0;
    // The buttons are centred at (140, 135) and (340, 135), each 60 wide, so they do not touch.
    UiButton* ba = button("a", &canvas->gameObject(), {-100, 0}, {60, 30}, &a);
    button("b", &canvas->gameObject(), {100, 0}, {60, 30}, &b);
    click({140, 135});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Pressed on a, released on b: neither.
    Vec2 fa = at({140, 135}), fb = at({340, 135});
    frame({InputEvent::mouseDown(0, fa.x, fa.y)});
    // The move gets a frame of its own, so the pointer is already over b when the release arrives.
    frame({InputEvent::mouseMove(fb.x, fb.y)});
    frame({InputEvent::mouseUp(0, fb.x, fb.y)});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    ba->interactable = false;
    click({140, 135});
    EXPECT_EQ(a, 1);
    click({5, 5});  // nothing there
    // The sum is still the one click from the start, so neither the disabled button nor the empty
    // corner added any.
    EXPECT_EQ(a + b, 1);
}

TEST_F(UiTest, LabelOnAButtonClicksItAndTheTopElementTakesThePointer) {
    int under = 0, over = 0, inTopCanvas = 0;
    UiButton* u = button("under", &canvas->gameObject(), {0, 0}, {100, 100}, &under);
    UiRect* label = element("label", &u->gameObject(), {0, 0}, {80, 20});
    // As a raycast target the label itself is what the pointer hits, so the click has to be passed
    // up to the parent button.
    label->gameObject().addComponent<UiText>()->raycastTarget = true;
    click({240, 135});
    EXPECT_EQ(under, 1);  // the label's hit goes up to its button

    button("over", &canvas->gameObject(), {20, 0}, {100, 100}, &over);  // later sibling, on top
    // This point lies in both buttons: the first covers 190..290, the second 210..310.
    click({250, 135});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // The popup covers 220..260 and lies over both buttons. Its higher order decides, although it
    // belongs to a different canvas.
    Canvas* top = makeCanvas("Popup", 5);
    button("popup", &top->gameObject(), {0, 0}, {40, 40}, &inTopCanvas);
    click({240, 135});
    EXPECT_EQ(inTopCanvas, 1);
    EXPECT_EQ(over, 1);

    // An inactive canvas must give the pointer back to what lies beneath it.
    top->gameObject().setActive(false);
    click({240, 135});
    EXPECT_EQ(over, 2);
}

TEST_F(UiTest, ListenerAddedDuringAClickRunsInTheSameCall) {
    int clicks = 0;
    UiButton* b = button("b", &canvas->gameObject(), {0, 0}, {50, 50}, &clicks);
    std::vector<std::string> calls;
    bool added = false;
    // The first run adds twenty listeners while the list is being walked. The walk has to survive
    // the list growing and still reach the new entries; the flag keeps later runs from adding
    // more.
    b->onClick.addListener([&] {
        calls.push_back("first");
        if (!added) {
            added = true;
            for (int i = 0; i < 20; ++i) b->onClick.addListener([&] { calls.push_back("added"); });
        }
    });
    click({240, 135});
    EXPECT_EQ(clicks, 1);
    // One entry from the first listener and twenty from the added ones. The counter installed by
    // the button helper writes nothing here.
    ASSERT_EQ(calls.size(), 21u);
    EXPECT_EQ(calls.back(), "added");
    // A listener that removes itself does not stop the one after it from being reached.
    UiEvent<> e;
    int id = 0, after = 0;
    // The id is captured by reference because it gets its value only after addListener has
    // returned.
    id = e.addListener([&] { e.removeListener(id); });
    e.addListener([&] { ++after; });
    e.addListener([&] { ++after; });
    // The first listener removes itself at index 0, so the first counter slides into that place
    // and the walk goes on at index 1 with the second counter. One of the two is passed over in
    // this call.
    e.invoke();
    EXPECT_EQ(after, 1);  // the length is read again: the list shifted under the index
    e.invoke();
    // Both counters are reached this time, as nothing shifts: 1 + 2 = 3.
    EXPECT_EQ(after, 3);
}

TEST_F(UiTest, TouchOnATouchButtonIsNoUiClickButATouchElsewhereIs) {
    int uiClicks = 0;
    // A HUD button covering the lower left, and the control canvas's move button over it.
    button("hud", &canvas->gameObject(), {-190, -85}, {100, 100}, &uiClicks);
    Canvas* controls = makeCanvas("ControlCanvas", 10);
    // Centred at (40, 35), it covers 20..60 by 15..55, wholly inside the HUD button's 0..100
    // square. A finger on it could therefore reach either one.
    UiRect* move = element("L", &controls->gameObject(), {-200, -100}, {40, 40});
    move->gameObject().addComponent<UiImage>();
    move->gameObject().addComponent<TouchButton>()->buttonName = "Player_L_Move";

    Vec2 onMove = at({40, 35});
    frame({InputEvent::touchDown(1, onMove.x, onMove.y)});
    EXPECT_TRUE(in.button("Player_L_Move"));
    frame({InputEvent::touchUp(1)});
    // The finger came down and went up over the HUD button too, but it belonged to the touch
    // button on top, so no click follows.
    EXPECT_EQ(uiClicks, 0);

    Vec2 onHud = at({90, 80});  // inside the HUD button, outside the touch button
    frame({InputEvent::touchDown(2, onHud.x, onHud.y)});
    EXPECT_FALSE(in.button("Player_L_Move"));
    frame({InputEvent::touchUp(2)});
    EXPECT_EQ(uiClicks, 1);

    controls->gameObject().setActive(false);  // hidden controls catch no fingers
    frame({InputEvent::touchDown(3, onMove.x, onMove.y)});
    EXPECT_FALSE(in.button("Player_L_Move"));
}

// The UI takes a press that lands on a raycast target, for the whole press; graphics that are no
// targets and empty screen leave it to the world, and every new press starts free.
TEST_F(UiTest, APressOnATargetIsTakenFromTheWorldForItsWholeLife) {
    int clicks = 0;
    button("hud", &canvas->gameObject(), {0, 0}, {60, 30}, &clicks);
    UiRect* plate = element("plate", &canvas->gameObject(), {0, 80}, {200, 40});
    // The plate is visible but no raycast target, so it should behave like empty screen.
    plate->gameObject().addComponent<UiImage>()->raycastTarget = false;
    const Vec2 onButton = at({240, 135}), onPlate = at({240, 215}), empty = at({40, 40});

    frame({InputEvent::mouseDown(0, onButton.x, onButton.y)});
    // The press itself stays readable. Only the world's view of it, through getWorldClickDown, is
    // held back.
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.pointerTaken());
    EXPECT_FALSE(Input::getWorldClickDown());
    frame({InputEvent::mouseMove(empty.x, empty.y)});
    EXPECT_TRUE(in.pointerTaken()) << "still the same press";
    // Released away from the button, so this first press adds nothing to the click count checked
    // at the end.
    frame({InputEvent::mouseUp(0, empty.x, empty.y)});

    struct Case {
        const char* what;
        InputEvent down, up;
        // Whether the UI should own the press from its first frame on.
        bool taken;
    };
    // A press on empty screen follows one taken by the button, once for the mouse and once for a
    // finger, so a mark left over from the earlier press would show.
    const Case cases[] = {
        {"mouse on empty screen", InputEvent::mouseDown(0, empty.x, empty.y),
         InputEvent::mouseUp(0, empty.x, empty.y), false},
        {"mouse on a plate", InputEvent::mouseDown(0, onPlate.x, onPlate.y),
         InputEvent::mouseUp(0, onPlate.x, onPlate.y), false},
        {"finger on the button", InputEvent::touchDown(7, onButton.x, onButton.y), InputEvent::touchUp(7),
         true},
        {"finger on empty screen", InputEvent::touchDown(8, empty.x, empty.y), InputEvent::touchUp(8), false},
        {"mouse on the button", InputEvent::mouseDown(0, onButton.x, onButton.y),
         InputEvent::mouseUp(0, onButton.x, onButton.y), true},
    };
    for (const Case& c : cases) {
        frame({c.down});
        // A finger also reads as mouse button 0, so world code needs no separate path for touch.
        EXPECT_TRUE(in.mouseButtonDown(0)) << c.what;
        EXPECT_EQ(in.pointerTaken(), c.taken) << c.what;
        EXPECT_EQ(Input::getWorldClickDown(), !c.taken) << c.what;
        frame({c.up});
    }
    // One click from the finger on the button and one from the last mouse press.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, DragEndsWithEndOfDragInsteadOfAClick) {
    UiRect* list = element("list", &canvas->gameObject(), {0, 0}, {200, 200});
    list->gameObject().addComponent<UiImage>();
    // Reports either a click or the end of a drag for one press, and passes the object along to
    // the listener.
    auto* pe = list->gameObject().addComponent<PointerEvents>();
    std::vector<std::string> got;
    pe->onClick.addListener([&](GameObject* o) { got.push_back("click " + o->name()); });
    pe->onEndDrag.addListener([&](GameObject* o) { got.push_back("end drag " + o->name()); });
    // The drag covers 50 units but ends inside the list, which reaches up to 235. So it is the
    // distance that rules out the click, not leaving the element.
    Vec2 a = at({240, 135}), b = at({240, 185});
    frame({InputEvent::mouseDown(0, a.x, a.y)});
    frame({InputEvent::mouseMove(b.x, b.y)});
    frame({InputEvent::mouseUp(0, b.x, b.y)});
    Vec2 c = at({242, 136});  // a small wobble is still a click
    frame({InputEvent::mouseDown(0, a.x, a.y)});
    frame({InputEvent::mouseUp(0, c.x, c.y)});
    // The order matters too: the drag reports just its end, and the next press is judged afresh as
    // a click.
    EXPECT_EQ(got, (std::vector<std::string>{"end drag list", "click list"}));
}

TEST(PixelFont, WrapsAtSpacesButNeverAtNoBreakSpaces) {
    const std::u32string nb = U"\u00A0";
    // Widths: n letters take 6n - 1 font pixels.
    struct Case {
        std::u32string text;
        // In font pixels; 0 means no limit, so only the line breaks in the text split it.
        int width;
        // Five characters take 29 pixels, so ab cd fits in 29 and breaks at 28. The space at a
        // break is dropped, and an empty text still gives one empty line.
        std::vector<std::u32string> lines;
    } cases[] = {
        {U"ab cd", 29, {U"ab cd"}},
        {U"ab cd", 28, {U"ab", U"cd"}},
        {U"100" + nb + U"$ for you", 35, {U"100" + nb + U"$", U"for", U"you"}},
        {U"pay 100" + nb + U"$", 40, {U"pay", U"100" + nb + U"$"}},
        {U"abcdefgh", 23, {U"abcd", U"efgh"}},  // a word wider than the line is cut
        {U"one\ntwo three", 0, {U"one", U"two three"}},
        {U"", 30, {U""}},
    };
    for (auto& c : cases) EXPECT_EQ(PixelFont::wrap(c.text, c.width), c.lines);
    // The two bytes C2 A0 are one no-break space in UTF-8 and must come out as a single character,
    // which the wrapping then respects.
    EXPECT_EQ(PixelFont::decode("$ 100\xC2\xA0%"), U"$ 100\u00A0%");
    // A byte that cannot occur in UTF-8 becomes a question mark, and the letter after it is kept.
    EXPECT_EQ(PixelFont::decode("a\xFFz"), U"a?z");
}

TEST_F(UiTest, LabelsWrapToTheirRectangleAndDrawOneQuadPerGlyph) {
    setLogToStderr(false);
    SpriteAtlas::shared().loadAssets(assetRoot());
    UiRect* r = element("dialogue", &canvas->gameObject(), {0, 0}, {70, 40});  // 205..275 x 115..155
    auto* t = r->gameObject().addComponent<UiText>();
    t->fontScale = 2;  // 35 font pixels: five letters a line
    // Eight characters need 47 font pixels and 35 are available. The plain space is where the line
    // may break, so the amount and its sign stay together.
    t->setText("GO 100\xC2\xA0$");
    EXPECT_EQ(t->lines(), (std::vector<std::u32string>{U"GO", U"100\u00A0$"}));
    auto g = t->layout();
    // Six visible characters; the two kinds of space take up room but yield no glyph.
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].min, Vec2(205, 155 - 14));  // top-left, 7 font pixels tall at scale 2
    // The second line starts 18 canvas units lower, which is 9 font pixels at scale 2.
    EXPECT_EQ(g[2].min, Vec2(205, 155 - 14 - 18));
    // The sign is the fifth character of its line. Each advance is 6 font pixels, 12 at scale 2,
    // and the no-break space counts among the four before it.
    EXPECT_EQ(g[5].min.x, 205 + 4 * 12);

    DrawList list;
    ui.drawCanvases(world, list);
    EXPECT_EQ(list.items().size(), 6u);
    ASSERT_FALSE(list.vertices().empty());
    EXPECT_EQ(list.vertices()[0].x, 205);  // the default canvas maps one to one onto the picture
    setLogToStderr(true);
}

TEST_F(UiTest, WorldLabelIsCentredOnItsObject) {
    auto* o = world.createObject("HP_Txet");
    o->transform().setPosition({3, 2, 0});
    // Text placed in the world by its object's transform, without a canvas or a UiRect.
    auto* t = o->addComponent<WorldText>();
    t->setText("12");
    auto g = t->layout();
    ASSERT_EQ(g.size(), 2u);
    // 11 font pixels wide, 7 tall, at 16 per unit.
    EXPECT_NEAR(g[0].min.x, 3 - 11 / 32.f, 1e-5);
    EXPECT_NEAR(g[0].min.y, 2 - 7 / 32.f, 1e-5);
    // The second glyph starts one advance of 6 font pixels further on, which is 0.375 world units.
    EXPECT_NEAR(g[1].min.x, 3 - 11 / 32.f + 6 / 16.f, 1e-5);
}

TEST_F(UiTest, ClipsMoveAndFadeUiElements) {
    std::vector<std::string> errors;
    // Two keyed tracks over half a second: the position goes from -50 to 50 and the alpha from 0
    // to 1.
    auto ctl = AnimatorController::fromJson(nlohmann::json::parse(R"({
      "states": [{"name": "PLAY", "clip": {"loop": false, "position": [[0, [0, -50]], [0.5, [0, 50]]],
                                             "alpha": [[0, 0], [0.5, 1]]}}]})"),
                                            "banner", errors);
    ASSERT_TRUE(errors.empty());
    UiRect* r = element("banner", &canvas->gameObject(), {0, 0}, {100, 20});
    auto* img = r->gameObject().addComponent<UiImage>();
    r->gameObject().addComponent<Animator>()->setController(ctl);
    for (int i = 0; i < 16; ++i) world.step();  // 0.25 s: half way
    // Half way between -50 and 50 is 0, and the same moment gives an alpha of 0.5. The clip's
    // position drives the rectangle's anchored position.
    EXPECT_NEAR(r->anchoredPosition.y, 0, 1e-3);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-3);
    EXPECT_EQ(r->transform().localPosition(), Vec3{});  // the transform is left alone
}

TEST(UiLayout, FollowsTheWindowSizeUntilTheAppSetsALayout) {
    World world;
    UiSystem& ui = world.service<UiSystem>();
    world.service<Input>().setScreenSize(1000, 1000);  // square: the picture is 4:3, with bars
    world.step();
    EXPECT_EQ(ui.layout().windowWidth, 1000);
    // The picture is 270 high and no narrower than 4:3, so its width is 360.
    EXPECT_EQ(ui.layout().virtualWidth, 360);
    ui.setLayout(ScreenLayout::compute(960, 540));
    // The window size differs from the layout set by hand, and the step must not replace that
    // layout.
    world.service<Input>().setScreenSize(1000, 1000);
    world.step();
    EXPECT_EQ(ui.layout().windowWidth, 960);
}

namespace {
// Keeps what reached the backend: overlay quads and world vertices.
struct CountingRenderer : NullRenderer {
    using NullRenderer::NullRenderer;
    // Vertices of the latest frame, not a running total, so a test can compare one frame with the
    // next.
    size_t overlayVertices = 0, worldVertices = 0;
    void renderFrame(const FrameDesc& f) override {
        NullRenderer::renderFrame(f);
        // A frame may come without an overlay, which counts as no vertices just like an empty one.
        overlayVertices = f.overlay ? f.overlay->vertices().size() : 0;
        worldVertices = 0;
        // World vertices are summed over the passes of the frame, and a pass may carry no draw
        // list.
        for (auto& p : f.passes)
            if (p.list) worldVertices += p.list->vertices().size();
    }
};
}  // namespace

TEST_F(UiTest, CanvasesAndWorldLabelsReachTheRendererThroughItsHooks) {
    setLogToStderr(false);
    SpriteAtlas::shared().loadAssets(assetRoot());
    // Deliberately another size than the fixture's 960 x 540, to show that attaching a renderer
    // does not override a layout already set.
    CountingRenderer renderer(RendererDef{"t", 1000, 1000});
    world.service<RenderService>().attach(&renderer);
    auto* camObj = world.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>();
    UiRect* r = element("panel", &canvas->gameObject(), {0, 0}, {50, 50});
    r->gameObject().addComponent<UiImage>()->color = {1, 0, 0, 1};
    world.createObject("label")->addComponent<WorldText>()->setText("OK");
    world.step();
    EXPECT_EQ(ui.layout().windowWidth, 960);  // set by the fixture, so kept
    // A plain image is one quad of four vertices, and each glyph of the label is another.
    EXPECT_EQ(renderer.overlayVertices, 4u);  // the panel
    EXPECT_EQ(renderer.worldVertices, 8u);    // two glyphs
    r->gameObject().setActive(false);
    world.step();
    // The inactive panel has to vanish from the very next frame.
    EXPECT_EQ(renderer.overlayVertices, 0u);
    // The renderer is a local of this test while the world belongs to the fixture and outlives it,
    // so the service must let go of the pointer first.
    world.service<RenderService>().attach(static_cast<Renderer*>(nullptr));
    setLogToStderr(true);
}

TEST_F(UiTest, RawImageShowsACamerasRenderTexture) {
    CountingRenderer renderer(RendererDef{"t", 960, 540});
    world.service<RenderService>().attach(&renderer);
    auto rt = std::make_shared<RenderTexture>(480, 270);
    UiRect* r = element("view", &canvas->gameObject(), {0, 0}, {480, 270});
    auto* raw = r->gameObject().addComponent<RawImage>();
    // Drawn before a texture is assigned and checked further down: a raw image without one must
    // add no item.
    DrawList headless;
    ui.drawCanvases(world, headless);
    raw->renderTexture = rt;
    DrawList list;
    ui.drawCanvases(world, list);
    ASSERT_EQ(list.items().size(), 1u);
    // The handle is asked for with the renderer, so the item has to carry the one belonging to the
    // attached renderer.
    EXPECT_EQ(list.items()[0].key.texture, rt->handle(renderer));
    EXPECT_TRUE(headless.items().empty());  // nothing to show yet
    world.service<RenderService>().attach(static_cast<Renderer*>(nullptr));
}

TEST(UiTouchButtons, AFingerOnTheFirstFrameMeetsTheButtonWhereTheWindowShowsIt) {
    // A 4:3 window: the canvas is taller than at 16:9, so a button off the centre is elsewhere on
    // the screen than the default layout would put it.
    World world;
    // No layout is set by hand here, so the window size has to come from the renderer.
    NullRenderer renderer(RendererDef{"t", 1024, 768});
    world.service<RenderService>().attach(&renderer);
    auto* canvas = world.createObject("Controls")->addComponent<Canvas>();
    auto* o = world.createObject("jump", &canvas->gameObject());
    auto* r = o->addComponent<UiRect>();
    r->anchoredPosition = {0, -100};
    r->sizeDelta = {20, 20};
    o->addComponent<TouchButton>()->buttonName = "Player_Jump_Move";
    Input& in = world.service<Input>();
    // The canvas is 360 units high here, so 100 units below the middle is 0.5 + 0.278 = 0.778 down
    // the window. In the default 270 high layout the button would sit at about 0.870, and with a
    // half height of 10 units this finger would miss it.
    in.push(InputEvent::touchDown(1, 0.5f, 0.5f + 100.f / 360));  // its centre on this screen
    // The very first step: the layout has to be brought up to date before the queued finger is
    // matched against the buttons.
    world.step();
    EXPECT_TRUE(in.buttonDown("Player_Jump_Move"));
    world.service<RenderService>().attach(static_cast<Renderer*>(nullptr));
}

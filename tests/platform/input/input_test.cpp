/*
 * Drives the input state the way a game loop does: events are pushed into a queue, one world step
 * applies them, and the queries then answer for that frame. Most tests go through the fixture's
 * frame(), which does both halves. Keys, mouse, fingers and gamepad can all hold the same named
 * button, and a finger that lands off the touch buttons also acts as the mouse. Since presses and
 * releases are visible for a single frame, the number of steps between a push and a query matters
 * throughout.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

using namespace bc;

namespace {
// Two move buttons side by side at the bottom left, jump and fire at the bottom right.
constexpr ScreenRect kLeft{0.0f, 0.7f, 0.1f, 1.0f};
// Shares the edge x = 0.1 with the left button, so a finger moving from 0.08 to 0.15 leaves one
// and enters the other within a single move.
constexpr ScreenRect kRight{0.1f, 0.7f, 0.2f, 1.0f};
constexpr ScreenRect kJump{0.8f, 0.7f, 0.9f, 1.0f};
constexpr ScreenRect kFire{0.9f, 0.7f, 1.0f, 1.0f};

// A new World is built for each test, so held keys and fingers do not carry over from one test to
// another. The reference to its Input is initialised from `world` and must stay declared after it.
struct InputTest : ::testing::Test {
    World world;
    Input& in = world.service<Input>();
    void SetUp() override {
        in.addTouchButton("Player_L_Move", kLeft);
        in.addTouchButton("Player_R_Move", kRight);
        in.addTouchButton("Player_Jump_Move", kJump);
        in.addTouchButton("Player_Fire", kFire);
    }
    // Queues the events and then steps once, so they all fall into the same frame. Called with no
    // events it still moves time on, which ends the one-frame "down" and "up" answers and lets a
    // held-back release through.
    void frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) in.push(e);
        world.step();
    }
};
}  // namespace

// Holds a control for frames 1..4 and releases it on frame 5; "down" must be seen on frame 1 only
// and "up" on frame 5 only.
struct HoldCase {
    const char* what;
    InputEvent press, release;
    // The three questions put to the input after each step: is it held, did it go down in this
    // frame, did it go up in this frame.
    std::function<bool(const Input&)> held, down, up;
};

// The same control seen through six routes. The finger at (0.85, 0.8) lies inside the jump
// rectangle, so it holds that button; the one at (0.5, 0.2) is outside all four rectangles and
// answers as mouse button 0. Keys and pad buttons reach the named buttons through bindings that
// the input has without any setup here.
std::vector<HoldCase> holdCases() {
    return {
        {"key", InputEvent::keyDown("space"), InputEvent::keyUp("space"),
         [](const Input& i) { return i.key("space"); }, [](const Input& i) { return i.keyDown("space"); },
         [](const Input& i) { return i.keyUp("space"); }},
        {"mouse", InputEvent::mouseDown(0, 0.5f, 0.5f), InputEvent::mouseUp(0, 0.5f, 0.5f),
         [](const Input& i) { return i.mouseButton(0); }, [](const Input& i) { return i.mouseButtonDown(0); },
         [](const Input& i) { return i.mouseButtonUp(0); }},
        {"key bound to a button", InputEvent::keyDown("w"), InputEvent::keyUp("w"),
         [](const Input& i) { return i.button("Player_Jump_Move"); },
         [](const Input& i) { return i.buttonDown("Player_Jump_Move"); },
         [](const Input& i) { return i.buttonUp("Player_Jump_Move"); }},
        {"finger on a button", InputEvent::touchDown(4, 0.85f, 0.8f), InputEvent::touchUp(4),
         [](const Input& i) { return i.button("Player_Jump_Move"); },
         [](const Input& i) { return i.buttonDown("Player_Jump_Move"); },
         [](const Input& i) { return i.buttonUp("Player_Jump_Move"); }},
        {"gamepad", InputEvent::padDown("x"), InputEvent::padUp("x"),
         [](const Input& i) { return i.button("Player_Fire"); },
         [](const Input& i) { return i.buttonDown("Player_Fire"); },
         [](const Input& i) { return i.buttonUp("Player_Fire"); }},
        {"primary finger", InputEvent::touchDown(9, 0.5f, 0.2f), InputEvent::touchUp(9),
         [](const Input& i) { return i.mouseButton(0); }, [](const Input& i) { return i.mouseButtonDown(0); },
         [](const Input& i) { return i.mouseButtonUp(0); }},
    };
}

TEST_F(InputTest, PressedAndReleasedThisFrameHoldForExactlyOneFrame) {
    for (auto& c : holdCases()) {
        SCOPED_TRACE(c.what);
        // An empty step between the cases, which share one Input, so that a case starts from a
        // frame with no fresh press or release.
        frame();
        std::vector<bool> held, down, up;
        // Events are pushed before the step of their frame, so entry f - 1 of each list is the
        // answer for frame f: pressed in the first, released in the fifth.
        for (int f = 1; f <= 6; ++f) {
            if (f == 1) in.push(c.press);
            if (f == 5) in.push(c.release);
            frame();
            held.push_back(c.held(in));
            down.push_back(c.down(in));
            up.push_back(c.up(in));
        }
        EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, false, false}));
        EXPECT_EQ(down, (std::vector<bool>{true, false, false, false, false, false}));
        EXPECT_EQ(up, (std::vector<bool>{false, false, false, false, true, false}));
    }
}

// A press released inside the frame it went down (a quick tap) reads as a press held for that one
// frame and released on the next, whatever asks: held, down or up.
TEST_F(InputTest, TapInsideOneFrameReadsAsAOneFramePress) {
    for (auto& c : holdCases()) {
        SCOPED_TRACE(c.what);
        frame();
        std::vector<bool> held, down, up;
        for (int f = 1; f <= 3; ++f) {
            if (f == 1) {
                in.push(c.press);
                // Both events wait in the queue for the same step. Applied plainly, the release
                // would cancel the press before a query could see it.
                in.push(c.release);
            }
            frame();
            held.push_back(c.held(in));
            down.push_back(c.down(in));
            up.push_back(c.up(in));
        }
        EXPECT_EQ(held, (std::vector<bool>{true, false, false}));
        EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
        // Nothing is pushed for frame 2, yet "up" is true there: the release was kept back from
        // frame 1 and takes effect one step later.
        EXPECT_EQ(up, (std::vector<bool>{false, true, false}));
    }
}

TEST_F(InputTest, TapsInsideOneFrameCountForAnyKeyAndTheMoveButtons) {
    // The two fingers land in the fire rectangle (0.95) and the right-move rectangle (0.15), while
    // key a is bound to the left move. Three taps on different controls must each keep their own
    // held-back release.
    frame({InputEvent::keyDown("a"), InputEvent::keyUp("a"), InputEvent::touchDown(1, 0.95f, 0.9f),
           InputEvent::touchUp(1), InputEvent::touchDown(2, 0.15f, 0.9f), InputEvent::touchUp(2)});
    EXPECT_TRUE(in.anyKey());
    EXPECT_TRUE(in.button("Player_L_Move")) << "key a, held for its frame";
    EXPECT_TRUE(in.button("Player_R_Move")) << "a finger tapped on it";
    EXPECT_TRUE(in.buttonDown("Player_Fire"));
    // The step with no events lets the releases through: held answers turn false and "up" turns
    // true.
    frame();
    EXPECT_FALSE(in.anyKey());
    EXPECT_FALSE(in.button("Player_L_Move"));
    EXPECT_FALSE(in.button("Player_R_Move"));
    EXPECT_TRUE(in.buttonUp("Player_Fire"));
    // A tap, then a new press of the same key on the next frame: two presses.
    frame({InputEvent::keyDown("space"), InputEvent::keyUp("space")});
    // This press arrives in the very frame in which the held-back release is due. If the release
    // were applied after it, or the key were still taken as held, the second press would be lost.
    frame({InputEvent::keyDown("space")});
    EXPECT_TRUE(in.keyDown("space"));
    EXPECT_TRUE(in.key("space"));
}

TEST_F(InputTest, KeyRepeatWhileHeldIsNoNewPress) {
    frame({InputEvent::keyDown("d")});
    // A second down with no up between must leave the press where it began, for the key itself and
    // for the button bound to it.
    frame({InputEvent::keyDown("d")});
    EXPECT_TRUE(in.key("d"));
    EXPECT_FALSE(in.keyDown("d"));
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_FALSE(in.buttonDown("Player_R_Move"));
}

TEST_F(InputTest, FingerSlidesFromOneButtonToTheNext) {
    frame({InputEvent::touchDown(1, 0.05f, 0.8f)});
    EXPECT_TRUE(in.button("Player_L_Move"));
    frame({InputEvent::touchMove(1, 0.08f, 0.85f)});  // still on left
    // Moving inside the same rectangle keeps the hold and gives no new "down".
    EXPECT_TRUE(in.button("Player_L_Move"));
    EXPECT_FALSE(in.buttonDown("Player_L_Move"));

    frame({InputEvent::touchMove(1, 0.15f, 0.85f)});  // onto right
    EXPECT_FALSE(in.button("Player_L_Move"));
    EXPECT_TRUE(in.buttonUp("Player_L_Move"));
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_TRUE(in.buttonDown("Player_R_Move"));
    // The touch's own record of its button changes with it, so it names the rectangle the finger
    // is in now, not the one where it landed.
    EXPECT_EQ(in.touch(1)->button, "Player_R_Move");

    frame({InputEvent::touchMove(1, 0.5f, 0.5f)});  // off every button: holds none, is no pointer
    EXPECT_FALSE(in.button("Player_R_Move"));
    EXPECT_FALSE(in.mouseButton(0));
    // A finger that landed on a button can leave, hold nothing, and press again on its return. It
    // keeps this role until it is lifted.
    frame({InputEvent::touchMove(1, 0.05f, 0.9f)});  // back onto left
    EXPECT_TRUE(in.buttonDown("Player_L_Move"));
}

TEST_F(InputTest, TwoButtonsAtOnceWithTwoFingers) {
    frame({InputEvent::touchDown(1, 0.15f, 0.8f)});
    frame({InputEvent::touchDown(2, 0.85f, 0.8f)});
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_FALSE(in.buttonDown("Player_R_Move"));
    EXPECT_TRUE(in.buttonDown("Player_Jump_Move"));
    // One finger lifts and another lands on the neighbouring button in the same frame, while
    // finger 1 rests on the right-move button and must not be disturbed by either.
    frame({InputEvent::touchUp(2), InputEvent::touchDown(3, 0.95f, 0.8f)});
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_TRUE(in.buttonUp("Player_Jump_Move"));
    EXPECT_TRUE(in.buttonDown("Player_Fire"));
    // A key for the same button does not release it while the finger holds it.
    frame({InputEvent::keyDown("d")});
    // The button is held while at least one source holds it. It goes up when the last source lets
    // go, so releasing key d changes nothing here.
    frame({InputEvent::keyUp("d")});
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_FALSE(in.buttonUp("Player_R_Move"));
}

TEST_F(InputTest, TouchOnAButtonIsNoClickButATouchElsewhereIs) {
    frame({InputEvent::mouseMove(0.3f, 0.3f)});
    frame({InputEvent::touchDown(1, 0.05f, 0.8f)});
    EXPECT_FALSE(in.mouseButtonDown(0));
    EXPECT_FALSE(in.mouseButton(0));
    // The pointer stays where the mouse left it, since a finger on a touch button does not move
    // it.
    EXPECT_EQ(in.pointerFraction(), Vec2(0.3f, 0.3f));
    EXPECT_TRUE(in.touch(1)->consumed);
    EXPECT_TRUE(in.anyKey());  // a finger held is still "any key"

    frame({InputEvent::touchDown(2, 0.6f, 0.4f)});
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_EQ(in.pointerFraction(), Vec2(0.6f, 0.4f));
    // Finger 2 is already the pointer, so the pointer follows its move to 0.7 and ignores finger 3
    // at 0.2.
    frame({InputEvent::touchMove(2, 0.7f, 0.4f), InputEvent::touchDown(3, 0.2f, 0.2f)});
    EXPECT_FALSE(in.mouseButtonDown(0));  // a second free finger is not a second press
    EXPECT_EQ(in.pointerFraction(), Vec2(0.7f, 0.4f));
    // Finger 3 is still down but does not take over as pointer, so the mouse button goes up with
    // finger 2. Finger 1 has rested on the left-move button since the start.
    frame({InputEvent::touchUp(2)});
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_TRUE(in.button("Player_L_Move"));
}

// A lifted finger leaves the pointer where it was, but nothing hovers there; a mouse always hovers,
// and a finger on a touch button is not the pointer at all.
TEST_F(InputTest, OnlyAMouseOrAFingerThatIsDownHovers) {
    struct Step {
        const char* what;
        std::vector<InputEvent> events;
        PointerKind kind;
        bool hovers;
    };
    // The rows run in order on one Input and build on each other. "finger held still" needs the
    // finger put down in the row before it, and the finger on a touch button reports Finger
    // because that was the last pointer, not because it became one.
    const Step steps[] = {
        {"mouse moved", {InputEvent::mouseMove(0.5f, 0.5f)}, PointerKind::Mouse, true},
        {"finger down", {InputEvent::touchDown(1, 0.4f, 0.4f)}, PointerKind::Finger, true},
        {"finger held still", {}, PointerKind::Finger, true},
        {"finger lifted", {InputEvent::touchUp(1)}, PointerKind::Finger, false},
        {"nothing since", {}, PointerKind::Finger, false},
        {"finger on a touch button", {InputEvent::touchDown(2, 0.05f, 0.8f)}, PointerKind::Finger, false},
        {"tap inside one frame: down for that frame",
         {InputEvent::touchDown(3, 0.3f, 0.3f), InputEvent::touchUp(3)},
         PointerKind::Finger,
         true},
        {"and up on the next", {}, PointerKind::Finger, false},
        {"mouse clicked", {InputEvent::mouseDown(0, 0.6f, 0.6f)}, PointerKind::Mouse, true},
        {"mouse released", {InputEvent::mouseUp(0, 0.6f, 0.6f)}, PointerKind::Mouse, true},
    };
    for (const Step& s : steps) {
        frame(s.events);
        EXPECT_EQ(in.pointerKind(), s.kind) << s.what;
        EXPECT_EQ(in.pointerHovers(), s.hovers) << s.what;
        // The static query has to agree with the instance after each step.
        EXPECT_EQ(Input::getWorldHover(), s.hovers) << s.what;
    }
}

TEST_F(InputTest, GamepadStickAndDpadHoldTheMoveButtons) {
    frame({InputEvent::padAxis("leftx", -0.8f)});
    EXPECT_TRUE(in.button("Player_L_Move"));
    EXPECT_TRUE(in.buttonDown("Player_L_Move"));
    // The new value replaces -0.8, so the left move is let go, and 0.3 is too small a push to hold
    // the right one.
    frame({InputEvent::padAxis("leftx", 0.3f)});  // inside the dead half
    EXPECT_FALSE(in.button("Player_L_Move"));
    EXPECT_FALSE(in.button("Player_R_Move"));
    // The stick still stands at 0.3, so the right move is held here by the d-pad alone.
    frame({InputEvent::padDown("dpright"), InputEvent::padDown("a")});
    EXPECT_TRUE(in.button("Player_R_Move"));
    EXPECT_TRUE(in.buttonDown("Player_Jump_Move"));
}

TEST_F(InputTest, AnyKeyCoversKeysMouseTouchAndPad) {
    std::vector<std::pair<InputEvent, InputEvent>> holds = {
        {InputEvent::keyDown("escape"), InputEvent::keyUp("escape")},
        {InputEvent::mouseDown(1, 0.5f, 0.5f), InputEvent::mouseUp(1, 0.5f, 0.5f)},
        {InputEvent::touchDown(5, 0.5f, 0.5f), InputEvent::touchUp(5)},
        {InputEvent::padDown("start"), InputEvent::padUp("start")},
    };
    for (auto& [press, release] : holds) {
        // The empty step comes first so that a frame with nothing held is seen before each press.
        // Releases are pushed alone, so they take effect in their own frame and "any key" is false
        // straight away.
        frame();
        EXPECT_FALSE(in.anyKey());
        frame({press});
        EXPECT_TRUE(in.anyKey()) << int(press.type);
        frame({release});
        EXPECT_FALSE(in.anyKey()) << int(press.type);
    }
}

TEST_F(InputTest, PointerInPixelsAndWorldAndStaticAccessors) {
    in.setScreenSize(800, 400);
    // The function gets the pointer as a fraction of the screen with y growing downwards, so it
    // has to turn y over itself: (0.25, 0.75) becomes x = 2.5 and y = 0.25 * 5 = 1.25.
    in.setScreenToWorld([](Vec2 f) { return Vec2{f.x * 10.f, (1.f - f.y) * 5.f}; });
    frame({InputEvent::mouseDown(0, 0.25f, 0.75f), InputEvent::keyDown("a")});
    // 0.25 * 800 gives 200, and y is turned over: (1 - 0.75) * 400 gives 100.
    EXPECT_EQ(in.pointerPixels(), Vec2(200.f, 100.f));  // origin bottom-left
    EXPECT_EQ(Input::mouseWorldPosition(), Vec2(2.5f, 1.25f));
    EXPECT_TRUE(Input::getKey("a"));
    EXPECT_TRUE(Input::getKeyDown("a"));
    EXPECT_FALSE(Input::getKey("d"));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getButton("Player_L_Move"));
    // A button number with no press behind it reads as not held.
    EXPECT_FALSE(Input::getMouseButton(7));
}

TEST_F(InputTest, RemovedTouchButtonNoLongerCatchesFingers) {
    // A separate Input that the world does not step, so the test calls onBeginFrame itself to
    // apply the queue. It has just the one touch button added here, without the fixture's four.
    Input fresh;
    int id = fresh.addTouchButton("Player_Fire", kFire);
    EXPECT_EQ(fresh.touchButtonAt({0.95f, 0.9f}), "Player_Fire");
    fresh.setTouchButtonRect(id, kLeft);
    // An empty name means that no button lies at that point. After the move the old place must
    // answer so, and the new place must answer with the button.
    EXPECT_EQ(fresh.touchButtonAt({0.95f, 0.9f}), "");
    EXPECT_EQ(fresh.touchButtonAt({0.05f, 0.9f}), "Player_Fire");
    fresh.removeTouchButton(id);
    fresh.push(InputEvent::touchDown(1, 0.05f, 0.9f));
    fresh.onBeginFrame(world);
    // With the button gone the finger is free, so it is not consumed and acts as the mouse, though
    // it lies where the rectangle was.
    EXPECT_FALSE(fresh.touch(1)->consumed);
    EXPECT_TRUE(fresh.mouseButtonDown(0));
}

TEST_F(InputTest, EventsWithBrokenNumbersAreDroppedAndPositionsClamped) {
    setLogToStderr(false);
    frame({InputEvent::mouseMove(0.25f, 0.5f)});
    // One broken number drops the whole event: the good y of the move is not used, the click does
    // not press button 0, and the stick stays at rest.
    frame({InputEvent::mouseMove(std::nanf(""), 0.5f), InputEvent::mouseDown(0, 0.2f, INFINITY),
           InputEvent::padAxis("leftx", std::nanf(""))});
    EXPECT_EQ(in.pointerFraction(), Vec2(0.25f, 0.5f));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_FALSE(in.button("Player_L_Move"));
    // Finite positions off the screen are kept and pulled to the edge: -3 becomes 0 and 7 becomes
    // 1.
    frame({InputEvent::touchDown(1, -3.f, 7.f)});
    EXPECT_EQ(in.touch(1)->position, Vec2(0.f, 1.f));
    setLogToStderr(true);
}

TEST_F(InputTest, ManyFingersAreFoundByTheirIds) {
    std::vector<InputEvent> downs;
    // All of them land at (0.5, 0.3), outside the button rectangles, so they are free fingers. The
    // large count makes a search through the whole list for each event costly.
    for (int id = 0; id < 20000; ++id) downs.push_back(InputEvent::touchDown(id, 0.5f, 0.3f));
    downs.push_back(InputEvent::touchDown(7, 0.85f, 0.8f));  // a second down moves finger 7
    frame(downs);
    // The second down for finger 7 updates the touch it already has, so the count stays at 20000.
    EXPECT_EQ(in.touches().size(), 20000u);
    ASSERT_NE(in.touch(7), nullptr);
    EXPECT_FLOAT_EQ(in.touch(7)->position.x, 0.85f);
    EXPECT_FALSE(in.button("Player_Jump_Move"));  // it landed off the buttons, so it stays a pointer finger
    frame({InputEvent::touchUp(12345), InputEvent::touchMove(19999, 0.2f, 0.2f)});
    // A lifted finger can still be looked up in the frame it ends, and is gone after the next
    // step.
    EXPECT_EQ(in.touch(12345)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(19999)->phase, TouchPhase::Moved);
    frame();
    EXPECT_EQ(in.touch(12345), nullptr);
    EXPECT_EQ(in.touches().size(), 19999u);
    // Taking 12345 out of the list must not break the way from an id to its touch for the fingers
    // that remain.
    ASSERT_NE(in.touch(19999), nullptr);
    EXPECT_EQ(in.touch(19999)->phase, TouchPhase::Stationary);
    // A finger lifted and put down again within one frame is the new touch from then on.
    frame({InputEvent::touchUp(3), InputEvent::touchDown(3, 0.85f, 0.8f)});
    // Unlike finger 7 above, this one was lifted first, so its down starts a new touch, which does
    // take the button it lands on.
    EXPECT_EQ(in.touch(3)->phase, TouchPhase::Began);
    EXPECT_TRUE(in.button("Player_Jump_Move"));
}

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/core/WorldService.hpp"
#include "platform/input/InputEvent.hpp"

namespace bc {

// A rectangle in screen fractions (0..1, y down), the space of input events.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

// What moved the pointer last; None until something has.
enum class PointerKind : uint8_t { None, Mouse, Finger };

struct Touch {
    int64_t id = 0;
    Vec2 position;  // screen fraction, y down
    Vec2 start;
    TouchPhase phase = TouchPhase::Began;
    // Landed on a touch button: it drives the buttons for its whole life and is not the pointer.
    bool consumed = false;
    std::string button;  // the touch button under it this frame, if consumed
};

// What drives a named virtual button besides its touch rectangles.
struct ButtonBinding {
    std::vector<std::string> keys;
    std::vector<std::string> padButtons;
    std::string padAxis;    // e.g. "leftx"
    float padAxisSign = 0;  // -1 or +1: the half of the axis that holds the button
};

// Polled input, once per frame. Events pushed before a frame are applied in that frame's
// onBeginFrame, so "pressed this frame" and "released this frame" hold for exactly that frame.
// Every press lasts at least one frame: a key, mouse button, gamepad button or finger released in
// the frame it went down is held for that frame and released at the start of the next, so a tap
// quicker than a frame (a quick click, a key tapped by a tool) reads exactly as a short press
// wherever the game asks for "held", "pressed" or "released".
//
// Named virtual buttons are held by their keys, their gamepad inputs or a finger on one of their
// touch rectangles. Default bindings:
//   Player_L_Move     a, left;  gamepad left stick left, d-pad left
//   Player_R_Move     d, right; gamepad left stick right, d-pad right
//   Player_Jump_Move  space, w, up; gamepad A
//   Player_Fire       j, k; gamepad X, right shoulder
// The fire button leaves the mouse alone: the keyboard controls already throw on mouse button 0,
// and a scene holding both input components would throw twice.
//
// Touches: a finger that goes down on a touch button is consumed; it drives buttons (hit-tested
// every frame, so it can slide from one button onto another) and is never the pointer. Any other
// finger is a pointer candidate: the first of them while none is held becomes the primary pointer,
// which counts as mouse button 0 and moves the pointer position.
class Input : public WorldService {
  public:
    Input();
    int order() const override { return -1000; }
    void onBeginFrame(World&) override;

    // Queues an event for the next frame.
    void push(const InputEvent& e) { m_queue.push_back(e); }

    // Window size in pixels, for pointer positions in pixels.
    void setScreenSize(int width, int height);
    int screenWidth() const { return m_screenW; }
    int screenHeight() const { return m_screenH; }
    // Screen fraction (y down) to world, z = 0; set by whoever owns the main camera.
    void setScreenToWorld(std::function<Vec2(Vec2 fraction)> fn) { m_toWorld = std::move(fn); }

    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // 0 left (also the primary touch), 1 right, 2 middle.
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    // Pointer in pixels with the origin bottom-left, y up.
    Vec2 pointerPixels() const;
    Vec2 pointerFraction() const { return m_pointer; }
    Vec2 pointerWorld() const;
    PointerKind pointerKind() const { return m_pointerKind; }
    // The pointer is somewhere to hover: a mouse always, a finger only while it is down (a lifted
    // finger leaves its last position behind, but nothing is under it any more).
    bool pointerHovers() const {
        return m_pointerKind == PointerKind::Mouse ||
               (m_pointerKind == PointerKind::Finger && m_primaryTouch.held);
    }
    // A key, mouse button, gamepad button or finger held.
    bool anyKey() const;

    // The UI took the pointer's latest press (mouse button 0 or the primary finger): it went down
    // on a raycast target, such as a button or a full-screen blocker like an ad. Such a press is no
    // click in the world. The UI says so in the frame of the press, before game code runs; the
    // next press starts free again.
    void takePointer() { m_pointerTaken = true; }
    bool pointerTaken() const { return m_pointerTaken; }
    // The mouse is over a raycast target of the UI; the UI says so each frame.
    void setPointerOverUi(bool over) { m_pointerOverUi = over; }
    bool pointerOverUi() const { return m_pointerOverUi; }

    const std::vector<Touch>& touches() const { return m_touches; }
    const Touch* touch(int64_t id) const;

    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    void setBinding(const std::string& button, ButtonBinding b) { m_bindings[button] = std::move(b); }

    // Touch rectangles of named buttons, registered by the control canvas's button widgets.
    int addTouchButton(const std::string& name, ScreenRect rect);
    // A touch button that says where it is (and its name) each time fingers are tested, so it
    // follows its widget's layout without a frame's delay.
    using TouchButtonSource = std::function<void(std::string& name, ScreenRect& rect)>;
    int addTouchButton(TouchButtonSource source);
    void setTouchButtonRect(int id, ScreenRect rect);
    void removeTouchButton(int id);
    // The name of the first touch button under a point, or empty.
    std::string touchButtonAt(Vec2 fraction) const;

    // Game code's view of the current world's input; false / zero with no world.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool getMouseButton(int b);
    static bool getMouseButtonDown(int b);
    static bool getMouseButtonUp(int b);
    static Vec2 mousePosition();
    static Vec2 mouseWorldPosition();
    static bool getAnyKey();
    // Mouse button 0 went down this frame on the world, not on the UI.
    static bool getWorldClickDown();
    // Mouse button 0 is held and its press went down on the world, not on the UI.
    static bool getWorldClick();
    // The pointer hovers over the world: it hovers at all, is not over the UI, and no press taken
    // by the UI is held.
    static bool getWorldHover();
    static bool isPointerTaken();
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static Input* current();

  private:
    struct Held {
        bool held = false;
        int64_t downFrame = -1, upFrame = -1;
    };
    struct TouchButton {
        int id;
        std::string name;
        ScreenRect rect;
        TouchButtonSource source;
    };
    void apply(const InputEvent& e);
    void press(Held& h) {
        if (!h.held) h.downFrame = m_frame;
        h.held = true;
    }
    void release(Held& h) {
        if (h.held) h.upFrame = m_frame;
        h.held = false;
    }
    bool down(const Held& h) const { return h.downFrame == m_frame; }
    // A new press of the pointer (neither the mouse nor the primary finger held) starts untaken.
    void freePointer() {
        if (!m_mouse[0].held && !m_primaryTouch.held) m_pointerTaken = false;
    }
    bool up(const Held& h) const { return h.upFrame == m_frame; }
    // Keeps the release of a press made this frame for the next frame; false if h may go now.
    bool holdBackRelease(const Held& h, const InputEvent& e);
    const Held* find(const std::unordered_map<std::string, Held>& m, std::string_view name) const;
    void updateButtons();
    // touchButtonAt with the rectangles as placed at the start of this frame.
    std::string placedButtonAt(Vec2 p) const;

    int64_t m_frame = 0;
    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_heldBack;  // releases of presses made in the last frame
    std::unordered_map<std::string, Held> m_keys;
    std::unordered_map<std::string, Held> m_pad;
    std::unordered_map<std::string, float> m_axes;
    Held m_mouse[5];
    Held m_primaryTouch;
    int64_t m_primaryId = 0;
    bool m_hasPrimary = false;
    bool m_pointerTaken = false;
    Vec2 m_pointer{0.5f, 0.5f};
    PointerKind m_pointerKind = PointerKind::None;
    bool m_pointerOverUi = false;
    int m_screenW = 1280, m_screenH = 720;
    std::function<Vec2(Vec2)> m_toWorld;
    std::vector<Touch> m_touches;
    std::unordered_map<int64_t, size_t> m_touchIndex;  // the latest touch of each finger id
    std::vector<TouchButton> m_touchButtons;
    int m_nextTouchButton = 1;
    std::unordered_map<std::string, ButtonBinding> m_bindings;
    std::unordered_map<std::string, Held> m_buttons;
    // Buttons a finger went down on this frame, so a tap shorter than a frame still presses.
    std::vector<std::string> m_tappedButtons;
};

}  // namespace bc

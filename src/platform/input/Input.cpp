/*
 * Turns queued key, mouse, touch and gamepad events into state that game code can poll during a
 * frame. onBeginFrame ages the touches, refreshes the on-screen button rectangles, applies the
 * events in order and then lets updateButtons merge keys, pad and fingers into named buttons. A
 * release that arrives in the same frame as its press is put off to the next frame, so polling
 * code gets to see the press. The static getters at the end forward to the input service of the
 * current world.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bc {

// The last two values are a pad axis and the direction that counts, so both moves share "leftx"
// with opposite signs; an empty axis name means none. "a" appears as a key and as a pad button
// without a clash, since the two are looked up in separate maps.
Input::Input() {
    m_bindings["Player_L_Move"] = {{"a", "left"}, {"dpleft"}, "leftx", -1};
    m_bindings["Player_R_Move"] = {{"d", "right"}, {"dpright"}, "leftx", +1};
    m_bindings["Player_Jump_Move"] = {{"space", "w", "up"}, {"a"}, "", 0};
    m_bindings["Player_Fire"] = {{"j", "k"}, {"x", "rightshoulder"}, "", 0};
}

// Sizes below 1 become 1, so pointerPixels never scales by zero or a negative number.
void Input::setScreenSize(int width, int height) {
    m_screenW = std::max(width, 1);
    m_screenH = std::max(height, 1);
}

// The frame number goes up first, so that everything applied below is stamped with the new frame.
void Input::onBeginFrame(World&) {
    ++m_frame;
    // Ended touches are removed only now, which left them readable for the whole frame in which
    // they ended.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Removal shifts positions in m_touches, so the index from id to position is rebuilt.
    m_touchIndex.clear();
    for (size_t i = 0; i < m_touches.size(); ++i) {
        m_touches[i].phase = TouchPhase::Stationary;
        m_touchIndex[m_touches[i].id] = i;
    }
    m_tappedButtons.clear();
    // Where the buttons are this frame, asked once: every finger is tested against them.
    for (TouchButton& tb : m_touchButtons)
        if (tb.source) tb.source(tb.name, tb.rect);
    // Releases held back from the last frame come first, then this frame's events in order. Events
    // pushed while applying (none today) wait for the next frame.
    std::vector<InputEvent> events;
    // The swap empties the list before events are applied, because apply may add new held-back
    // releases to it.
    events.swap(m_heldBack);
    events.insert(events.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    for (const InputEvent& e : events) apply(e);
    updateButtons();
}

void Input::apply(const InputEvent& e) {
    // Events made in code skip the script reader's checks; a broken position would spread NaN.
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.value)) {
        logWarn("input: event with a position or value that is not a number, dropped");
        return;
    }
    // Positions are fractions of the screen; one beyond the edge is pulled back, so 1.2 becomes 1.
    Vec2 pos{std::clamp(e.x, 0.f, 1.f), std::clamp(e.y, 0.f, 1.f)};
    // Ended touches count as missing here, so an id that lifts and lands again within one frame
    // starts a new touch.
    auto findTouch = [&](int64_t id) -> Touch* {
        auto it = m_touchIndex.find(id);
        if (it == m_touchIndex.end()) return nullptr;
        Touch& t = m_touches[it->second];
        return t.phase == TouchPhase::Ended ? nullptr : &t;
    };
    switch (e.type) {
        case InputEventType::KeyDown:
            press(m_keys[e.name]);
            break;
        case InputEventType::KeyUp:
            if (!holdBackRelease(m_keys[e.name], e)) release(m_keys[e.name]);
            break;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            m_pointer = pos;
            m_pointerKind = PointerKind::Mouse;
            // A button number outside 0 to 4 still moves the pointer but presses nothing.
            if (e.button >= 0 && e.button < 5) {
                if (e.type == InputEventType::MouseDown) {
                    if (e.button == 0) freePointer();
                    press(m_mouse[e.button]);
                } else if (!holdBackRelease(m_mouse[e.button], e)) {
                    release(m_mouse[e.button]);
                }
            }
            break;
        case InputEventType::MouseMove:
            m_pointer = pos;
            m_pointerKind = PointerKind::Mouse;
            break;
        case InputEventType::TouchDown: {
            if (Touch* t = findTouch(e.id)) {  // a repeated down is a move
                t->position = pos;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (m_hasPrimary && m_primaryId == e.id) m_pointer = pos;
                break;
            }
            Touch t;
            t.id = e.id;
            t.position = t.start = pos;
            // Whether a finger belongs to the on-screen buttons is settled where it lands. A
            // consumed finger never becomes the pointer, even if it later slides off the button.
            t.button = placedButtonAt(pos);
            t.consumed = !t.button.empty();
            if (t.consumed) {
                // Noted so that the button reports a press even if the finger slides off it before
                // updateButtons runs.
                m_tappedButtons.push_back(t.button);
            } else if (!m_hasPrimary) {
                // The first free finger acts as the left mouse button. When it lifts, fingers
                // already down are not promoted; the next free one to land takes the role.
                m_hasPrimary = true;
                m_primaryId = e.id;
                freePointer();
                press(m_primaryTouch);
                m_pointer = pos;
                m_pointerKind = PointerKind::Finger;
            }
            // A finger lifted earlier this frame keeps its slot until the next frame; the new one
            // takes over the id from here on.
            m_touchIndex[t.id] = m_touches.size();
            m_touches.push_back(std::move(t));
            break;
        }
        case InputEventType::TouchMove:
            if (Touch* t = findTouch(e.id)) {
                t->position = pos;
                // Began survives a move in the same frame, so the landing stays visible and
                // TouchUp can still tell that it must wait.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (m_hasPrimary && m_primaryId == e.id) m_pointer = pos;
            }
            break;
        case InputEventType::TouchUp:
            if (Touch* t = findTouch(e.id)) {
                // A finger that landed this frame stays down until the next one, as a press does.
                if (t->phase == TouchPhase::Began) {
                    // For a finger that lands and lifts in frame 5, the event is replayed in frame
                    // 6, where the phase is Stationary and becomes Ended; the touch is removed at
                    // the start of frame 7.
                    m_heldBack.push_back(e);
                    break;
                }
                t->phase = TouchPhase::Ended;
                if (m_hasPrimary && m_primaryId == e.id) {
                    m_hasPrimary = false;
                    release(m_primaryTouch);
                }
            }
            break;
        case InputEventType::PadDown:
            press(m_pad[e.name]);
            break;
        case InputEventType::PadUp:
            if (!holdBackRelease(m_pad[e.name], e)) release(m_pad[e.name]);
            break;
        case InputEventType::PadAxis:
            // The value stays until the next event for this axis, so a stick held still keeps its
            // button held.
            m_axes[e.name] = e.value;
            break;
    }
}

// True means the release was stored for the next frame and the caller must not release now. It is
// false when nothing is held or the press is from an earlier frame.
bool Input::holdBackRelease(const Held& h, const InputEvent& e) {
    if (!h.held || !down(h)) return false;
    m_heldBack.push_back(e);
    return true;
}

// Works out the held state of each name from all its sources first and applies it once at the end,
// so letting go of one source does not release a button that another still holds.
void Input::updateButtons() {
    std::unordered_map<std::string, bool> heldNow;
    // Names known from earlier frames start as not held, so a button whose on-screen rectangle was
    // removed or renamed is released below.
    for (auto& [name, h] : m_buttons) heldNow[name] = false;
    for (auto& tb : m_touchButtons) heldNow[tb.name] = false;
    for (Touch& t : m_touches) {
        if (!t.consumed) continue;
        // Looked up again each frame, so a finger can slide from one button to another without
        // lifting, and a button may move under it.
        t.button = placedButtonAt(t.position);
        if (t.phase != TouchPhase::Ended && !t.button.empty()) heldNow[t.button] = true;
    }
    std::unordered_map<std::string, bool> pressedNow;
    for (auto& [name, b] : m_bindings) {
        bool held = false, pressed = false;
        for (auto& k : b.keys)
            if (const Held* h = find(m_keys, k)) {
                held |= h->held;
                pressed |= down(*h);
            }
        for (auto& p : b.padButtons)
            if (const Held* h = find(m_pad, p)) {
                held |= h->held;
                pressed |= down(*h);
            }
        if (!b.padAxis.empty()) {
            auto it = m_axes.find(b.padAxis);
            // With "leftx" at -0.8, the sign -1 gives 0.8, above 0.5, and Player_L_Move is held;
            // the sign +1 gives -0.8 and Player_R_Move is not.
            if (it != m_axes.end() && it->second * b.padAxisSign > 0.5f) held = true;
        }
        // Combined with what the fingers gave, since an on-screen button may carry the same name
        // as a binding.
        heldNow[name] = heldNow[name] || held;
        if (pressed) pressedNow[name] = true;
    }
    for (auto& n : m_tappedButtons) pressedNow[n] = true;
    for (auto& [name, held] : heldNow) {
        Held& h = m_buttons[name];
        // Read before press or release changes it; the tap test below needs the earlier state.
        bool wasHeld = h.held;
        if (held)
            press(h);
        else
            release(h);
        // A new press from a second source, or a tap that began and ended inside this frame.
        if (pressedNow.count(name)) {
            // Pressing "w" while "space" is still down therefore counts as a new Player_Jump_Move
            // press.
            h.downFrame = m_frame;
            // A finger that lands on a button and slides off within the frame gives both down and
            // up in that frame.
            if (!held && !wasHeld) h.upFrame = m_frame;
        }
    }
}

// Returns null for a name with no entry instead of adding one, so queries on unknown names simply
// answer false.
const Input::Held* Input::find(const std::unordered_map<std::string, Held>& m, std::string_view name) const {
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : &it->second;
}

bool Input::key(std::string_view name) const {
    const Held* h = find(m_keys, name);
    return h && h->held;
}
bool Input::keyDown(std::string_view name) const {
    const Held* h = find(m_keys, name);
    return h && down(*h);
}
bool Input::keyUp(std::string_view name) const {
    const Held* h = find(m_keys, name);
    return h && up(*h);
}

// Button 0 also answers for the primary finger, so game code written for the mouse works with
// touch. The range check protects the array of five.
bool Input::mouseButton(int b) const {
    if (b < 0 || b >= 5) return false;
    return m_mouse[b].held || (b == 0 && m_primaryTouch.held);
}
bool Input::mouseButtonDown(int b) const {
    if (b < 0 || b >= 5) return false;
    return down(m_mouse[b]) || (b == 0 && down(m_primaryTouch));
}
bool Input::mouseButtonUp(int b) const {
    if (b < 0 || b >= 5) return false;
    return up(m_mouse[b]) || (b == 0 && up(m_primaryTouch));
}

Vec2 Input::pointerPixels() const {
    // The vertical axis is flipped: on an 800 by 600 screen, (0.25, 0.25) becomes (200, 450).
    return {m_pointer.x * float(m_screenW), (1.f - m_pointer.y) * float(m_screenH)};
}

Vec2 Input::pointerWorld() const {
    // Until a mapping has been set, the answer is a default Vec2.
    return m_toWorld ? m_toWorld(m_pointer) : Vec2{};
}

// Fingers count even when they rest on an on-screen button; pad axes do not count.
bool Input::anyKey() const {
    for (auto& [n, h] : m_keys)
        if (h.held) return true;
    for (auto& [n, h] : m_pad)
        if (h.held) return true;
    for (auto& m : m_mouse)
        if (m.held) return true;
    for (auto& t : m_touches)
        if (t.phase != TouchPhase::Ended) return true;
    return false;
}

// Unlike the lookup inside apply, this still returns a touch that ended this frame, so callers
// should check the phase.
const Touch* Input::touch(int64_t id) const {
    auto it = m_touchIndex.find(id);
    return it == m_touchIndex.end() ? nullptr : &m_touches[it->second];
}

bool Input::button(std::string_view name) const {
    const Held* h = find(m_buttons, name);
    return h && h->held;
}
bool Input::buttonDown(std::string_view name) const {
    const Held* h = find(m_buttons, name);
    return h && down(*h);
}
bool Input::buttonUp(std::string_view name) const {
    const Held* h = find(m_buttons, name);
    return h && up(*h);
}

// Ids come from a counter that only goes up, so the id of a removed button is not handed out
// again.
int Input::addTouchButton(const std::string& name, ScreenRect rect) {
    int id = m_nextTouchButton++;
    m_touchButtons.push_back({id, name, rect, nullptr});
    return id;
}

// Name and rectangle stay at their defaults until the next onBeginFrame asks the source for them.
int Input::addTouchButton(TouchButtonSource source) {
    int id = m_nextTouchButton++;
    m_touchButtons.push_back({id, {}, {}, std::move(source)});
    return id;
}

// For a button with a source this lasts only until the next frame, when the source is asked again.
// An unknown id changes nothing.
void Input::setTouchButtonRect(int id, ScreenRect rect) {
    for (auto& tb : m_touchButtons)
        if (tb.id == id) tb.rect = rect;
}

// The name stays in m_buttons, which is how the next updateButtons comes to release it.
void Input::removeTouchButton(int id) {
    std::erase_if(m_touchButtons, [id](const TouchButton& tb) { return tb.id == id; });
}

// Uses the rectangles stored at the start of the frame, so fingers in one frame meet the same
// layout. Where buttons overlap, the one added first wins; an empty result means no button.
std::string Input::placedButtonAt(Vec2 p) const {
    for (auto& tb : m_touchButtons)
        if (tb.rect.contains(p)) return tb.name;
    return {};
}

// Asks the sources at the moment of the call, so it follows a button that has moved since the
// frame began.
std::string Input::touchButtonAt(Vec2 p) const {
    for (auto& tb : m_touchButtons) {
        if (tb.source) {
            std::string name;
            ScreenRect r;
            tb.source(name, r);
            if (r.contains(p)) return name;
        } else if (tb.rect.contains(p)) {
            return tb.name;
        }
    }
    return {};
}

// Creates the service on first use, so null means there is no world; the getters below then answer
// false or a default Vec2.
Input* Input::current() {
    World* w = World::current();
    return w ? &w->service<Input>() : nullptr;
}

bool Input::getKey(std::string_view n) {
    return current() && current()->key(n);
}
bool Input::getKeyDown(std::string_view n) {
    return current() && current()->keyDown(n);
}
bool Input::getKeyUp(std::string_view n) {
    return current() && current()->keyUp(n);
}
bool Input::getMouseButton(int b) {
    return current() && current()->mouseButton(b);
}
bool Input::getMouseButtonDown(int b) {
    return current() && current()->mouseButtonDown(b);
}
bool Input::getMouseButtonUp(int b) {
    return current() && current()->mouseButtonUp(b);
}
Vec2 Input::mousePosition() {
    return current() ? current()->pointerPixels() : Vec2{};
}
Vec2 Input::mouseWorldPosition() {
    return current() ? current()->pointerWorld() : Vec2{};
}
bool Input::getAnyKey() {
    return current() && current()->anyKey();
}
// Goes through mouseButtonDown, so a tap by the primary finger counts as a click too, unless the
// pointer is taken.
bool Input::getWorldClickDown() {
    return current() && current()->mouseButtonDown(0) && !current()->pointerTaken();
}
bool Input::getWorldClick() {
    return current() && current()->mouseButton(0) && !current()->pointerTaken();
}
bool Input::getWorldHover() {
    Input* in = current();
    // A taken pointer blocks hovering only while button 0 or the primary finger is held.
    return in && in->pointerHovers() && !in->pointerOverUi() && !(in->mouseButton(0) && in->pointerTaken());
}
bool Input::isPointerTaken() {
    return current() && current()->pointerTaken();
}
bool Input::getButton(std::string_view n) {
    return current() && current()->button(n);
}
bool Input::getButtonDown(std::string_view n) {
    return current() && current()->buttonDown(n);
}
bool Input::getButtonUp(std::string_view n) {
    return current() && current()->buttonUp(n);
}

}  // namespace bc

/*
 * Feeds hand-built SDL events through the translator and compares the results as script lines, so
 * expected values can be read as text. Window pixels become fractions, SDL codes become the
 * script's key and button names, and events SDL makes up from another device are dropped. One
 * translator serves the whole table, because it remembers axis values from one event to the next.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.hpp"
#include "platform/input/SdlInputTranslator.hpp"

using namespace bc;

namespace {
// The event is cleared before the used fields are set, so the rest of the union reads as zero and
// not as stray memory.
SDL_Event key(Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = Uint8(repeat);
    return e;
}
// `which` tells a real mouse from the one SDL makes out of a finger; the default 0 stands for a
// real one.
SDL_Event mouseButton(Uint32 type, Uint8 b, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// What one SDL event becomes, written as a script line (empty when dropped).
std::string line(SdlInputTranslator& t, const SDL_Event& e) {
    // The window is taken as 800 by 400, so pixel (200, 300) becomes 0.25 and 0.75.
    auto out = t.translate(e, 800, 400);
    std::string s;
    // Frame 0 gives each line its leading "0 ". The semicolon after each event would show a
    // translation into two events as two parts.
    for (auto& ev : out) s += InputScript::formatLine({0, ev}) + ";";
    return s;
}
}  // namespace

TEST(SdlInputTranslator, EventsBecomeScriptEvents) {
    SdlInputTranslator t;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    SDL_Event fingerUp = finger;
    fingerUp.type = SDL_FINGERUP;
    // Touches SDL makes from a mouse, and the mouse's moves made from a finger: each counts once.
    SDL_Event mouseFinger = finger, mouseFingerUp = fingerUp;
    mouseFinger.tfinger.touchId = mouseFingerUp.tfinger.touchId = SDL_MOUSE_TOUCHID;
    SDL_Event touchMotion{};
    touchMotion.type = SDL_MOUSEMOTION;
    touchMotion.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 100;
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest value of a 16-bit axis, which has to come out as exactly -1.
    axis.caxis.value = -32768;

    struct Case {
        SDL_Event e;
        std::string want;
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_a), "0 key_down a;"},
        {key(SDL_KEYDOWN, SDLK_SPACE), "0 key_down space;"},
        {key(SDL_KEYUP, SDLK_LEFT), "0 key_up left;"},
        {key(SDL_KEYDOWN, SDLK_LSHIFT), "0 key_down left_shift;"},
        {key(SDL_KEYDOWN, SDLK_a, 1), ""},  // key repeat
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300), "0 mouse_down 0 0.25 0.75;"},
        {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 900, -5), "0 mouse_up 1 1 0;"},
        {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), ""},
        {motion, "0 mouse_move 0.5 0.25;"},
        {finger, "0 touch_down 42 0.25 0.5;"},
        {fingerUp, "0 touch_up 42;"},
        {mouseFinger, ""},
        {mouseFingerUp, ""},
        {touchMotion, ""},
        // The phone's back button and the desktop's Escape reach the game as keys.
        {key(SDL_KEYDOWN, SDLK_AC_BACK), "0 key_down ac_back;"},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), "0 key_down escape;"},
        {pad, "0 pad_down rightshoulder;"},
        {axis, "0 pad_axis leftx -1;"},
        {axis, ""},  // same value again: no new event
    };
    // The order of the rows counts: the last one repeats the axis value of the row before and
    // gives nothing because the translator has already sent it. The release at (900, -5) lies
    // outside the window and is pulled to 1 and 0.
    for (auto& c : cases) EXPECT_EQ(line(t, c.e), c.want);
}

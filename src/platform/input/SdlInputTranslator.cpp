/*
 * Turns each SDL event into zero or more input events, with mouse and finger positions given as
 * fractions from 0 to 1. Keyboard, mouse and touch events are translated on their own, without
 * memory. Controllers need state: the open pads, the buttons each one holds and the last value
 * sent for each axis. Button and axis events update that state as they pass, and the removal of a
 * pad uses it to send the releases that the device can no longer send.
 */
#include "platform/input/SdlInputTranslator.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {
// Positions outside the window are pulled to its edge: in a width of 1280, 320 gives 0.25 and -5
// gives 0. A size of 0 gives 0 instead of a division by zero.
float fraction(int v, int size) {
    return size > 0 ? std::clamp(float(v) / float(size), 0.f, 1.f) : 0.f;
}
int mouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            // All further buttons share number 4.
            return 4;
    }
}
// Small stick noise would flood a recording; values go in steps of 0.05 with a dead zone.
float quantizeAxis(int16_t raw) {
    // The clamp matters for -32768, which would come out just below -1. As an example, 12000 is
    // about 0.366, or 7.32 steps, and rounds to 0.35; 6000 is about 0.183 and falls in the dead
    // zone.
    float v = std::clamp(float(raw) / 32767.f, -1.f, 1.f);
    if (std::fabs(v) < 0.2f) return 0;
    return std::round(v * 20.f) / 20.f;
}
}  // namespace

SdlInputTranslator::~SdlInputTranslator() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

std::string SdlInputTranslator::keyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    for (char& c : n) {
        // Only ASCII letters change, so the bytes of other UTF-8 characters in a key name stay as
        // they are.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c == ' ') c = '_';
    }
    return n;
}

std::vector<InputEvent> SdlInputTranslator::translate(const SDL_Event& e, int w, int h) {
    std::vector<InputEvent> out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            std::string name = keyName(e.key.keysym.sym);
            // SDL gives an empty name for a key it has no name for; a script could not refer to
            // it.
            if (name.empty()) break;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            float x = fraction(e.button.x, w), y = fraction(e.button.y, h);
            int b = mouseButton(e.button.button);
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(b, x, y)
                                                        : InputEvent::mouseUp(b, x, y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::mouseMove(fraction(e.motion.x, w), fraction(e.motion.y, h)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            // SDL's touches made from a mouse: the mouse's own events already count.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL already gives finger positions relative to the window, so w and h are not used.
            float x = std::clamp(e.tfinger.x, 0.f, 1.f), y = std::clamp(e.tfinger.y, 0.f, 1.f);
            int64_t id = int64_t(e.tfinger.fingerId);
            out.push_back(e.type == SDL_FINGERDOWN ? InputEvent::touchDown(id, x, y)
                                                   : InputEvent::touchMove(id, x, y));
            break;
        }
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            out.push_back(InputEvent::touchUp(int64_t(e.tfinger.fingerId)));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; in the removal and button events it is
            // the instance id. The map is keyed by instance id so that those events find their
            // pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (m_pads.count(id))
                    SDL_GameControllerClose(pad);  // already open: SDL reports devices present at start twice
                else
                    m_pads[id] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = m_pads.find(e.cdevice.which);
            if (it == m_pads.end()) break;
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
            // Must come before the erase below, which forgets the buttons still to be released.
            for (auto& b : m_held[e.cdevice.which]) out.push_back(InputEvent::padUp(b));
            m_held.erase(e.cdevice.which);
            for (auto& [axis, v] : m_axes)
                if (v != 0) {
                    // Storing the 0 as well as sending it keeps the stored value equal to the last
                    // one sent, so the next motion is compared correctly.
                    v = 0;
                    out.push_back(InputEvent::padAxis(axis, 0));
                }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
            if (!n) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                // Remembered so that unplugging the pad can release the button.
                m_held[e.cbutton.which].insert(n);
                out.push_back(InputEvent::padDown(n));
            } else {
                m_held[e.cbutton.which].erase(n);
                out.push_back(InputEvent::padUp(n));
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* n = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
            if (!n) break;
            float v = quantizeAxis(e.caxis.value);
            // A new entry starts at 0, so a stick first reported at rest sends nothing.
            float& last = m_axes[n];
            // Exact comparison works because both values come from the same rounding: raw 12000
            // followed by 12100 gives 0.35 twice and sends one event.
            if (v != last) {
                last = v;
                out.push_back(InputEvent::padAxis(n, v));
            }
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace bc

#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace bc {

// SDL events to input events: keyboard, mouse, fingers and game controllers. Opens controllers as
// they are plugged in (the app initialises SDL_INIT_GAMECONTROLLER) and releases what an unplugged
// one held. Mouse events that SDL synthesises from touches are dropped: fingers arrive as touches.
class SdlInputTranslator {
  public:
    SdlInputTranslator() = default;
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;
    ~SdlInputTranslator();

    // windowWidth/Height: the window size in the units of SDL's mouse coordinates.
    std::vector<InputEvent> translate(const SDL_Event& e, int windowWidth, int windowHeight);

    // SDL's key name in the script's form: lower case, spaces as '_' ("left shift" -> "left_shift").
    static std::string keyName(SDL_Keycode key);

  private:
    std::unordered_map<SDL_JoystickID, SDL_GameController*> m_pads;
    std::unordered_map<SDL_JoystickID, std::unordered_set<std::string>> m_held;
    std::unordered_map<std::string, float> m_axes;
};

}  // namespace bc

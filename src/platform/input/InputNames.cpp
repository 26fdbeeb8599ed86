#include "platform/input/InputNames.hpp"

#include <SDL.h>

#include <string>

#include "platform/input/SdlInputTranslator.hpp"

namespace bc {

namespace {
// One non-ASCII character: keys of national layouts are named by the character they type.
bool singleCodePoint(std::string_view s) {
    auto c = static_cast<unsigned char>(s[0]);
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || s.size() != len) return false;
    for (size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    return true;
}
}  // namespace

bool InputNames::isKey(std::string_view name) {
    if (name.empty()) return false;
    if (singleCodePoint(name)) return true;
    std::string sdl(name);
    for (char& c : sdl)
        if (c == '_') c = ' ';
    SDL_Keycode key = SDL_GetKeyFromName(sdl.c_str());
    // The translator's own name for that key, so aliases SDL happens to accept stay out.
    return key != SDLK_UNKNOWN && SdlInputTranslator::keyName(key) == name;
}

bool InputNames::isPadButton(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool InputNames::isPadAxis(std::string_view name) {
    return SDL_GameControllerGetAxisFromString(std::string(name).c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace bc

#include "platform/app/AppInput.hpp"

#include <SDL.h>

namespace bc {

bool AppInput::loadScript(const std::string&) { return true; }
void AppInput::attach(World&, Renderer&) {}

bool AppInput::pump(World&, int64_t, bool windowed) {
    if (!windowed) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return false;
    return true;
}

bool AppInput::saveRecording(const std::string&) const { return true; }

}  // namespace bc

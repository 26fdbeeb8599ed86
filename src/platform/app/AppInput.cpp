#include "platform/app/AppInput.hpp"

#include <SDL.h>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

namespace bc {

bool AppInput::loadScript(const std::string& path) {
    return InputScript::load(path, m_script);
}

void AppInput::attach(World& world) {
    world.service<Input>().setScreenToWorld([](Vec2 f) {
        Camera* cam = Camera::main();
        if (!cam) return Vec2{};
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(win, &w, &h);
        if (w <= 0 || h <= 0) {
            // Headless: the picture is the virtual image itself.
            w = cam->pixelWidth();
            h = cam->pixelHeight();
        }
        Vec3 p = cam->screenToWorldPoint({f.x * float(w), (1.f - f.y) * float(h), 0});
        return Vec2{p.x, p.y};
    });
}

bool AppInput::pump(World& world, int64_t frame, bool windowed) {
    Input& input = world.service<Input>();
    for (const ScriptedEvent& e : m_script.at(frame)) input.push(e.event);
    if (!windowed) return true;
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(win, &w, &h);
    input.setScreenSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) return false;
        for (const InputEvent& ie : m_translator.translate(e, w, h)) {
            input.push(ie);
            m_recorder.record(frame, ie);
        }
    }
    return true;
}

}  // namespace bc

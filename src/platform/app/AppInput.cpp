#include "platform/app/AppInput.hpp"

#include <SDL.h>

#include "platform/app/Application.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"

namespace bc {

AppInput::AppInput() {
    SDL_AddEventWatch(&AppInput::watch, this);
}

AppInput::~AppInput() {
    SDL_DelEventWatch(&AppInput::watch, this);
}

int AppInput::watch(void* self, SDL_Event* e) {
    auto* in = static_cast<AppInput*>(self);
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // The next turn runs no frame; the sound stops now, from whichever thread tells us.
            if (!in->m_background.exchange(true)) Application::noteLeftFront();
            AudioSystem::mixer().setPaused(true);
            break;
        default:
            break;
    }
    return 0;
}

void AppInput::onLowMemory() {
    // Sounds nobody plays render again when asked for; the indexes are read again when listed.
    SoundBank::shared().dropUnused();
    dropAssetIndexes();
    logInfo("low memory: dropped the sounds not playing and the asset indexes");
}

bool AppInput::loadScript(const std::string& path, std::string& error) {
    return InputScript::load(path, m_script, error);
}

void AppInput::attach(World& world) {
    // Headless or windowed, the pointer meets the same layout: the renderer's, of the --size window
    // (the null renderer keeps one too), so scripted input aims the same with or without a picture.
    World* w = &world;
    world.service<Input>().setScreenToWorld([w](Vec2 f) {
        Camera* cam = Camera::main();
        if (!cam) return Vec2{};
        ScreenLayout l = w->service<RenderService>().layout();
        Vec3 p =
            cam->screenToWorldPoint({f.x * float(l.windowWidth), (1.f - f.y) * float(l.windowHeight), 0});
        return Vec2{p.x, p.y};
    });
    followLayout(world);
}

void AppInput::followLayout(World& world) {
    ScreenLayout l = world.service<RenderService>().layout();
    world.service<Input>().setScreenSize(l.windowWidth, l.windowHeight);
}

bool AppInput::pump(World& world, int64_t frame, bool windowed) {
    Input& input = world.service<Input>();
    // Once per frame: a paused game asks again for the same frame until it runs.
    if (frame != m_scriptedFrame) {
        for (const ScriptedEvent& e : m_script.at(frame)) input.push(e.event);
        m_scriptedFrame = frame;
    }
    if (!windowed) {
        // No window events headless, but a picture may still be drawn (screenshots): its context
        // can be reset all the same.
        SDL_Event reset;
        if (SDL_WasInit(SDL_INIT_VIDEO) &&
            SDL_PeepEvents(&reset, 1, SDL_GETEVENT, SDL_RENDER_DEVICE_RESET, SDL_RENDER_DEVICE_RESET) > 0)
            if (Renderer* r = world.service<RenderService>().renderer()) r->rebuildAfterContextLoss();
        return true;
    }
    followLayout(world);
    // SDL reports the mouse in window coordinates, which are not the drawable's pixels on a dense
    // screen; events carry fractions of it either way.
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(win, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_APP_TERMINATING) {
            // Every save is written when it is made: nothing is pending, so ending is enough.
            logInfo("the system ends the app");
            return false;
        }
        if (e.type == SDL_APP_LOWMEMORY) {
            onLowMemory();
            continue;
        }
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            if (Renderer* r = world.service<RenderService>().renderer()) r->rebuildAfterContextLoss();
            continue;
        }
        if (followFront(e)) continue;
        for (const InputEvent& ie : m_translator.translate(e, w, h)) {
            input.push(ie);
            m_recorder.record(frame, ie);
        }
    }
    return true;
}

bool AppInput::followFront(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            m_background = true;
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            m_background = false;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focused = false;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focused = true;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimized = true;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_minimized = false;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace bc

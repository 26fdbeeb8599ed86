#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/SdlInputTranslator.hpp"

namespace bc {

class World;

// Feeds the world's input: window events (translated from SDL) and scripted events from --input,
// each applied at the start of its frame (the first frame is 0); records the player's own events
// for --record.
class AppInput {
  public:
    // Watches SDL's events as they are sent: a phone going to the background must pause before
    // anything else happens, not when the queue is next read.
    AppInput();
    ~AppInput();
    AppInput(const AppInput&) = delete;
    AppInput& operator=(const AppInput&) = delete;
    // False with one line in error when the script is refused.
    bool loadScript(const std::string& path, std::string& error);
    // Hooks the pointer's world position to the main camera.
    void attach(World& world);
    // Events for the frame about to run. False when the window was closed or the system ends the
    // app (SDL_APP_TERMINATING). Escape and the back button are keys for the game like any other.
    // A lost GL context (SDL_RENDER_DEVICE_RESET) is rebuilt; low memory drops what can be reloaded.
    bool pump(World& world, int64_t frame, bool windowed);
    bool saveRecording(const std::string& path) const { return m_recorder.save(path); }
    // The game is in front: its window has the focus, is not minimised, and the app is not in the
    // background (a phone call, another app). Only window events change it, so headless runs are
    // always in front.
    bool inFront() const { return m_focused && !m_minimized && !m_background; }

  private:
    // Pointer pixels are window pixels of the renderer's layout.
    static void followLayout(World& world);
    // Window focus and app background events; true when the event was one of them.
    bool followFront(const SDL_Event& e);
    // The event watch (any thread: on Android, SDL's Java thread).
    static int watch(void* self, SDL_Event* e);
    static void onLowMemory();

    InputScript m_script;
    InputRecorder m_recorder;
    SdlInputTranslator m_translator;
    bool m_focused = true, m_minimized = false;
    std::atomic<bool> m_background{false};
    int64_t m_scriptedFrame = -1;
};

}  // namespace bc

#include "platform/app/GameLoop.hpp"

#include <thread>

#include "platform/app/AppInput.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bc {

GameLoop::GameLoop(World& world, AppInput& input, bool windowed)
    : m_world(world), m_input(input), m_windowed(windowed), m_next(std::chrono::steady_clock::now()) {}

void GameLoop::pause(bool paused) {
    // The event watch stops the sound the moment the app leaves, before this turn sees it.
    if (AudioSystem::mixer().paused() != paused) AudioSystem::mixer().setPaused(paused);
    if (paused == m_paused) return;
    m_paused = paused;
    logInfo(paused ? "paused: the game is not in front" : "back in front: going on");
    // From now, not from when the last frame was due: a pause must not be made up for.
    if (!paused) m_next = std::chrono::steady_clock::now();
}

GameLoop::Turn GameLoop::turn() {
    if (!m_input.pump(m_world, m_frame, m_windowed)) return Turn::Quit;
    pause(!m_input.inFront());
    if (m_paused) {
        // No spinning while out of sight; events wait in the queue for the next turn.
        if (m_windowed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Turn::Paused;
    }
    m_world.step(1.f / 60.f);
    if (onFrameRun) onFrameRun(m_frame);
    // The game learns that a sound has ended from the frames, never from the device's thread, so a
    // window and a headless replay of it agree. Headless, nobody hears the sound: it is not mixed.
    AudioSystem::advanceGameClock(1.0 / 60.0);
    AudioSystem::update();
    ++m_frame;
    if (m_windowed) {
        // Fixed steps of 1/60 s; pace to the target frame rate (vsync may already do it).
        m_next += std::chrono::microseconds(1000000 / Application::targetFrameRate());
        auto now = std::chrono::steady_clock::now();
        if (m_next > now)
            std::this_thread::sleep_until(m_next);
        else if (now - m_next > std::chrono::milliseconds(250))
            m_next = now;
    }
    return Turn::Ran;
}

}  // namespace bc

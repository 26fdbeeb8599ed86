#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace bc {

class AppInput;
class World;

// One turn of the main loop at a time: the window's events, then one fixed 1/60 s frame, paced to
// the target frame rate in a window. While the game is not in front (the window lost focus, or the
// app went to the background on a phone) it runs no frames and the mixer is paused; back in front
// it goes on from the same frame, with no burst of frames to catch up. The game's time scale is the
// design's own and is left alone.
class GameLoop {
  public:
    enum class Turn { Ran, Paused, Quit };

    GameLoop(World& world, AppInput& input, bool windowed);
    Turn turn();
    // Called right after each frame is run, before sound catches up with it.
    std::function<void(int64_t frame)> onFrameRun;
    int64_t frame() const { return m_frame; }
    bool paused() const { return m_paused; }

  private:
    void pause(bool paused);

    World& m_world;
    AppInput& m_input;
    bool m_windowed;
    bool m_paused = false;
    int64_t m_frame = 0;
    std::chrono::steady_clock::time_point m_next;
};

}  // namespace bc

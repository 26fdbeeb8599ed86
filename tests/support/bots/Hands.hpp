#pragma once
// What a bot can do is what a player can do: hold and tap keys, click the pointer somewhere on the
// screen. Every press goes to the world's input the way a scripted --input line does, at the start
// of the frame about to run, and is kept so that the whole run can be written as an input script.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/input/InputRecorder.hpp"

namespace bc {
class World;
}

namespace bots {

class Hands {
  public:
    explicit Hands(bc::World& world) : m_world(world) {}

    // Called once before each frame with the number of the frame about to run: lets go of what was
    // tapped or clicked on the frame before.
    void beginFrame(int64_t frame);
    // Holds a key down or lets it go; nothing is sent when it already is so.
    void hold(const std::string& key, bool down);
    // Down now, up on the next frame.
    void tap(const std::string& key);
    // The pointer moves to a screen point (fractions, y down) and clicks there, up on the next frame.
    void click(bc::Vec2 at);
    void releaseAll();
    bool held(const std::string& key) const;
    const bc::InputRecorder& recording() const { return m_recorder; }

  private:
    void send(const bc::InputEvent& e);

    bc::World& m_world;
    bc::InputRecorder m_recorder;
    int64_t m_frame = 0;
    std::vector<std::string> m_held, m_tapped;
    bool m_mouseDown = false;
    bc::Vec2 m_mouseAt;
};

}  // namespace bots

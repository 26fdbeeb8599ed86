#pragma once
#include <cstdint>
#include <string>

namespace bc {

class World;
class Renderer;

// Feeds the world's input: window events (translated from SDL) and scripted events from --input,
// each applied at the start of its frame; records the player's own events for --record.
class AppInput {
public:
    bool loadScript(const std::string& path);
    void attach(World& world, Renderer& renderer);
    // Events for the frame about to run. False when the window was closed.
    bool pump(World& world, int64_t frame, bool windowed);
    bool saveRecording(const std::string& path) const;
};

}  // namespace bc

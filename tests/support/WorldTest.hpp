#pragma once
// The base of every fixture that holds a world: a world in a data folder of its own, its log kept
// off the terminal (tests read the log ring), and the helpers that step it. The log ring and the
// save cache are reset before every test by ResetEachTest.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TempDataFolder.hpp"

namespace testworld {

// Constructed before the world and destroyed after it, so neither logs to the terminal.
struct QuietLog {
    QuietLog() { bc::setLogToStderr(false); }
    ~QuietLog() { bc::setLogToStderr(true); }
};

// The helpers that step a world, for whoever holds one: frames go through oneFrame, so a holder
// whose frame holds more (a simulated ads provider's loads finishing) says so once.
struct Stepping {
    virtual ~Stepping() = default;
    virtual void oneFrame() = 0;

    void frames(int n) {
        for (int i = 0; i < n; ++i) oneFrame();
    }
    // Game seconds at 60 frames per second (time scale 1).
    void seconds(float s) { frames(int(s * 60.f + 0.5f)); }
    // Steps until `done` holds, at most `limit` frames: the frames it took, or -1 if it never held.
    int until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            if (i < limit) oneFrame();
        }
        return -1;
    }
};

// A line holding `part` is in the log ring (emptied before every test).
inline bool logged(const std::string& part) {
    for (const std::string& l : bc::recentLogLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

struct WorldTest : ::testing::Test, Stepping {
    QuietLog quiet;
    TempDataFolder data;
    bc::World world;

    // One frame at 60 frames per second.
    void oneFrame() override { world.step(); }
    static bool logged(const std::string& part) { return testworld::logged(part); }

    // A key pressed and released, a frame each, as a player's key arrives.
    void press(const std::string& key) {
        auto& in = world.service<bc::Input>();
        in.push(bc::InputEvent::keyDown(key));
        frames(1);
        in.push(bc::InputEvent::keyUp(key));
        frames(1);
    }
    // The object at `path` is there and active in the hierarchy (shown, for a page or a canvas).
    bool shown(const std::string& path) {
        bc::GameObject* o = world.find(path);
        return o && o->activeInHierarchy();
    }
    // A press and release of the mouse on the middle of a screen-space element, a frame each, as
    // a player clicks it.
    void click(bc::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto* r = o->getComponent<bc::UiRect>();
        ASSERT_NE(r, nullptr) << o->name();
        const bc::ScreenRect s = world.service<bc::UiSystem>().screenRectOf(*r);
        const float x = (s.x0 + s.x1) / 2, y = (s.y0 + s.y1) / 2;
        auto& in = world.service<bc::Input>();
        in.push(bc::InputEvent::mouseDown(0, x, y));
        frames(1);
        in.push(bc::InputEvent::mouseUp(0, x, y));
        frames(1);
    }
    void click(bc::GameObject& o) { click(&o); }
    void click(const std::string& path) {
        SCOPED_TRACE(path);
        click(world.find(path));
    }
};

// A world held by a helper that a test makes more than once (a new start of the game, each cave in
// turn), in the test's data folder.
struct OwnWorld : Stepping {
    bc::World world;
    void oneFrame() override { world.step(); }
};

}  // namespace testworld

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace bc {

struct ScriptedEvent {
    int64_t frame = 0;  // applied at the start of this frame
    InputEvent event;
    bool operator==(const ScriptedEvent&) const = default;
};

struct ScriptError {
    int line = 0;  // 1-based
    std::string message;
};

// Scripted input as plain text, one event a line: FRAME EVENT ARGS.
//   12 key_down space          12 mouse_down 0 0.5 0.25     12 touch_down 3 0.1 0.9
//   14 key_up space            13 mouse_up 0 0.5 0.25       13 touch_move 3 0.2 0.9
//                              13 mouse_move 0.4 0.3        15 touch_up 3
// Game controllers add pad_down BUTTON, pad_up BUTTON and pad_axis AXIS VALUE, so recordings of
// gamepad play replay too. '#' starts a comment; blank lines are allowed. Positions are fractions of
// the screen (0..1, y down). Keys and controller names are those the SDL translator records. Events
// keep their file order within a frame; lines out of frame order are sorted in.
class InputScript {
  public:
    // Bad lines (a malformed line, an unknown name, a position off the screen, a touch_up of a finger
    // that is not down) are left out and reported in errors (when given) by line number.
    static InputScript parse(std::string_view text, std::vector<ScriptError>* errors = nullptr);
    // One line (its comment and line end included or not). Empty when the line holds an event, which
    // goes to out, or nothing (blank, comment only: `blank` is set); else why the line is bad.
    static std::string parseLine(std::string_view line, ScriptedEvent& out, bool& blank);

    // One line (no newline) in the script format; the reader gives back the same event.
    static std::string formatLine(const ScriptedEvent& e);
    std::string toText() const;

    void add(int64_t frame, InputEvent e);
    const std::vector<ScriptedEvent>& events() const { return m_events; }
    // The events of one frame, in order.
    std::span<const ScriptedEvent> at(int64_t frame) const;
    int64_t lastFrame() const { return m_events.empty() ? -1 : m_events.back().frame; }

  private:
    std::vector<ScriptedEvent> m_events;  // sorted by frame, stable
};

}  // namespace bc

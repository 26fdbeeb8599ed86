#pragma once
#include <cstdint>
#include <string>

#include "platform/input/InputScript.hpp"

namespace bc {

// Keeps the player's events with their frame numbers and writes them in the script format.
class InputRecorder {
  public:
    void record(int64_t frame, const InputEvent& e) { m_script.add(frame, e); }
    const InputScript& script() const { return m_script; }
    std::string text() const { return m_script.toText(); }
    // Writes the whole recording; false when the file cannot be written (the caller says so).
    bool save(const std::string& path) const;

  private:
    InputScript m_script;
};

}  // namespace bc

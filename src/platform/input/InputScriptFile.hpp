#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"

namespace bc {

// A script for --input, read as a stream: the whole file is checked once when it is opened, then
// read again frame by frame, so memory holds one frame's events however long the script is. Only a
// regular file of at most kMaxBytes is taken (a FIFO or a device could block or never end). A small
// script may list its lines out of frame order and is sorted in memory; a larger one must be in
// frame order.
class InputScriptFile {
  public:
    static constexpr uint64_t kMaxBytes = uint64_t(64) << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxSortedBytes = size_t(1) << 20;
    static constexpr size_t kMaxFingersDown = 64;

    InputScriptFile() = default;
    ~InputScriptFile();
    InputScriptFile(const InputScriptFile&) = delete;
    InputScriptFile& operator=(const InputScriptFile&) = delete;

    // False with one line in error (naming the file, and the first bad line) when the script is
    // refused; nothing of it is then played.
    bool open(const std::string& path, std::string& error);
    // The same checks on a script held in memory; `name` stands for the file in error lines.
    bool openText(std::string text, const std::string& name, std::string& error);

    // Replaces out with the events of `frame`, in file order. Frames are asked in increasing order;
    // the events of frames skipped over are dropped.
    void eventsAt(int64_t frame, std::vector<ScriptedEvent>& out);
    bool isOpen() const { return m_mode != Mode::Closed; }

  private:
    enum class Mode { Closed, Sorted, Stream };
    bool check(std::string& error);
    bool fill();
    // The next line of the source, without its end; false at the end or on a line too long.
    bool nextLine(std::string& line, bool& tooLong);
    void rewind();

    Mode m_mode = Mode::Closed;
    std::string m_name;
    int m_fd = -1;
    std::string m_text;  // the source when it is held in memory
    size_t m_textPos = 0;
    std::string m_buf;   // read ahead from the file
    size_t m_bufPos = 0;
    bool m_eof = false;
    InputScript m_sorted;
    // Stream: the first event past the frames handed out so far.
    bool m_hasPending = false;
    ScriptedEvent m_pending;
    int m_lineNo = 0;
    bool m_broken = false;
};

}  // namespace bc

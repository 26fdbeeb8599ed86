/*
 * Takes a script of timed input events from a file or a string and hands the events out frame by
 * frame. open and openText set up the source, and both end in check, which reads it through once
 * and picks the mode: Stream when the lines are in frame order, Sorted when a small script is not.
 * In Stream mode eventsAt pulls lines again through nextLine and fill, which share one buffer and
 * position with check, so check rewinds before handing over. A refusal inside check leaves the
 * mode Closed, and eventsAt then gives nothing.
 */
#include "platform/input/InputScriptFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "platform/core/Log.hpp"

namespace bc {
namespace {
constexpr size_t kReadChunk = 64 * 1024;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    return "not a regular file";
}
}  // namespace

InputScriptFile::~InputScriptFile() {
    if (m_fd >= 0) ::close(m_fd);
}

bool InputScriptFile::open(const std::string& path, std::string& error) {
    const std::string what = "input script " + path;
    // The type is checked before opening: opening a FIFO waits for a writer, forever if none comes.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = what + " cannot be read: " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = what + " is " + kindOf(st.st_mode);
        return false;
    }
    // O_NONBLOCK covers a path swapped for a FIFO after the stat: the open returns at once instead
    // of waiting for a writer, and the fstat below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = what + " cannot be read: " + std::strerror(errno);
        return false;
    }
    // Asks the descriptor, not the path, so the type and the size tested next belong to what was
    // really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = what + " stopped being a file while it was opened";
        return false;
    }
    if (uint64_t(st.st_size) > kMaxBytes) {
        ::close(fd);
        error = what + " is " + std::to_string(st.st_size) + " bytes, over the limit of 64 MiB";
        return false;
    }
    // An earlier script is given up only here, so a refusal above leaves it in place.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    m_text.clear();
    m_name = path;
    return check(error);
}

bool InputScriptFile::openText(std::string text, const std::string& name, std::string& error) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_name = name;
    if (text.size() > kMaxBytes) {
        error = "input script " + name + " is " + std::to_string(text.size()) + " bytes, over the limit of 64 MiB";
        // check, which otherwise resets the mode, is not reached on this path.
        m_mode = Mode::Closed;
        return false;
    }
    m_text = std::move(text);
    return check(error);
}

// Resets both kinds of source. m_eof has to be cleared too, or fill would refuse to read again.
void InputScriptFile::rewind() {
    if (m_fd >= 0) ::lseek(m_fd, 0, SEEK_SET);
    m_textPos = 0;
    m_buf.clear();
    m_bufPos = 0;
    m_eof = false;
    m_lineNo = 0;
    m_hasPending = false;
}

// Appends one more chunk behind the unread bytes; a negative m_fd selects m_text as the source. A
// read error counts as the end of the input.
bool InputScriptFile::fill() {
    if (m_eof) return false;
    // Dropping the consumed bytes keeps the buffer small: nextLine calls this with at most 4096
    // unread bytes, so it holds at most 4096 + 65536.
    m_buf.erase(0, m_bufPos);
    m_bufPos = 0;
    if (m_fd < 0) {
        const size_t n = std::min(kReadChunk, m_text.size() - m_textPos);
        m_buf.append(m_text, m_textPos, n);
        m_textPos += n;
        if (n == 0) m_eof = true;
        return n > 0;
    }
    const size_t old = m_buf.size();
    m_buf.resize(old + kReadChunk);
    ssize_t n;
    do n = ::read(m_fd, m_buf.data() + old, kReadChunk);
    while (n < 0 && errno == EINTR);
    m_buf.resize(old + size_t(n > 0 ? n : 0));
    if (n <= 0) m_eof = true;
    return n > 0;
}

bool InputScriptFile::nextLine(std::string& line, bool& tooLong) {
    tooLong = false;
    for (;;) {
        const size_t nl = m_buf.find('\n', m_bufPos);
        if (nl != std::string::npos) {
            line.assign(m_buf, m_bufPos, nl - m_bufPos);
            m_bufPos = nl + 1;
            ++m_lineNo;
            tooLong = line.size() > kMaxLineBytes;
            return true;
        }
        // Past the limit there is no need to find the end: the line is refused anyway.
        if (m_buf.size() - m_bufPos > kMaxLineBytes) {
            // Neither line nor m_bufPos changes here, so another call would report the same text
            // again; both callers stop at the first tooLong.
            ++m_lineNo;
            tooLong = true;
            return true;
        }
        if (!fill()) {
            // A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines.
            if (m_bufPos >= m_buf.size()) return false;
            line.assign(m_buf, m_bufPos);
            m_bufPos = m_buf.size();
            ++m_lineNo;
            return true;
        }
    }
}

bool InputScriptFile::check(std::string& error) {
    // Closed until the very end, so each early return below leaves nothing to play.
    m_mode = Mode::Closed;
    rewind();
    auto refuse = [&](int line, const std::string& why) {
        error = "input script " + m_name + " line " + std::to_string(line) + ": " + why;
        return false;
    };
    std::unordered_set<int64_t> down;
    int64_t lastFrame = -1;
    int firstOutOfOrder = 0;
    std::string line;
    bool tooLong = false;
    uint64_t bytes = 0;
    while (nextLine(line, tooLong)) {
        if (tooLong)
            return refuse(m_lineNo, "longer than " + std::to_string(kMaxLineBytes) + " characters");
        // The 1 stands for the newline. A last line without one is counted a byte too long, hence
        // the + 1 in the limit below: a file of exactly 67108864 bytes may count as 67108865.
        bytes += line.size() + 1;
        if (bytes > kMaxBytes + 1) return refuse(m_lineNo, "the file grew past the limit of 64 MiB while it was read");
        ScriptedEvent ev;
        bool blank = false;
        if (std::string why = InputScript::parseLine(line, ev, blank); !why.empty()) return refuse(m_lineNo, why);
        if (blank) continue;
        if (ev.frame < lastFrame && !firstOutOfOrder) firstOutOfOrder = m_lineNo;
        lastFrame = std::max(lastFrame, ev.frame);
        // Fingers are followed here only for a script in frame order; a sorted one is checked whole.
        if (firstOutOfOrder) continue;
        const InputEvent& e = ev.event;
        if (e.type == InputEventType::TouchDown) {
            // A set, so a repeated touch_down of one finger counts once; the 65th different finger
            // is refused.
            down.insert(e.id);
            if (down.size() > kMaxFingersDown)
                return refuse(m_lineNo, "more than " + std::to_string(kMaxFingersDown) + " fingers down at once");
        } else if (e.type == InputEventType::TouchUp && !down.erase(e.id)) {
            return refuse(m_lineNo, "touch_up of finger " + std::to_string(e.id) + ", which is not down");
        }
    }
    if (firstOutOfOrder) {
        if (bytes > kMaxSortedBytes)
            return refuse(firstOutOfOrder, "comes before a frame of an earlier line; a script over 1 MiB "
                                           "must list its lines in frame order");
        std::string text;
        rewind();
        // Nothing moves m_bufPos in this loop, so the chunks pile up in m_buf until it holds the
        // whole script.
        while (fill()) {
        }
        text.swap(m_buf);
        rewind();
        std::vector<ScriptError> errors;
        m_sorted = InputScript::parse(text, &errors);
        if (!errors.empty()) return refuse(errors.front().line, errors.front().message);
        // The sorted events replace the source, which is not read again.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        m_text.clear();
        m_mode = Mode::Sorted;
        return true;
    }
    rewind();
    m_mode = Mode::Stream;
    m_broken = false;
    return true;
}

void InputScriptFile::eventsAt(int64_t frame, std::vector<ScriptedEvent>& out) {
    out.clear();
    if (m_mode == Mode::Sorted) {
        for (const ScriptedEvent& e : m_sorted.at(frame)) out.push_back(e);
        return;
    }
    if (m_mode != Mode::Stream || m_broken) return;
    for (;;) {
        if (m_hasPending) {
            // An event of a later frame waits here. With frames 3, 3, 8, asking for 3 gives two
            // events and holds the third; asking for 5 gives none and reads nothing; asking for 8
            // delivers it, while asking for 10 would drop it.
            if (m_pending.frame > frame) return;
            if (m_pending.frame == frame) out.push_back(std::move(m_pending));
            m_hasPending = false;
        }
        std::string line;
        bool tooLong = false;
        if (!nextLine(line, tooLong)) return;
        bool blank = false;
        std::string why = tooLong ? "too long" : InputScript::parseLine(line, m_pending, blank);
        if (!why.empty()) {
            // Checked when opened, so the file was changed since: play no more of it.
            logError("input script " + m_name + " changed while it was played; line " + std::to_string(m_lineNo) +
                     ": " + why + "; no more scripted input");
            // Stays set until another script passes check. Events already put in out for this
            // frame are still delivered.
            m_broken = true;
            return;
        }
        m_hasPending = !blank;
    }
}

}  // namespace bc

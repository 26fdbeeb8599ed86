/*
 * Turns a plain-text script into a list of input events and back again. Reading cuts the text into
 * lines, strips comments, splits each line into tokens and checks them against the event table and
 * InputNames, then sorts the accepted events by frame. Writing goes the other way, one line per
 * event, with the arguments in the order the reader expects. Both directions share one name table,
 * and both the binary searches and the insertion depend on m_events staying sorted by frame.
 */
#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <unordered_set>

#include "platform/input/InputNames.hpp"

namespace bc {

namespace {

struct EventName {
    const char* name;
    InputEventType type;
};
// Read in both directions: parseTokens looks up the type by name, nameOf the name by type. A new
// event type needs a row here as well as cases in the switches of parseTokens and formatLine.
constexpr EventName kNames[] = {
    {"key_down", InputEventType::KeyDown},     {"key_up", InputEventType::KeyUp},
    {"mouse_down", InputEventType::MouseDown}, {"mouse_up", InputEventType::MouseUp},
    {"mouse_move", InputEventType::MouseMove}, {"touch_down", InputEventType::TouchDown},
    {"touch_move", InputEventType::TouchMove}, {"touch_up", InputEventType::TouchUp},
    {"pad_down", InputEventType::PadDown},     {"pad_up", InputEventType::PadUp},
    {"pad_axis", InputEventType::PadAxis},
};

const char* nameOf(InputEventType t) {
    for (auto& n : kNames)
        if (n.type == t) return n.name;
    // Reached only by a type without a row in kNames; the reader would reject this name as an
    // unknown event.
    return "?";
}

// The results are views into the caller's line, so that text must outlive them. Counting '\r' as a
// separator lets files with CRLF line ends parse like any other.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // After trailing spaces start equals i at the end of the line, and no empty token may be
        // added, since parseTokens counts tokens.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole token must be a number: "12x" stops before the x and fails, and a value too large for
// int64_t fails through ec. A leading '+' is refused by from_chars. v may have been changed even
// when the result is false.
bool toInt(std::string_view s, int64_t& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Decimal only, as the recorder writes it: an optional '-', digits, a point, an exponent. The
// NDK's libc++ has no from_chars for floats; a stream in the classic locale rounds exactly as well
// and never reads a ',' for a point, whatever locale the player's system has.
bool toFloat(std::string_view s, float& v) {
    if (s.empty() || !(s[0] == '-' || s[0] == '.' || (s[0] >= '0' && s[0] <= '9'))) return false;
    // This filter keeps out hex digits and words such as "inf" or "nan"; malformed mixes such as
    // "1-2" pass it and are caught by the end-of-input test below.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    float parsed = 0;
    in >> parsed;
    // fail() has to be asked first, because peek() on a stream already at its end sets the fail
    // bit itself. For "1.5.2" the stream stops after 1.5, peek() sees the second point and the
    // token is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(parsed)) return false;
    v = parsed;
    return true;
}

// Changes ASCII letters only, so the UTF-8 bytes of a key named by a non-ASCII character pass
// through untouched.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string number(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// Parses one line without its comment; returns an error message, or empty on success.
std::string parseTokens(const std::vector<std::string_view>& t, ScriptedEvent& out) {
    if (t.size() < 2) return "expected FRAME EVENT ARGS";
    if (!toInt(t[0], out.frame) || out.frame < 0)
        return "frame must be a whole number >= 0, got \"" + std::string(t[0]) + "\"";
    const EventName* en = nullptr;
    for (auto& n : kNames)
        if (t[1] == n.name) en = &n;
    if (!en) return "unknown event \"" + std::string(t[1]) + "\"";
    InputEvent& e = out.event;
    // Clears whatever out held, so fields the line does not mention keep their defaults and
    // compare equal to a freshly built event.
    e = InputEvent{};
    e.type = en->type;
    size_t want = 0;
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        case InputEventType::PadDown:
        case InputEventType::PadUp:
        case InputEventType::TouchUp:
            want = 1;
            break;
        case InputEventType::MouseMove:
        case InputEventType::PadAxis:
            want = 2;
            break;
        // Mouse buttons and finger downs or moves: a button or finger id, then x and y. A new
        // event type without its own case would also land here.
        default:
            want = 3;
            break;
    }
    // The exact count makes the fixed indexes below valid: "12 touch_down 3 0.1 0.9" has 5 tokens,
    // 2 + 3, so position(3) may read t[3] and t[4].
    if (t.size() != 2 + want)
        return std::string(en->name) + " takes " + std::to_string(want) + " argument" +
               (want == 1 ? "" : "s");
    // Reads x from token i and y from the one after it into the event; both screen edges, 0 and 1,
    // are accepted.
    auto position = [&](size_t i) -> std::string {
        if (!toFloat(t[i], e.x) || !toFloat(t[i + 1], e.y)) return "position must be two numbers";
        if (e.x < 0 || e.x > 1 || e.y < 0 || e.y > 1)
            return "position " + std::string(t[i]) + " " + std::string(t[i + 1]) +
                   " is off the screen (fractions 0..1)";
        return {};
    };
    int64_t n = 0;
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            e.name = lower(t[2]);
            if (!InputNames::isKey(e.name)) return "unknown key \"" + std::string(t[2]) + "\"";
            return {};
        case InputEventType::PadDown:
        case InputEventType::PadUp:
            e.name = lower(t[2]);
            if (!InputNames::isPadButton(e.name))
                return "unknown controller button \"" + std::string(t[2]) + "\"";
            return {};
        case InputEventType::PadAxis:
            e.name = lower(t[2]);
            if (!InputNames::isPadAxis(e.name))
                return "unknown controller axis \"" + std::string(t[2]) + "\"";
            if (!toFloat(t[3], e.value) || e.value < -1 || e.value > 1)
                return "axis value must be a number in -1..1";
            return {};
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            // The range matches the five entries of Input's m_mouse array.
            if (!toInt(t[2], n) || n < 0 || n > 4) return "mouse button must be 0..4";
            e.button = int(n);
            return position(3);
        case InputEventType::MouseMove:
            return position(2);
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
            if (!toInt(t[2], e.id)) return "finger id must be a whole number";
            return position(3);
        case InputEventType::TouchUp:
            if (!toInt(t[2], e.id)) return "finger id must be a whole number";
            return {};
    }
    return "unknown event";
}

}  // namespace

std::string InputScript::parseLine(std::string_view line, ScriptedEvent& out, bool& blank) {
    // The cut comes before splitting, so a '#' ends the line even in the middle of a token.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto t = tokens(line);
    blank = t.empty();
    return blank ? std::string() : parseTokens(t, out);
}

// Errors are appended to the caller's list, which is not cleared first. A bad line does not stop
// the reading of those after it.
InputScript InputScript::parse(std::string_view text, std::vector<ScriptError>* errors) {
    struct Line {
        ScriptedEvent event;
        // Kept beside the event because sorting by frame loses the place in the file, which the
        // finger check still has to report.
        int number;
    };
    std::vector<Line> lines;
    int lineNo = 0;
    size_t pos = 0;
    // With <= a text ending in a newline gets one last empty line, which counts as blank; pos then
    // passes size() and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        ScriptedEvent ev;
        bool blank = false;
        std::string err = parseLine(line, ev, blank);
        if (!err.empty()) {
            if (errors) errors->push_back({lineNo, err});
            continue;
        }
        if (!blank) lines.push_back({std::move(ev), lineNo});
    }
    // Sorted once: lines out of frame order are allowed and keep their file order within a frame.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.event.frame < b.event.frame; });
    // A release needs its finger down; a second down of a held finger moves it.
    std::unordered_set<int64_t> down;
    std::vector<ScriptError> order;
    // Walks in frame order, not file order, so a touch_up written above its touch_down is fine if
    // its frame is later. With finger 3 down at 10 and up at 14 and 15, the second erase finds
    // nothing and is reported.
    for (const Line& l : lines) {
        const InputEvent& e = l.event.event;
        if (e.type == InputEventType::TouchDown) {
            down.insert(e.id);
        } else if (e.type == InputEventType::TouchUp && !down.erase(e.id)) {
            order.push_back({l.number, "touch_up of finger " + std::to_string(e.id) + ", which is not down"});
        }
    }
    if (errors && !order.empty()) {
        errors->insert(errors->end(), order.begin(), order.end());
        // The finger errors were found in frame order after the others, so the list is sorted
        // again to read from top to bottom of the file.
        std::stable_sort(errors->begin(), errors->end(),
                         [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    }
    InputScript s;
    s.m_events.reserve(lines.size());
    for (Line& l : lines) s.m_events.push_back(std::move(l.event));
    return s;
}

// Must mirror the argument order and count of parseTokens, or a recording would not read back.
std::string InputScript::formatLine(const ScriptedEvent& s) {
    const InputEvent& e = s.event;
    std::string out = std::to_string(s.frame) + " " + nameOf(e.type);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        case InputEventType::PadDown:
        case InputEventType::PadUp:
            out += " " + e.name;
            break;
        case InputEventType::PadAxis:
            out += " " + e.name + " " + number(e.value);
            break;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            out += " " + std::to_string(e.button) + " " + number(e.x) + " " + number(e.y);
            break;
        case InputEventType::MouseMove:
            out += " " + number(e.x) + " " + number(e.y);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
            out += " " + std::to_string(e.id) + " " + number(e.x) + " " + number(e.y);
            break;
        case InputEventType::TouchUp:
            out += " " + std::to_string(e.id);
            break;
    }
    return out;
}

std::string InputScript::toText() const {
    std::string out;
    for (auto& e : m_events) out += formatLine(e) + "\n";
    return out;
}

// upper_bound gives the place after equal frames: adding frame 5 to 3, 5, 5, 8 inserts before the
// 8.
void InputScript::add(int64_t frame, InputEvent e) {
    // Usually appended in order; a line out of order goes after the others of its frame.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), frame,
                               [](int64_t f, const ScriptedEvent& s) { return f < s.frame; });
    m_events.insert(it, ScriptedEvent{frame, std::move(e)});
}

// Frame 5 in 3, 5, 5, 8 gives the two middle events; a frame without events gives an empty span.
// The span points into m_events, so a later add may invalidate it.
std::span<const ScriptedEvent> InputScript::at(int64_t frame) const {
    auto lo = std::lower_bound(m_events.begin(), m_events.end(), frame,
                               [](const ScriptedEvent& s, int64_t f) { return s.frame < f; });
    auto hi = std::upper_bound(lo, m_events.end(), frame,
                               [](int64_t f, const ScriptedEvent& s) { return f < s.frame; });
    return {lo, hi};
}

}  // namespace bc

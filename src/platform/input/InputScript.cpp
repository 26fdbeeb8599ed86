#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.hpp"

namespace bc {

namespace {

struct EventName {
    const char* name;
    InputEventType type;
};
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
    return "?";
}

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool toInt(std::string_view s, int64_t& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toFloat(std::string_view s, float& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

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
std::string parseLine(const std::vector<std::string_view>& t, ScriptedEvent& out) {
    if (t.size() < 2) return "expected FRAME EVENT ARGS";
    if (!toInt(t[0], out.frame) || out.frame < 0)
        return "frame must be a whole number >= 0, got \"" + std::string(t[0]) + "\"";
    const EventName* en = nullptr;
    for (auto& n : kNames)
        if (t[1] == n.name) en = &n;
    if (!en) return "unknown event \"" + std::string(t[1]) + "\"";
    InputEvent& e = out.event;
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
        default:
            want = 3;
            break;
    }
    if (t.size() != 2 + want)
        return std::string(en->name) + " takes " + std::to_string(want) + " argument" +
               (want == 1 ? "" : "s");
    auto position = [&](size_t i) -> std::string {
        if (!toFloat(t[i], e.x) || !toFloat(t[i + 1], e.y)) return "position must be two numbers";
        e.x = std::clamp(e.x, 0.f, 1.f);
        e.y = std::clamp(e.y, 0.f, 1.f);
        return {};
    };
    int64_t n = 0;
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        case InputEventType::PadDown:
        case InputEventType::PadUp:
            e.name = lower(t[2]);
            return {};
        case InputEventType::PadAxis:
            e.name = lower(t[2]);
            if (!toFloat(t[3], e.value)) return "axis value must be a number";
            e.value = std::clamp(e.value, -1.f, 1.f);
            return {};
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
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

InputScript InputScript::parse(std::string_view text, std::vector<ScriptError>* errors) {
    InputScript s;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto t = tokens(line);
        if (t.empty()) continue;
        ScriptedEvent ev;
        std::string err = parseLine(t, ev);
        if (!err.empty()) {
            if (errors) errors->push_back({lineNo, err});
            continue;
        }
        s.add(ev.frame, std::move(ev.event));
    }
    return s;
}

bool InputScript::load(const std::string& path, InputScript& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        logError("input script " + path + ": cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<ScriptError> errors;
    out = parse(ss.str(), &errors);
    for (auto& e : errors)
        logWarn("input script " + path + " line " + std::to_string(e.line) + ": " + e.message + " (skipped)");
    return true;
}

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

void InputScript::add(int64_t frame, InputEvent e) {
    // Usually appended in order; a line out of order goes after the others of its frame.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), frame,
                               [](int64_t f, const ScriptedEvent& s) { return f < s.frame; });
    m_events.insert(it, ScriptedEvent{frame, std::move(e)});
}

std::span<const ScriptedEvent> InputScript::at(int64_t frame) const {
    auto lo = std::lower_bound(m_events.begin(), m_events.end(), frame,
                               [](const ScriptedEvent& s, int64_t f) { return s.frame < f; });
    auto hi = std::upper_bound(lo, m_events.end(), frame,
                               [](int64_t f, const ScriptedEvent& s) { return f < s.frame; });
    return {lo, hi};
}

}  // namespace bc

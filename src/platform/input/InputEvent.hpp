#pragma once
#include <cstdint>
#include <string>

namespace bc {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    TouchDown,
    TouchMove,
    TouchUp,
    PadDown,  // game controller button, by SDL's controller button name ("a", "x", "dpleft")
    PadUp,
    PadAxis,  // game controller axis by SDL's name ("leftx"), value -1..1
};

// One input event of a frame. Positions are fractions of the screen (0..1, y down), so a recorded
// script replays the same at any window size.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    // Key: SDL key name in lower case with spaces as '_' ("a", "space", "left_shift");
    // pad events: the controller button or axis name.
    std::string name;
    int button = 0;  // mouse: 0 left, 1 right, 2 middle
    int64_t id = 0;  // touch finger id
    float x = 0, y = 0;
    float value = 0;  // pad axis

    static InputEvent keyDown(std::string key) { return {InputEventType::KeyDown, std::move(key)}; }
    static InputEvent keyUp(std::string key) { return {InputEventType::KeyUp, std::move(key)}; }
    static InputEvent mouseDown(int b, float x, float y) {
        return {InputEventType::MouseDown, {}, b, 0, x, y};
    }
    static InputEvent mouseUp(int b, float x, float y) { return {InputEventType::MouseUp, {}, b, 0, x, y}; }
    static InputEvent mouseMove(float x, float y) { return {InputEventType::MouseMove, {}, 0, 0, x, y}; }
    static InputEvent touchDown(int64_t id, float x, float y) {
        return {InputEventType::TouchDown, {}, 0, id, x, y};
    }
    static InputEvent touchMove(int64_t id, float x, float y) {
        return {InputEventType::TouchMove, {}, 0, id, x, y};
    }
    static InputEvent touchUp(int64_t id) { return {InputEventType::TouchUp, {}, 0, id}; }
    static InputEvent padDown(std::string b) { return {InputEventType::PadDown, std::move(b)}; }
    static InputEvent padUp(std::string b) { return {InputEventType::PadUp, std::move(b)}; }
    static InputEvent padAxis(std::string axis, float v) {
        InputEvent e{InputEventType::PadAxis, std::move(axis)};
        e.value = v;
        return e;
    }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace bc

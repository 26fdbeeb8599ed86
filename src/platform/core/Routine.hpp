#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bc {

// What a suspended routine waits for. Checked once per frame in the routine stage, never in the
// frame the wait began: every wait lasts at least one frame.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    double elapsed = 0;
    uint64_t startFrame = 0;
    std::function<bool()> until;
};

// A timed routine: a C++20 coroutine body returning Routine, started with Component::startRoutine.
//   co_await WaitForSeconds{0.5f};   scaled seconds, no carry-over of the excess
//   co_await NextFrame{};            one frame
//   co_await WaitUntil{[&]{ ... }};  a condition checked once per frame
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_h) m_h.destroy();
    }
    Handle release() { return std::exchange(m_h, {}); }

  private:
    Handle m_h;
};

// The frame counter the waits compare against; set by the running World.
uint64_t routineFrameCounter();

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w = {};
        w.kind = RoutineWait::Kind::Seconds;
        w.seconds = seconds;
        w.startFrame = routineFrameCounter();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w = {};
        w.kind = RoutineWait::Kind::NextFrame;
        w.startFrame = routineFrameCounter();
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w = {};
        w.kind = RoutineWait::Kind::Until;
        w.until = condition;
        w.startFrame = routineFrameCounter();
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine; empty (id 0) when the start was refused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace bc

/*
 * Answers game code's time queries from the current world's TimeState, or from a static fallback
 * when no world is current.
 */
#include "platform/core/Time.hpp"

#include "platform/core/World.hpp"

namespace bc {
namespace {
TimeState& state() {
    static TimeState fallback;
    World* w = World::current();
    return w ? w->time() : fallback;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = state();
    // Inside a physics step this returns the fixed step, so shared movement code works in both
    // kinds of call.
    return t.inPhysicsStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float s) {
    // s != s is true for NaN alone; NaN and negative scales both become 0, a pause.
    state().timeScale = s < 0 || s != s ? 0.f : s;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
uint64_t Time::frameCount() {
    return state().frameCount;
}

}  // namespace bc

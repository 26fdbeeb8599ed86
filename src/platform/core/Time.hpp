#pragma once
#include <cstdint>

namespace bc {

// Frame timing of the running world. Frame time is the unscaled delta (capped at 1/3 s) times the
// time scale; a time scale of 0 pauses scaled time, physics steps and scaled waits.
struct TimeState {
    float timeScale = 1.f;
    float deltaTime = 1.f / 60.f;
    float unscaledDeltaTime = 1.f / 60.f;
    float fixedDeltaTime = 0.02f;
    double time = 0;
    double unscaledTime = 0;
    uint64_t frameCount = 0;
    double physicsAccumulator = 0;
    // True while the physics-step calls run: "the frame time" there is the fixed step.
    bool inPhysicsStep = false;
};

// Static view of the current world's time, for game code.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float s);
    static double time();
    static double unscaledTime();
    static uint64_t frameCount();
};

}  // namespace bc

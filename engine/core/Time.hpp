#pragma once
// The engine's clocks, as read by game code. The runtime writes them once per frame (and once per
// fixed step for the fixed delta); everything here is in seconds.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame delta: min(unscaled, maximum delta) x time scale. Inside a fixed step it reads the
    // fixed step instead.
    static float DeltaTime();
    // Real duration of the frame (never negative), not capped and not scaled.
    static float UnscaledDeltaTime();
    // Scale of the world clock; a change applies from the next frame on.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Cap on the unscaled delta before scaling (default 1/3 s).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Length of one physics step (default 0.02 s).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Sum of scaled frame deltas since the runtime started (scaled engine time).
    static double TimeSinceStart();
    // Sum of unscaled frame deltas since the runtime started.
    static double UnscaledTime();
    // Real time since the runtime started, from its wall clock (the frame clock in fixed-step runs).
    static double RealtimeSinceStartup();
    // Number of frames begun so far (the first frame is 1).
    static int64_t FrameCount();
    // True while a fixed step runs: its pending starts, FixedUpdate calls, the physics step and
    // the routines resumed after it.
    static bool InFixedStep();
    // Scaled time at the start of the current fixed step.
    static double FixedTime();

    // Written by the runtime only.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        float fixedDeltaTime = 0.02f;
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        double fixedTime = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Mutable();
};

}  // namespace engine

#pragma once
// The engine's clocks, as read by game code. The runtime writes them once per frame (and once per
// fixed step for the fixed delta); everything here is in seconds. Settings and frame deltas that
// are not finite numbers are refused with a warning and change nothing, so one bad value never
// turns the clocks into NaN for good.
#include <cstdint>
#include <memory>

namespace engine {

class WallClock;

class Time {
public:
    // Scaled frame delta: min(unscaled, maximum delta) x time scale. Inside a fixed step it reads the
    // fixed step instead.
    static float DeltaTime();
    // Real duration of the frame (never negative), not capped and not scaled.
    static float UnscaledDeltaTime();
    // Scale of the world clock; a change applies from the next frame on. A negative scale reads
    // 0; NaN or infinity is refused (warning, the scale unchanged).
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Cap on the unscaled delta before scaling (default 1/3 s). Zero, negative, NaN or infinite
    // values are refused (warning, the cap unchanged).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Length of one physics step (default 0.02 s); refused like the cap.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Sum of scaled frame deltas since the runtime started (scaled engine time).
    static double TimeSinceStart();
    // Sum of unscaled frame deltas since the runtime started.
    static double UnscaledTime();
    // Real time since the runtime started, read from the wall clock at the start of each frame.
    static double RealtimeSinceStartup();
    // Installs the wall clock (WallClock.hpp): process-wide, kept across runtimes and restarted by
    // each new one. Null installs a FrameClock, the default.
    static void SetWallClock(std::shared_ptr<WallClock> clock);
    // Number of frames begun so far (the first frame is 1).
    static int64_t FrameCount();
    // True while a fixed step runs: its pending starts, FixedUpdate calls, the physics step and
    // the routines resumed after it.
    static bool InFixedStep();
    // Scaled time at the start of the current fixed step.
    static double FixedTime();

    // Written by the runtime only. Reset: every clock back to its start value (State{}) and the
    // wall clock restarted, for a new runtime.
    static void Reset();
    // Step 1 of the frame: unscaled delta = max(unscaledDelta, 0) (NaN or infinity counts as 0,
    // with a warning); scaled delta = min(unscaled, cap) x scale; the sums, real time from the wall
    // clock and the frame count advance.
    static void BeginFrame(float unscaledDelta);
    struct State {
        float deltaTime = 0;                   // scaled delta of the frame, seconds
        float unscaledDeltaTime = 0;           // real delta of the frame, seconds
        float timeScale = 1;                   // scale of the world clock (0 = paused)
        float maximumDeltaTime = 1.0f / 3.0f;  // cap on the unscaled delta before scaling, seconds
        float fixedDeltaTime = 0.02f;          // physics step, seconds
        double time = 0;                       // scaled time since the runtime started, seconds
        double unscaledTime = 0;               // unscaled time since the runtime started, seconds
        double realtime = 0;                   // wall-clock time since the runtime started, seconds
        double fixedTime = 0;                  // scaled time at the start of the fixed step, seconds
        int64_t frameCount = 0;                // frames begun
        bool inFixedStep = false;              // a fixed step is running
    };
    static State& Mutable();
};

}  // namespace engine

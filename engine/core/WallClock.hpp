#pragma once
// WallClock: where the runtime's real time (Time::RealtimeSinceStartup) comes from. The runtime
// asks the installed clock once at the start of every frame. FrameClock, the default in tests and
// headless runs, counts the frames' unscaled deltas, so real time is a function of the frames run;
// SystemClock reads the machine's monotonic clock, for runs that keep pace with real time. Tests
// that need real time to differ from the frames install their own subclass.
#include <chrono>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Starts counting from 0 again (a new runtime starts).
    virtual void Restart() = 0;
    // Real seconds since the last Restart, read at the start of a frame whose unscaled delta is
    // unscaledDelta seconds (never negative, always finite). Never less than the last reading.
    virtual double Tick(double unscaledDelta) = 0;
};

// Real time as the sum of the frames' unscaled deltas.
class FrameClock : public WallClock {
public:
    void Restart() override { mSeconds = 0; }
    double Tick(double unscaledDelta) override { return mSeconds += unscaledDelta; }

private:
    double mSeconds = 0;  // unscaled seconds counted since the last restart
};

// Real time from the machine's monotonic clock.
class SystemClock : public WallClock {
public:
    SystemClock() { Restart(); }
    void Restart() override { mStart = std::chrono::steady_clock::now(); }
    double Tick(double) override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }

private:
    std::chrono::steady_clock::time_point mStart;  // machine time of the last restart
};

}  // namespace engine

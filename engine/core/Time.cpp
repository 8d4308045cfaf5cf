/*
 * Holds the process-wide clock state and advances it once per frame in BeginFrame. Setters
 * validate a value before storing it, and the getters read the stored state. The wall clock is
 * kept outside that state, so Reset restarts it but does not replace it.
 */
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/WallClock.hpp"

namespace engine {

namespace {
Time::State gState;
std::shared_ptr<WallClock> gWallClock = std::make_shared<FrameClock>();

// A setting must be a finite number; anything else is refused with a warning naming the setter.
bool Finite(float value, const char* setter) {
    if (std::isfinite(value)) return true;
    Log::Warning(std::string("Time::") + setter + ": " + std::to_string(value) +
                 " is not a finite number; the value stays as it was");
    return false;
}

// A length of time must also be above 0.
bool PositiveSeconds(float seconds, const char* setter) {
    // Checked first, so NaN and infinity get only the not-finite warning.
    if (!Finite(seconds, setter)) return false;
    if (seconds > 0) return true;
    Log::Warning(std::string("Time::") + setter + ": " + std::to_string(seconds) +
                 " s is not above 0; the value stays as it was");
    return false;
}
}  // namespace

Time::State& Time::Mutable() {
    return gState;
}

void Time::Reset() {
    // Settings return to their defaults too: time scale, delta cap and fixed step.
    gState = State{};
    gWallClock->Restart();
}

void Time::BeginFrame(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta)) {
        Log::Warning("Time: frame delta " + std::to_string(unscaledDelta) +
                     " is not a finite number; the frame counts as 0 s");
        unscaledDelta = 0;
    }
    State& t = gState;
    const float dt = unscaledDelta > 0 ? unscaledDelta : 0;
    t.unscaledDeltaTime = dt;
    // The cap applies before the scale: with the default cap, 0.5 s at scale 2 gives about 0.667
    // s, while unscaledTime still grows by 0.5.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    // The max keeps real time from running backwards, for instance after a new clock with a lower
    // reading is installed.
    t.realtime = std::max(t.realtime, gWallClock->Tick(dt));
    ++t.frameCount;
}

void Time::SetWallClock(std::shared_ptr<WallClock> clock) {
    // Never left null, since Reset and BeginFrame use the clock unchecked.
    gWallClock = clock ? std::move(clock) : std::make_shared<FrameClock>();
}

float Time::DeltaTime() {
    return gState.inFixedStep ? gState.fixedDeltaTime : gState.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return gState.unscaledDeltaTime;
}
float Time::TimeScale() {
    return gState.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Stores only the scale; the current frame's deltaTime was already computed in BeginFrame.
    if (Finite(scale, "SetTimeScale")) gState.timeScale = scale < 0 ? 0 : scale;
}
float Time::MaximumDeltaTime() {
    return gState.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (PositiveSeconds(seconds, "SetMaximumDeltaTime")) gState.maximumDeltaTime = seconds;
}
float Time::FixedDeltaTime() {
    return gState.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // DeltaTime reads this field directly during a fixed step, so a change made there shows at
    // once.
    if (PositiveSeconds(seconds, "SetFixedDeltaTime")) gState.fixedDeltaTime = seconds;
}
double Time::TimeSinceStart() {
    return gState.time;
}
double Time::UnscaledTime() {
    return gState.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return gState.realtime;
}
int64_t Time::FrameCount() {
    return gState.frameCount;
}
bool Time::InFixedStep() {
    return gState.inFixedStep;
}
double Time::FixedTime() {
    // BeginFrame does not advance this value; it is written through Mutable.
    return gState.fixedTime;
}

}  // namespace engine

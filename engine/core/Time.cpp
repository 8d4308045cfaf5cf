#include "engine/core/Time.hpp"

namespace engine {

namespace {
Time::State gState;
}

Time::State& Time::Mutable() {
    return gState;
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
    gState.timeScale = scale < 0 ? 0 : scale;
}
float Time::MaximumDeltaTime() {
    return gState.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    gState.maximumDeltaTime = seconds;
}
float Time::FixedDeltaTime() {
    return gState.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) gState.fixedDeltaTime = seconds;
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
    return gState.fixedTime;
}

}  // namespace engine

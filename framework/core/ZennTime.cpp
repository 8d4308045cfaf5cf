#include "framework/core/ZennTime.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/TweenClock.hpp"

float ZennTime::deltaGameTime = 0;
float ZennTime::deltaUiTime = 0;
float ZennTime::timeScaleGame = 0;
float ZennTime::timeScaleUi = 0;
float ZennTime::elapsedGameTime = 0;
float ZennTime::elapsedUiTime = 0;

namespace {
// The instance that runs the clocks. A second live instance stays idle, so the clocks are never
// stepped twice in a frame and a paused scale is never reset by a clock created later. The weak
// handle reads as none once the running instance is gone.
engine::Ref<ZennTime> gRunningClock;

// The last finite value of each scale, put back when a NaN or infinite one is written.
float gLastScaleGame = 1;
float gLastScaleUi = 1;

// A scale that is not a finite number is refused: logged, and the last finite one kept (it would
// make the clock's elapsed time NaN for good).
void KeepFinite(float& scale, float& last, const char* name) {
    if (std::isfinite(scale)) {
        last = scale;
        return;
    }
    engine::Log::Warning(std::string("ZennTime: ") + name + " " + std::to_string(scale) +
                         " is not a finite number; it stays " + std::to_string(last));
    scale = last;
}

std::string ObjectName(const engine::Component* c) {
    return c->GetGameObject() ? c->GetGameObject()->GetName() : std::string("?");
}
}  // namespace

bool ZennTime::RunsClocks() const {
    return gRunningClock.Get() == this;
}

bool ZennTime::WorldPaused() {
    // A running clock writes its game scale into the engine every frame, so the engine's scale
    // follows it within a frame: the game scale decides. Without one, the engine's scale does.
    if (gRunningClock) return timeScaleGame <= 0;
    return engine::Time::TimeScale() <= 0;
}

void ZennTime::Awake() {
    if (ZennTime* running = gRunningClock.Get(); running && running != this) {
        engine::Log::Warning("ZennTime on '" + ObjectName(this) + "' stays idle: '" + ObjectName(running) +
                             "' already runs the clocks");
        return;
    }
    gRunningClock.Reset(this);
    ResetClocks();
}

void ZennTime::Update() {
    if (!RunsClocks()) {
        if (gRunningClock) return;  // another instance runs them
        // The running instance is gone: this one carries on with the clocks as they stand (no
        // reset; a reset happens only when a clock is created).
        gRunningClock.Reset(this);
    }
    StepClocks();
}

void ZennTime::OnDisable() {
    // Deactivated or disabled: it stops stepping, so another active clock takes over at its next
    // Update (a clock whose Update already ran this frame takes over in the next one).
    if (RunsClocks()) gRunningClock.Reset();
}

void ZennTime::OnDestroy() {
    if (RunsClocks()) gRunningClock.Reset();
}

void ZennTime::ResetClocks() {
    deltaGameTime = 0;
    deltaUiTime = 0;
    timeScaleGame = 1;
    timeScaleUi = 1;
    gLastScaleGame = 1;
    gLastScaleUi = 1;
    elapsedGameTime = 0;
    elapsedUiTime = 0;
}

void ZennTime::StepClocks() const {
    if (mUseOverrides) {
        timeScaleGame = mDbgTimeScaleGame;
        timeScaleUi = mDbgTimeScaleUi;
    }
    KeepFinite(timeScaleGame, gLastScaleGame, "timeScaleGame");
    KeepFinite(timeScaleUi, gLastScaleUi, "timeScaleUi");
    float dt = engine::Time::UnscaledDeltaTime();  // real seconds of this frame
    if (dt < 0) dt = 0;
    deltaGameTime = timeScaleGame * dt;
    deltaUiTime = timeScaleUi * dt;
    // Upper cap only: a negative scale gives a negative delta.
    if (!(deltaGameTime < engine::Time::MaximumDeltaTime())) deltaGameTime = engine::Time::MaximumDeltaTime();
    if (!(deltaUiTime < engine::Time::MaximumDeltaTime())) deltaUiTime = engine::Time::MaximumDeltaTime();
    elapsedGameTime += deltaGameTime;
    elapsedUiTime += deltaUiTime;
    TweenClock::SetTimeScale(timeScaleUi);
    // The engine applies its scale from the next frame on (and clamps a negative one to 0).
    engine::Time::SetTimeScale(timeScaleGame);
}

ENGINE_REGISTER_COMPONENT(ZennTime) {
    type.ENGINE_FIELD(mUseOverrides).ENGINE_FIELD(mDbgTimeScaleGame).ENGINE_FIELD(mDbgTimeScaleUi);
}

#pragma once
// BarrageBaloon: a tethered balloon that wobbles with the drift of FloatingDrift and, once
// destroyed, crashes: it pitches over toward mPitchCrash, rolls at a random rate, sinks along the
// world's vertical and removes its object after mCrashDuration seconds. Everything runs on the
// game clock. Destroy() starts the crash; it listens to its TargetBase's kill when one is linked,
// and mission scripts call it directly on ships and balloons they want to see go down.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "flight/movers/FloatingDrift.hpp"
#include "framework/core/FloatRange.hpp"

class TargetBase;

class BarrageBaloon : public engine::Component, public FloatingDrift {
public:
    engine::Ref<TargetBase> mTargetBase;  // its kill starts the crash (none: only direct calls)
    bool mCrashing = false;               // crashing instead of drifting
    float mPitchCrash = 100;              // pitch eased toward while crashing, degrees
    FloatRange mCrashRollRate;            // range of the roll rate while crashing, degrees/s
    float mSinkRate = 5;                  // fall speed while crashing, m/s (world down)
    float mCrashDuration = 10;            // seconds from the start of the crash to the removal
    float mCrashTimer = 0;                // seconds left of the crash
    float mCrashRollRateCur = 0;          // roll rate of this crash, degrees/s

    // Starts (or restarts) the crash: full crash time, a new roll rate.
    void Destroy();
    // Returns 0: ground elevation is not used by balloons.
    float CalcGroundElv() const { return 0; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

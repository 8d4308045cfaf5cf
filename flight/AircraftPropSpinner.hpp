#pragma once
// AircraftPropSpinner: turns an aircraft's propeller. Its idle spin (mMinSpinRate) eases toward a
// target that AircraftBase::EngineOn switches between 50 (engine on) and 0 (off). The spinning of
// the propeller model and the blur discs are added with the aircraft visuals.
#include "engine/core/Component.hpp"

class AircraftPropSpinner : public engine::Component {
public:
    float mMinSpinRate = 50;       // current idle spin, rpm-like units, eased toward the target
    float mMinSpinRateTarget = 0;  // idle spin target, rpm-like units; 0 until EngineOn
    float mMinSpinRateVel = 0;     // easing state of mMinSpinRate, units per second

    // Target and current at once (the propeller jumps to the new idle speed).
    void SetMinSpinRate(float target) {
        mMinSpinRateTarget = target;
        mMinSpinRate = target;
    }
    // Target only (the idle speed eases toward it).
    void SetTargetMinSpinRate(float target) { mMinSpinRateTarget = target; }
    float GetMinSpinRate() const { return mMinSpinRate; }
};

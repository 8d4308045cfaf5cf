#pragma once
// Searchlight: sweeps its light base up and down about the base's local x axis, a sine of the
// elapsed game time (ZennTime), around the base's local rotation at start. Without a light base
// it does nothing.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class Searchlight : public engine::Component {
public:
    engine::Ref<engine::Transform> mLightBase;  // the part that sweeps
    engine::Ref<engine::Transform> mLightCone;  // the beam (kept for content; not moved)
    float mSweepArc = 45;                       // full sweep, degrees (±half about the rest pitch)
    float mSweepFreq = 1;                       // sweeps per second of game time, Hz
    float mSweepOffset = 0;                     // phase of the sweep, cycles 0..1
    bool mRandomizeSweep = true;                // draw a random phase at start
    engine::Vector3 mInitialRot;                // the base's local Euler angles at start, degrees

    void Start() override;
    void Update() override;
};

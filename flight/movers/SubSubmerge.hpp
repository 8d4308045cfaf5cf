#pragma once
// SubSubmerge: a submarine's scripted dive. Once mInDive is set it runs ahead at a speed that
// falls from mCruiseRate to 0 over mStopTime seconds (counted after mDiveTime seconds of full
// speed) while it sinks along its own up axis down to mDepthTarget, on the game clock. Enabling
// the component clears mInDive; a scene or script sets it to start the dive.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class TargetBase;

class SubSubmerge : public engine::Component {
public:
    engine::Ref<TargetBase> mTargetBase;  // not used
    bool mInDive = false;                 // the dive runs
    float mDepthTarget = 0;               // world height it sinks to, metres
    float mStopTime = 0;                  // seconds over which the speed falls to 0
    float mDiveTime = 0;                  // seconds at full speed before it slows and sinks
    float mCruiseRate = 4;                // full forward speed, m/s
    float mSinkRate = -0.25f;             // speed along its own up axis while sinking, m/s
    float mTime2Dive = 4;                 // seconds left at full speed
    float mTime2Stop = 30;                // seconds left of the slowing

    // Moves the object forward in its own frame by mCruiseRate x dt (dt in seconds).
    void UpdateOnSurface(float dt);
    // Does nothing (kept for content bindings).
    void Destroy() {}

    void OnEnable() override;
    void Update() override;
};

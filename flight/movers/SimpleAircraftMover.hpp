#pragma once
// SimpleAircraftMover: flies its object straight ahead along its forward axis at a speed drawn
// from mSpeed when it starts, on the game clock. TriggerCrash() sets it crashing: each frame the
// rotation is put back on the rotation it had when the crash began and rolled by dt x
// mCrashRollRate about its forward axis, and it keeps flying at the same speed (one move per frame).
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/core/FloatRange.hpp"

class SimpleAircraftMover : public engine::Component {
public:
    // How it was meant to steer (kept for content; it always flies straight).
    enum class MOVEMODE : int32_t {
        STRAIGHT = 0,     // straight ahead
        SEEK_OBJECT = 1,  // toward mTarget
    };

    MOVEMODE mMoveMode = MOVEMODE::STRAIGHT;                           // not used
    FloatRange mSpeed;                                                 // range of the flying speed, m/s
    engine::Ref<engine::Transform> mTarget;                            // not used
    float mYawDrift = 0;                                               // not used, degrees
    float mPitchDrift = 0;                                             // not used, degrees
    float mRollDrift = 0;                                              // not used, degrees
    float mCrashRollRate = 0;                                          // roll while crashing, degrees/s
    float mCurSpeed = 0;                                               // flying speed drawn at start, m/s
    engine::Vector3 mInitialDir;                                       // forward axis when created (not used)
    engine::Vector3 mVelocity;                                         // velocity of the last move, m/s
    bool mCrashing = false;                                            // crashing
    engine::Quaternion mCrashTarget = engine::Quaternion::identity();  // rotation eased toward in a crash
    engine::Quaternion mCrashStart = engine::Quaternion::identity();   // rotation when the crash began

    // Starts the crash from the current rotation.
    void TriggerCrash();
    // Does nothing.
    void Enable() {}

    void Awake() override;
    void Start() override;
    void Update() override;
};

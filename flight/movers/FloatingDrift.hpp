#pragma once
// FloatingDrift: the slow random wobble of objects that float or hang in the air (ships at
// anchor, barrage balloons). Yaw, pitch and roll each ease toward a random target by critically
// damped smoothing; every few seconds new targets are drawn. The owner component derives from it
// (its fields are the owner's content fields) and applies DriftRotation() to its local rotation.
// The caller passes the frame's game-clock delta, so the drift stops while the world is paused.
#include "engine/math/Quaternion.hpp"

struct FloatingDrift {
    float mDriftRetargetMin = 0;    // shortest interval between new targets, seconds
    float mDriftRetargetMax = 0;    // longest interval between new targets, seconds
    float mYawDrift = 0;            // full span of the yaw target, degrees
    float mPitchDrift = 0;          // full span of the pitch target, degrees
    float mRollDrift = 0;           // full span of the roll target, degrees
    float mDriftRetargetTimer = 0;  // time to the next retarget, seconds
    float mDriftRetargetTime = 0;   // smoothing time toward the targets, seconds
    float mYawCur = 0;              // current yaw offset, degrees
    float mYawTarget = 0;           // yaw offset eased toward, degrees
    float mYawVel = 0;              // smoothing velocity of the yaw, degrees/s
    float mPitchCur = 0;            // current pitch offset (positive nose down), degrees
    float mPitchTarget = 0;         // pitch offset eased toward, degrees
    float mPitchVel = 0;            // smoothing velocity of the pitch, degrees/s
    float mRollCur = 0;             // current roll offset, degrees
    float mRollTarget = 0;          // roll offset eased toward, degrees
    float mRollVel = 0;             // smoothing velocity of the roll, degrees/s
    engine::Quaternion mInitialRot = engine::Quaternion::identity();  // rest local rotation

    // Zeroes the current, target and velocity of the three angles.
    void ZeroDrift();
    // Eases the three angles toward their targets over dt seconds, then counts the retarget timer
    // down and, once it runs out, draws the next interval and new targets (yaw, roll, pitch).
    void StepDrift(float dt);
    // The rest rotation with the drift applied in the rest frame.
    engine::Quaternion DriftRotation() const;
};

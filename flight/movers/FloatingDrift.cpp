/*
 * Keeps the state of the wobble and advances it in StepDrift, while DriftRotation only reads it
 * and can be called at any time.
 */
#include "flight/movers/FloatingDrift.hpp"

#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "framework/core/FloatRange.hpp"

void FloatingDrift::ZeroDrift() {
    mYawCur = mYawTarget = mYawVel = 0;
    mPitchCur = mPitchTarget = mPitchVel = 0;
    mRollCur = mRollTarget = mRollVel = 0;
}

void FloatingDrift::StepDrift(float dt) {
    using engine::Mathf;
    mPitchCur = Mathf::SmoothDamp(mPitchCur, mPitchTarget, mPitchVel, mDriftRetargetTime, dt);
    mYawCur = Mathf::SmoothDamp(mYawCur, mYawTarget, mYawVel, mDriftRetargetTime, dt);
    mRollCur = Mathf::SmoothDamp(mRollCur, mRollTarget, mRollVel, mDriftRetargetTime, dt);

    mDriftRetargetTimer -= dt;
    // The timer starts at 0, so the first step already draws targets.
    if (mDriftRetargetTimer > 0) return;
    mDriftRetargetTimer = FloatRange(mDriftRetargetMin, mDriftRetargetMax).Random();
    // An interval of 5 s gives a smoothing time of 6 s, so a new target arrives before the angle
    // has settled on the old one.
    mDriftRetargetTime = 1.2f * mDriftRetargetTimer;
    // Drawn in this order so a seeded run repeats exactly.
    mYawTarget = (engine::Random::Value() - 0.5f) * mYawDrift;
    // A draw of 0.9 with a span of 10 gives 4 degrees.
    mRollTarget = (engine::Random::Value() - 0.5f) * mRollDrift;
    mPitchTarget = (engine::Random::Value() - 0.5f) * mPitchDrift;
}

engine::Quaternion FloatingDrift::DriftRotation() const {
    return mInitialRot * engine::Quaternion::Euler(mPitchCur, mYawCur, mRollCur);
}

/*
 * Keeps the spring's state between updates and leaves the integration to SpringStep::Step.
 */
#include "framework/core/FLTSPRING.hpp"

#include "framework/core/SpringStep.hpp"

void FLTSPRING::Reset(float v) {
    mTarget = v;
    mCurrent = v;
    // Leftover velocity would carry the next Update away from v.
    mVelocity = 0;
}

void FLTSPRING::Update(float elapsedSec) {
    SpringStep::Step(mCurrent, mVelocity, mTarget, mSmoothTime, elapsedSec);
}

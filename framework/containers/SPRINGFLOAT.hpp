#pragma once
// A DYNAMICFLOAT driven by the framework's critically damped spring step.
#include "framework/containers/DYNAMICFLOAT.hpp"
#include "framework/core/SpringStep.hpp"

namespace BromLib {

class SPRINGFLOAT : public DYNAMICFLOAT {
public:
    // Jumps to v and stops.
    void Reset(float v) override {
        DYNAMICFLOAT::Reset(v);
        mVelocity = 0;
    }
    void Update(float dt) override { SpringStep::Step(mCurrent, mVelocity, mTarget, mSmoothTime, dt); }

    void SetTime(float smoothTime) { mSmoothTime = smoothTime; }
    float GetSmoothTime() const { return mSmoothTime; }
    float GetVelocity() const { return mVelocity; }

protected:
    float mVelocity = 0;    // rate of change of the current value, units per second
    float mSmoothTime = 1;  // response time in seconds (values below 1e-4 act as 1e-4)
};

}  // namespace BromLib

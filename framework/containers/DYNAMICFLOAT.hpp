#pragma once
// A float that moves toward a target by some rule of its subclass, stepped by Update(dt).
#include <cmath>

namespace BromLib {

class DYNAMICFLOAT {
public:
    virtual ~DYNAMICFLOAT() = default;

    // Jumps to v: current and target both become v.
    virtual void Reset(float v) {
        mCurrent = v;
        mTarget = v;
    }
    // Advances the value by dt seconds.
    virtual void Update(float dt) = 0;

    void FadeIn() { mTarget = 1; }
    void FadeOut() { mTarget = 0; }
    void SetCurrent(float v) { mCurrent = v; }
    float GetCurrent() const { return mCurrent; }
    void SetTarget(float v) { mTarget = v; }
    float GetTarget() const { return mTarget; }
    // True when current is within 0.001 of the target.
    bool AtTarget() const { return std::fabs(mTarget - mCurrent) < 0.001f; }

protected:
    float mCurrent = 0;  // present value
    float mTarget = 0;   // value moved toward
};

}  // namespace BromLib

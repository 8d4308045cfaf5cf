#pragma once
// A critically damped float spring: users set mTarget (and mSmoothTime for another response time)
// and read mCurrent after each Update. Camera field of view and path-rider rotation use it.
class FLTSPRING {
public:
    FLTSPRING() = default;
    virtual ~FLTSPRING() = default;

    // Jumps to v and stops: target = current = v, velocity 0.
    virtual void Reset(float v);
    // Advances the spring by elapsedSec seconds of whichever clock the caller follows.
    virtual void Update(float elapsedSec);

    void SetTime(float smoothTime) { mSmoothTime = smoothTime; }
    float GetSmoothTime() const { return mSmoothTime; }
    float GetVelocity() const { return mVelocity; }

    float mSmoothTime = 1;  // response time in seconds (values below 1e-4 act as 1e-4)
    float mVelocity = 0;    // rate of change of mCurrent, units per second
    float mTarget = 0;      // value the spring moves toward
    float mCurrent = 0;     // present value
};

#pragma once
// CamBombFollower: follows a released bomb at a world-axis offset while following, then stays where
// it was and keeps watching the target point (frozen when the target is gone).
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamBombFollower : public CamBase {
public:
    engine::Vector3 mOffsetPos;      // camera offset from the target point, world axes, metres
    float mDelay = 0;                // seconds; read by GetDelay only
    float mFollowRadiusFactor = 10;  // not read
    float mOffsetAzimuth = 0;        // not read
    float mOffsetElevation = 15;     // not read
    float mSmoothTime = 0.1f;        // not read
    bool mFollowTarget = true;       // follow the target point, else hold the last position
    engine::Vector3 mTargetPos;      // last target point
    engine::Vector3 mLastPos;        // last camera position while following

    // mTarget = target and, when it exists and the rig follows, mTargetPos = its position.
    void SetTarget(engine::Transform* target) override;
    void FollowTarget(bool flag) { mFollowTarget = flag; }
    float GetDelay() const { return mDelay; }

    void LateUpdate() override;
};

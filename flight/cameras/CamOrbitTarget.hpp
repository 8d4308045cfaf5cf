#pragma once
// CamOrbitTarget: circles its target at a fixed radius and elevation, looking at it; the azimuth
// grows by mOrbitRate on the rig's clock (ZennTime::DeltaTime(mTimeMode)), so a UI-clock rig keeps
// orbiting while the world is paused.
#include "framework/camera/CamBase.hpp"

class CamOrbitTarget : public CamBase {
public:
    float mOrbitRate = 0;    // degrees per second
    float mInitAzimuth = 0;  // degrees from +X toward +Z, restored when started, enabled or reset
    float mElevation = 0;    // degrees from the up axis
    float mRadius = 0;       // metres from the target
    float mCurAzimuth = 0;   // degrees, current

    // mCurAzimuth = mInitAzimuth.
    void ResetRig() { mCurAzimuth = mInitAzimuth; }

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
};

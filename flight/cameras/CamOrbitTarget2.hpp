#pragma once
// CamOrbitTarget2: circles its target like CamOrbitTarget, but the orbit rate spins up from 0 by
// critically damped smoothing (0.5 s) each time the rig is enabled or reset.
#include "engine/math/Vector2.hpp"
#include "framework/camera/CamBase.hpp"

class CamOrbitTarget2 : public CamBase {
public:
    static constexpr float cRateSmoothTime = 0.5f;  // seconds for the orbit rate to spin up

    float mAzimuthInit = 0;           // degrees from +X toward +Z at enable or reset
    float mElevationInit = 0;         // degrees from the up axis at enable or reset
    float mRadiusInit = 0;            // metres at enable or reset
    engine::Vector2 mElevationRange;  // min/max degrees; not read
    engine::Vector2 mRadiusRange;     // min/max metres; not read
    float mOrbitRate = 0;             // degrees per second, the rate spun up to
    float mOrbitRateCur = 0;          // degrees per second, current
    float mOrbitRateVel = 0;          // smoothing state of the rate, degrees per second squared
    float mRadiusCur = 0;             // metres, current
    float mAzimuthCur = 0;            // degrees, current
    float mElevationCur = 0;          // degrees, current

    // Rate and its velocity 0; azimuth, elevation and radius from their initial values.
    void ResetRig();

    void OnEnable() override;
    void LateUpdate() override;
};

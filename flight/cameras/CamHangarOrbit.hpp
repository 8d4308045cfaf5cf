#pragma once
// CamHangarOrbit: the older hangar orbit. Same pose construction as CamPreviewOrbit around its
// target (no glide, no zoom easing: the move toward the target is mFollowRadiusFactor -
// mOffsetZoom). Its auto-orbit uses the game delta, or with mUseDeltaTime off the engine's real
// (unscaled) time since the previous step (the milliseconds part of the difference only, in
// seconds), so runs stay repeatable.
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamHangarOrbit : public CamBase {
public:
    bool mUseDeltaTime = true;      // game delta (true) or the engine's real time (false)
    float mOrbitRate = 0;           // degrees per second (content sets it)
    float mElevateRate = 0;         // not read
    float mTrackInRate = 0;         // not read
    float mOffViewTime = 2;         // seconds still after manual input
    float mLerpBackTime = 2;        // seconds of easing back into the auto-orbit
    float mAziInit = 0;             // not read
    float mElvInit = 45;            // not read
    float mRadInit = 10;            // not read
    float mElvMin = -15;            // degrees
    float mElvMax = 45;             // degrees
    float mRadMin = 5;              // radius factor limits
    float mRadMax = 20;             // radius factor limits
    engine::Vector3 mOrigPos;       // starting position (recorded once when enabled)
    bool mInitialized = false;      // mOrigPos was recorded
    float mOffViewTimer = 0;        // seconds left of the manual pause
    float mOffsetAzimuth = 0;       // degrees about world up
    float mOffsetElevation = 0;     // degrees about the camera's right axis
    float mOffsetZoom = 0;          // metres away from the target
    float mFollowRadiusFactor = 1;  // metres moved toward the target

    double mLastOrbitTime = 0;  // engine real time (Time::UnscaledTime) of the last real-time orbit step, s

    void ManualOrbit(float x);
    void ManualTilt(float y);
    void Zoom(float f);
    void SetOffsetZoom(float z) { mOffsetZoom = z; }

    void OnEnable() override;
    void LateUpdate() override;
};

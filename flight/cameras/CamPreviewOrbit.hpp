#pragma once
// CamPreviewOrbit: the hangar's aircraft preview. It orbits the target slowly on the game clock;
// manual orbit, tilt or zoom pauses the auto-orbit for mOffViewTime and eases it back in over
// mLerpBackTime; a new target glides in over mChangedTargetTime; a new zoom offset eases in over
// mOffsetZoomTime. The pose is always built from the starting pose: back to it, moved toward the
// seek point by (mFollowRadiusFactor - mOffsetZoomCur) metres, aimed at the point, then turned
// about it by azimuth (world up) and elevation (own right axis).
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamPreviewOrbit : public CamBase {
public:
    float mOrbitRate = 0;      // auto-orbit, degrees per second (content sets it)
    float mElevateRate = 0;    // not read
    float mTrackInRate = 0;    // not read
    float mOffViewTime = 2;    // seconds still after manual input
    float mLerpBackTime = 2;   // seconds of easing back into the auto-orbit
    float mMinElv = -15;       // degrees
    float mMaxElv = 45;        // degrees
    float mMinZoom = -7;       // radius factor limits (metres toward the target)
    float mMaxZoom = 2;        // radius factor limits (metres toward the target)
    engine::Vector3 mOrigPos;  // starting position
    engine::Quaternion mOrigRot = engine::Quaternion::identity();  // starting rotation
    bool mInitialized = false;                                     // the starting pose was recorded
    float mOffViewTimer = 0;           // seconds left of the manual pause (incl. the ease back)
    float mOffsetAzimuth = 0;          // degrees about world up, -180..180
    float mOffsetElevation = 0;        // degrees about the camera's right axis
    float mOffsetZoomTgt = 0;          // metres, zoom offset eased to
    float mOffsetZoomCur = 0;          // metres, current zoom offset (positive moves away)
    float mOffsetZoomTime = 1;         // seconds of a zoom-offset change
    float mOffsetZoomTimer = 0;        // seconds left of it
    float mFollowRadiusFactor = 1;     // metres moved toward the target
    engine::Vector3 mSeekTargetPos;    // point looked at
    engine::Vector3 mLastTargetPos;    // seek point when the target changed
    float mChangedTargetTimer = 0;     // seconds left of the glide to a new target
    float mChangedTargetTime = 0.75f;  // seconds of that glide

    // The placement step: runs every frame and on demand after a view change.
    void Update() override;
    void SetTarget(engine::Transform* target) override;
    void SetOffsetZoom(float z);
    void OverrideZoomExtents(float minZoom, float maxZoom);
    void ManualOrbit(float x);
    void ManualTilt(float y);
    void Zoom(float f);

    void Awake() override;
    void OnEnable() override;

private:
    void RecordOrigin();
};

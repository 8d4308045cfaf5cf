#pragma once
// CamBombs: watches the HUD's ground reticle ("HudGroundReticle") from behind the player aircraft
// (mTarget) while the reticle is shown: a seeker point smooths toward the reticle (engine frame
// delta) and the camera stands mDistFromPlane behind the aircraft on the line to the seeker,
// shifted by mOffsetPos along its own axes (the forward and right shifts fade out as the aircraft
// dives past 20 degrees nose down). Nothing happens until the reticle object exists.
#include "engine/math/Vector3.hpp"
#include "framework/camera/CamBase.hpp"

class CamBombs : public CamBase {
public:
    static constexpr const char* cReticleName = "HudGroundReticle";  // the HUD object watched

    float mDistFromPlane = 20;            // metres behind the aircraft
    float mSmoothTime = 0.5f;             // seeker smoothing time, seconds
    engine::Vector3 mOffsetPos{2, 0, 0};  // shifts along the camera's right, up and forward axes, metres
    engine::Ref<engine::Transform> mLookAtTarget;  // the reticle (found by name when empty)
    engine::Vector3 mLookAtPosSeeker;              // smoothed look point
    engine::Vector3 mCurVel;                       // seeker smoothing state, m/s
    bool mIsActive = false;                        // the reticle was shown last frame

    // Right and forward shift factors (b, c) for a pitch in degrees, nose down positive.
    static void ShiftFactors(float pitchDownDeg, float& b, float& c);

    void LateUpdate() override;
};

/*
 * Circles a target at a rate that builds up smoothly from rest. ResetRig loads the working values
 * from the initial ones, and LateUpdate smooths the rate, integrates it into the azimuth and
 * places the camera. Changes to the initial values therefore take effect at the next reset.
 */
#include "flight/cameras/CamOrbitTarget2.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/util/Vector3Extensions.hpp"

// The rigs keep degrees; the spherical helper takes radians.
static constexpr float kDeg2Rad = engine::Mathf::Deg2Rad;

ENGINE_REGISTER_COMPONENT(CamOrbitTarget2) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mAzimuthInit)
        .ENGINE_FIELD(mElevationInit)
        .ENGINE_FIELD(mRadiusInit)
        .ENGINE_FIELD(mElevationRange)
        .ENGINE_FIELD(mRadiusRange)
        .ENGINE_FIELD(mOrbitRate)
        .ENGINE_FIELD(mOrbitRateCur)
        .ENGINE_FIELD(mOrbitRateVel)
        .ENGINE_FIELD(mRadiusCur)
        .ENGINE_FIELD(mAzimuthCur)
        .ENGINE_FIELD(mElevationCur);
}

void CamOrbitTarget2::ResetRig() {
    // Rate and smoothing velocity are cleared together; a leftover velocity would carry the
    // previous spin into the new start.
    mOrbitRateCur = 0;
    mOrbitRateVel = 0;
    mAzimuthCur = mAzimuthInit;
    mElevationCur = mElevationInit;
    mRadiusCur = mRadiusInit;
}

void CamOrbitTarget2::OnEnable() {
    CamBase::OnEnable();
    ResetRig();
}

void CamOrbitTarget2::LateUpdate() {
    engine::Transform* target = mTarget.Get();
    if (!target) return;
    const float dt = ZennTime::DeltaTime(mTimeMode);
    // SmoothDamp keeps its state in mOrbitRateVel between frames, so nothing else should write it
    // during the spin-up. The rate is updated before the azimuth, which thus uses this frame's
    // value.
    mOrbitRateCur = engine::Mathf::SmoothDamp(mOrbitRateCur, mOrbitRate, mOrbitRateVel, cRateSmoothTime, dt);
    mAzimuthCur += dt * mOrbitRateCur;
    engine::Vector3 offset;
    Vector3Extensions::SphericalToCartesian(offset, mRadiusCur, mAzimuthCur * kDeg2Rad,
                                            mElevationCur * kDeg2Rad);
    GetTransform()->SetPosition(target->GetPosition() + offset);
    GetTransform()->LookAt(target);
}

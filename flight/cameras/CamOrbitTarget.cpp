/*
 * Advances an azimuth on the rig's clock and converts it with the radius and elevation into a
 * position around the target. Enabling and starting both put the azimuth back to its initial
 * value.
 */
#include "flight/cameras/CamOrbitTarget.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/util/Vector3Extensions.hpp"

// The rigs keep degrees; the spherical helper takes radians.
static constexpr float kDeg2Rad = engine::Mathf::Deg2Rad;

ENGINE_REGISTER_COMPONENT(CamOrbitTarget) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mOrbitRate)
        .ENGINE_FIELD(mInitAzimuth)
        .ENGINE_FIELD(mElevation)
        .ENGINE_FIELD(mRadius)
        .ENGINE_FIELD(mCurAzimuth);
}

void CamOrbitTarget::OnEnable() {
    CamBase::OnEnable();
    ResetRig();
}

void CamOrbitTarget::Start() {
    ResetRig();
}

void CamOrbitTarget::LateUpdate() {
    engine::Transform* target = mTarget.Get();
    if (!target) return;
    // At 30 degrees per second a 0.02 s frame adds 0.6 degrees.
    mCurAzimuth += mOrbitRate * ZennTime::DeltaTime(mTimeMode);
    engine::Vector3 offset;
    Vector3Extensions::SphericalToCartesian(offset, mRadius, mCurAzimuth * kDeg2Rad, mElevation * kDeg2Rad);
    // The offset stays in world axes, so a turning target does not swing the camera round.
    GetTransform()->SetPosition(target->GetPosition() + offset);
    GetTransform()->LookAt(target);
}

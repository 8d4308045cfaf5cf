/*
 * Picks a random spot around the target when triggered and afterwards only turns to face it. The
 * camera does not travel with the target between triggers, so a moving target passes by or
 * recedes.
 */
#include "flight/cameras/CamLookAtTarget.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "framework/util/Vector3Extensions.hpp"

// The rigs keep degrees; the spherical helper takes radians.
static constexpr float kDeg2Rad = engine::Mathf::Deg2Rad;

ENGINE_REGISTER_COMPONENT(CamLookAtTarget) {
    using T = CamLookAtTarget;
    type.Base<CamBase>()
        .ENGINE_FIELD(mOffsetRadMin)
        .ENGINE_FIELD(mOffsetRadMax)
        .ENGINE_FIELD(mOffsetElvMin)
        .ENGINE_FIELD(mOffsetElvMax)
        .ENGINE_FIELD(mOffsetAziMin)
        .ENGINE_FIELD(mOffsetAziMax)
        .ENGINE_FIELD(mTargetRelative)
        .Method("Trigger", &T::Trigger);
}

void CamLookAtTarget::Trigger() {
    engine::Transform* target = mTarget.Get();
    // Without a target the camera keeps its present place.
    if (!target) return;
    const float radius = engine::Random::Range(mOffsetRadMin, mOffsetRadMax);
    const float azimuth = engine::Random::Range(mOffsetAziMin, mOffsetAziMax);
    const float elevation = engine::Random::Range(mOffsetElvMin, mOffsetElvMax);
    engine::Vector3 offset;
    Vector3Extensions::SphericalToCartesian(offset, radius, azimuth * kDeg2Rad, elevation * kDeg2Rad);
    // The offset is turned by the target's rotation, so a given azimuth stays on the same side of
    // the target whatever its heading. The target's scale plays no part.
    GetTransform()->SetPosition(target->GetPosition() + target->GetRotation() * offset);
}

void CamLookAtTarget::SetTarget(engine::Transform* target) {
    // The target is stored first because Trigger reads mTarget.
    mTarget = target;
    Trigger();
}

void CamLookAtTarget::OnEnable() {
    CamBase::OnEnable();
    Trigger();
}

void CamLookAtTarget::LateUpdate() {
    if (engine::Transform* target = mTarget.Get()) GetTransform()->LookAt(target);
}

/*
 * Shakes a fixed view about the local pose stored in Awake. On each late update a new random shake
 * is drawn if the game clock moved, and TarnFollow then rebuilds the transform from the stored
 * pose. Because the shake is never added to the current rotation, it cannot drift.
 */
#include "flight/cameras/CamGuns.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(CamGuns) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mGunsShakeMag)
        .ENGINE_FIELD(mGunsShakeFreq)
        .ENGINE_FIELD(mGunsShakeTime)
        .ENGINE_FIELD(mLookAtTarget)
        .ENGINE_FIELD(mLocalRotation)
        .ENGINE_FIELD(mLocalPosition)
        .ENGINE_FIELD(mGunsShakeCurrent);
}

void CamGuns::Awake() {
    CamBase::Awake();
    mLocalRotation = GetTransform()->GetLocalRotation();
    mLocalPosition = GetTransform()->GetLocalPosition();
}

void CamGuns::TarnFollow() {
    engine::Transform* self = GetTransform();
    self->SetLocalRotation(mLocalRotation * engine::Quaternion::Euler(mGunsShakeCurrent));
    self->SetLocalPosition(mLocalPosition);
    if (engine::Transform* look = mLookAtTarget.Get()) self->LookAt(look);
}

void CamGuns::LateUpdate() {
    // With a zero delta the last shake is kept, so a paused view holds still.
    if (ZennTime::deltaGameTime > 0) {
        const engine::Vector3& m = mGunsShakeMag;
        mGunsShakeCurrent = {engine::Random::Range(-m.x, m.x), engine::Random::Range(-m.y, m.y),
                             engine::Random::Range(-m.z, m.z)};
    }
    TarnFollow();
}

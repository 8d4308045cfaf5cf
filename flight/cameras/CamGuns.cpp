#include "flight/cameras/CamGuns.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(CamGuns) {
    using T = CamGuns;
    type.Base<CamBase>()
        .Field("mGunsShakeMag", &T::mGunsShakeMag)
        .Field("mGunsShakeFreq", &T::mGunsShakeFreq)
        .Field("mGunsShakeTime", &T::mGunsShakeTime)
        .Field("mLookAtTarget", &T::mLookAtTarget)
        .Field("mLocalRotation", &T::mLocalRotation)
        .Field("mLocalPosition", &T::mLocalPosition)
        .Field("mGunsShakeCurrent", &T::mGunsShakeCurrent);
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
    if (ZennTime::deltaGameTime > 0) {
        const engine::Vector3& m = mGunsShakeMag;
        mGunsShakeCurrent = {engine::Random::Range(-m.x, m.x), engine::Random::Range(-m.y, m.y),
                             engine::Random::Range(-m.z, m.z)};
    }
    TarnFollow();
}

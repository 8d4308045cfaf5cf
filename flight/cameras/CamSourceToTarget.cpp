#include "flight/cameras/CamSourceToTarget.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamSourceToTarget) {
    using T = CamSourceToTarget;
    type.Base<CamBase>()
        .Field("mSource", &T::mSource)
        .Field("mSourceOffset", &T::mSourceOffset)
        .Field("mTargetOffset", &T::mTargetOffset)
        .Field("mForceYUp", &T::mForceYUp);
}

void CamSourceToTarget::LateUpdate() {
    const engine::Transform* source = mSource.Get();
    const engine::Transform* target = mTarget.Get();
    GetTransform()->SetPosition(source ? source->TransformPoint(mSourceOffset) : mSourceOffset);
    GetTransform()->LookAt(target ? target->TransformPoint(mTargetOffset) : mTargetOffset);
}

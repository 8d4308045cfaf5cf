#include "flight/cameras/CamBombFollower.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamBombFollower) {
    using T = CamBombFollower;
    type.Base<CamBase>()
        .Field("mOffsetPos", &T::mOffsetPos)
        .Field("mDelay", &T::mDelay)
        .Field("mFollowRadiusFactor", &T::mFollowRadiusFactor)
        .Field("mOffsetAzimuth", &T::mOffsetAzimuth)
        .Field("mOffsetElevation", &T::mOffsetElevation)
        .Field("mSmoothTime", &T::mSmoothTime)
        .Field("mFollowTarget", &T::mFollowTarget)
        .Field("mTargetPos", &T::mTargetPos)
        .Field("mLastPos", &T::mLastPos)
        .Method("FollowTarget", &T::FollowTarget);
}

void CamBombFollower::SetTarget(engine::Transform* target) {
    mTarget = target;
    if (target && mFollowTarget) mTargetPos = target->GetPosition();
}

void CamBombFollower::LateUpdate() {
    if (engine::Transform* target = mTarget.Get()) mTargetPos = target->GetPosition();
    engine::Transform* self = GetTransform();
    self->SetPositionAndRotation(mFollowTarget ? mTargetPos + mOffsetPos : mLastPos,
                                 engine::Quaternion::identity());
    self->LookAt(mTargetPos);
    if (mFollowTarget) mLastPos = self->GetPosition();
}

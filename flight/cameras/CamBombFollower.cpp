/*
 * Each late update refreshes the target point, places the camera and then aims it. mFollowTarget
 * decides only the placement; the aim follows the target point either way.
 */
#include "flight/cameras/CamBombFollower.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamBombFollower) {
    using T = CamBombFollower;
    type.Base<CamBase>()
        .ENGINE_FIELD(mOffsetPos)
        .ENGINE_FIELD(mDelay)
        .ENGINE_FIELD(mFollowRadiusFactor)
        .ENGINE_FIELD(mOffsetAzimuth)
        .ENGINE_FIELD(mOffsetElevation)
        .ENGINE_FIELD(mSmoothTime)
        .ENGINE_FIELD(mFollowTarget)
        .ENGINE_FIELD(mTargetPos)
        .ENGINE_FIELD(mLastPos)
        .Method("FollowTarget", &T::FollowTarget);
}

void CamBombFollower::SetTarget(engine::Transform* target) {
    mTarget = target;
    if (target && mFollowTarget) mTargetPos = target->GetPosition();
}

void CamBombFollower::LateUpdate() {
    // When the target is gone, mTargetPos keeps its last value and the camera goes on aiming
    // there.
    if (engine::Transform* target = mTarget.Get()) mTargetPos = target->GetPosition();
    engine::Transform* self = GetTransform();
    self->SetPositionAndRotation(mFollowTarget ? mTargetPos + mOffsetPos : mLastPos,
                                 engine::Quaternion::identity());
    // Must come after the placement, because the aim depends on where the camera stands.
    self->LookAt(mTargetPos);
    if (mFollowTarget) mLastPos = self->GetPosition();
}

/*
 * Rebuilds the camera's pose from scratch at each late update, so nothing carries over from the
 * frame before.
 */
#include "flight/cameras/CamSourceToTarget.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(CamSourceToTarget) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mSource)
        .ENGINE_FIELD(mSourceOffset)
        .ENGINE_FIELD(mTargetOffset)
        .ENGINE_FIELD(mForceYUp);
}

void CamSourceToTarget::LateUpdate() {
    const engine::Transform* source = mSource.Get();
    const engine::Transform* target = mTarget.Get();
    GetTransform()->SetPosition(source ? source->TransformPoint(mSourceOffset) : mSourceOffset);
    // Aiming comes after the move because the look direction depends on where the camera now
    // stands.
    GetTransform()->LookAt(target ? target->TransformPoint(mTargetOffset) : mTargetOffset);
}

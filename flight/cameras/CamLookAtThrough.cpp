/*
 * Keeps a pivot point between the camera and its target, and narrows or widens the view after a
 * delay. Activate prepares the pivot, the timer and the spring; LateUpdate then places the camera,
 * counts the delay down and writes the spring's value to the camera. While there is no pivot, the
 * delay and the spring stand still too.
 */
#include "flight/cameras/CamLookAtThrough.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(CamLookAtThrough) {
    using T = CamLookAtThrough;
    type.Base<CamBase>()
        .ENGINE_FIELD(mPivot)
        .ENGINE_FIELD(mPivotTag)
        .ENGINE_FIELD(mPivotOffset)
        .ENGINE_FIELD(mDistance)
        .ENGINE_FIELD(mWorldOffsetY)
        .ENGINE_FIELD(mZoomDelay)
        .ENGINE_FIELD(mFovInitial)
        .ENGINE_FIELD(mFovZoom)
        .ENGINE_FIELD(mZoomRate)
        .ENGINE_FIELD(mTargetPos)
        .ENGINE_FIELD(mZoomDelayTimer)
        .Method("Activate", &T::Activate);
}

void CamLookAtThrough::FindPivotFromTag() {
    if (mPivotTag.empty()) return;
    // When no object has the tag, a pivot set earlier stays in use.
    if (engine::GameObject* go = engine::GameObject::FindWithTag(mPivotTag)) mPivot = go->GetTransform();
}

void CamLookAtThrough::Activate() {
    FindPivotFromTag();
    if (engine::Camera* cam = mCamera.Get()) cam->SetFieldOfView(mFovInitial);
    mZoomDelayTimer = mZoomDelay;
    mFov.SetTime(mZoomRate);
    mFov.Reset(mFovInitial);
}

void CamLookAtThrough::LateUpdate() {
    engine::Transform* pivot = mPivot.Get();
    if (!pivot) return;
    if (engine::Transform* target = mTarget.Get()) mTargetPos = target->GetPosition();
    engine::Vector3 p = pivot->TransformPoint(mPivotOffset);
    // Height is taken in world terms here: a pivot at y 100 with offset y 5 gives 105 however the
    // pivot is tilted.
    if (mWorldOffsetY) p.y = pivot->GetPosition().y + mPivotOffset.y;
    // With the pivot point at x 0, the target at x 100 and mDistance 10, the camera stands at x
    // -10.
    GetTransform()->SetPosition(p + (p - mTargetPos).Normalized() * mDistance);
    GetTransform()->LookAt(mTargetPos, engine::Vector3::up());

    const float dt = ZennTime::deltaGameTime;
    if (mZoomDelayTimer > 0) {
        mZoomDelayTimer -= dt;
        if (mZoomDelayTimer < 0) mFov.mTarget = mFovZoom;
    }
    mFov.Update(dt);
    if (engine::Camera* cam = mCamera.Get()) cam->SetFieldOfView(mFov.mCurrent);
}

#include "flight/cameras/CamLookAtThrough.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(CamLookAtThrough) {
    using T = CamLookAtThrough;
    type.Base<CamBase>()
        .Field("mPivot", &T::mPivot)
        .Field("mPivotTag", &T::mPivotTag)
        .Field("mPivotOffset", &T::mPivotOffset)
        .Field("mDistance", &T::mDistance)
        .Field("mWorldOffsetY", &T::mWorldOffsetY)
        .Field("mZoomDelay", &T::mZoomDelay)
        .Field("mFovInitial", &T::mFovInitial)
        .Field("mFovZoom", &T::mFovZoom)
        .Field("mZoomRate", &T::mZoomRate)
        .Field("mTargetPos", &T::mTargetPos)
        .Field("mZoomDelayTimer", &T::mZoomDelayTimer)
        .Method("Activate", &T::Activate);
}

void CamLookAtThrough::FindPivotFromTag() {
    if (mPivotTag.empty()) return;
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
    if (mWorldOffsetY) p.y = pivot->GetPosition().y + mPivotOffset.y;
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

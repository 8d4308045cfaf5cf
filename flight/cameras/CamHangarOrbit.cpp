#include "flight/cameras/CamHangarOrbit.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_COMPONENT(CamHangarOrbit) {
    using T = CamHangarOrbit;
    type.Base<CamBase>()
        .Field("mUseDeltaTime", &T::mUseDeltaTime)
        .Field("mOrbitRate", &T::mOrbitRate)
        .Field("mElevateRate", &T::mElevateRate)
        .Field("mTrackInRate", &T::mTrackInRate)
        .Field("mOffViewTime", &T::mOffViewTime)
        .Field("mLerpBackTime", &T::mLerpBackTime)
        .Field("mAziInit", &T::mAziInit)
        .Field("mElvInit", &T::mElvInit)
        .Field("mRadInit", &T::mRadInit)
        .Field("mElvMin", &T::mElvMin)
        .Field("mElvMax", &T::mElvMax)
        .Field("mRadMin", &T::mRadMin)
        .Field("mRadMax", &T::mRadMax)
        .Field("mOffsetAzimuth", &T::mOffsetAzimuth)
        .Field("mOffsetElevation", &T::mOffsetElevation)
        .Field("mOffsetZoom", &T::mOffsetZoom)
        .Field("mFollowRadiusFactor", &T::mFollowRadiusFactor);
}

using engine::Mathf;

void CamHangarOrbit::OnEnable() {
    if (!mInitialized) {
        mOrigPos = GetTransform()->GetPosition();
        mInitialized = true;
    }
    CamBase::OnEnable();
}

void CamHangarOrbit::LateUpdate() {
    engine::Transform* target = mTarget.Get();
    if (!target) return;
    float dt = ZennTime::deltaGameTime;
    if (!mUseDeltaTime) {
        // Real time since the last step, in whole milliseconds, a gap of a second or more wrapped.
        const double now = engine::Time::UnscaledTime();
        const auto ms = static_cast<long long>((now - mLastOrbitTime) * 1000.0) % 1000;
        dt = static_cast<float>(ms) / 1000.0f;
        mLastOrbitTime = now;
    }
    mOffViewTimer = std::max(0.0f, mOffViewTimer - ZennTime::deltaGameTime);
    if (mOffViewTimer <= mLerpBackTime) {
        const float ease = mLerpBackTime > 0 ? Mathf::Clamp01(mOffViewTimer / mLerpBackTime) : 0.0f;
        mOffsetAzimuth += dt * mOrbitRate * (1 - ease);
        if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
    }
    const engine::Vector3 tp = target->GetPosition();
    engine::Transform* self = GetTransform();
    self->SetPositionAndRotation(mOrigPos, engine::Quaternion::identity());
    self->SetPosition(mOrigPos + (tp - mOrigPos).Normalized() * (mFollowRadiusFactor - mOffsetZoom));
    self->LookAt(tp);
    self->RotateAround(tp, engine::Vector3::up(), mOffsetAzimuth);
    self->RotateAround(tp, self->Right(), mOffsetElevation);
}

void CamHangarOrbit::ManualOrbit(float x) {
    if (x != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mOffsetAzimuth += x;
    if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
    if (mOffsetAzimuth <= -180) mOffsetAzimuth += 360;
}

void CamHangarOrbit::ManualTilt(float y) {
    if (y != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mOffsetElevation = Mathf::Clamp(mOffsetElevation - y, mElvMin, mElvMax);
}

void CamHangarOrbit::Zoom(float f) {
    if (f != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mFollowRadiusFactor = Mathf::Clamp(mFollowRadiusFactor + 10 * f, mRadMin, mRadMax);
}

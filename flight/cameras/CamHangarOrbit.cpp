/*
 * Orbits a target by rebuilding the whole camera pose each frame from a recorded starting position
 * and three offsets: azimuth, elevation and distance. The manual calls change only those offsets
 * and restart a pause timer; LateUpdate turns them into a pose and adds the automatic orbit once
 * the timer has run low enough.
 */
#include "flight/cameras/CamHangarOrbit.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_COMPONENT(CamHangarOrbit) {
    type.Base<CamBase>()
        .ENGINE_FIELD(mUseDeltaTime)
        .ENGINE_FIELD(mOrbitRate)
        .ENGINE_FIELD(mElevateRate)
        .ENGINE_FIELD(mTrackInRate)
        .ENGINE_FIELD(mOffViewTime)
        .ENGINE_FIELD(mLerpBackTime)
        .ENGINE_FIELD(mAziInit)
        .ENGINE_FIELD(mElvInit)
        .ENGINE_FIELD(mRadInit)
        .ENGINE_FIELD(mElvMin)
        .ENGINE_FIELD(mElvMax)
        .ENGINE_FIELD(mRadMin)
        .ENGINE_FIELD(mRadMax)
        .ENGINE_FIELD(mOffsetAzimuth)
        .ENGINE_FIELD(mOffsetElevation)
        .ENGINE_FIELD(mOffsetZoom)
        .ENGINE_FIELD(mFollowRadiusFactor);
}

using engine::Mathf;

void CamHangarOrbit::OnEnable() {
    // Recorded once, since a later enable would otherwise take an already orbited position as the
    // origin.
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
        // A gap of 1.25 s gives 1250 % 1000 = 250 ms, so dt is 0.25.
        const auto ms = static_cast<long long>((now - mLastOrbitTime) * 1000.0) % 1000;
        dt = static_cast<float>(ms) / 1000.0f;
        mLastOrbitTime = now;
    }
    mOffViewTimer = std::max(0.0f, mOffViewTimer - ZennTime::deltaGameTime);
    if (mOffViewTimer <= mLerpBackTime) {
        // With mLerpBackTime 2, a timer of 2 gives ease 1 and no orbit, 1 gives half the rate, and
        // 0 gives the full rate.
        const float ease = mLerpBackTime > 0 ? Mathf::Clamp01(mOffViewTimer / mLerpBackTime) : 0.0f;
        mOffsetAzimuth += dt * mOrbitRate * (1 - ease);
        if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
    }
    const engine::Vector3 tp = target->GetPosition();
    engine::Transform* self = GetTransform();
    self->SetPositionAndRotation(mOrigPos, engine::Quaternion::identity());
    self->SetPosition(mOrigPos + (tp - mOrigPos).Normalized() * (mFollowRadiusFactor - mOffsetZoom));
    self->LookAt(tp);
    // Azimuth goes first because the elevation turn reads the right axis that this turn leaves
    // behind.
    self->RotateAround(tp, engine::Vector3::up(), mOffsetAzimuth);
    self->RotateAround(tp, self->Right(), mOffsetElevation);
}

void CamHangarOrbit::ManualOrbit(float x) {
    if (x != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mOffsetAzimuth += x;
    // One turn is taken off at most: 170 + 20 = 190 becomes -170.
    if (mOffsetAzimuth >= 180) mOffsetAzimuth -= 360;
    if (mOffsetAzimuth <= -180) mOffsetAzimuth += 360;
}

void CamHangarOrbit::ManualTilt(float y) {
    if (y != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    // A positive y lowers the elevation.
    mOffsetElevation = Mathf::Clamp(mOffsetElevation - y, mElvMin, mElvMax);
}

void CamHangarOrbit::Zoom(float f) {
    if (f != 0) mOffViewTimer = mOffViewTime + mLerpBackTime;
    mFollowRadiusFactor = Mathf::Clamp(mFollowRadiusFactor + 10 * f, mRadMin, mRadMax);
}

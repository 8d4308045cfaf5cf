/*
 * Runs a dive on two countdowns, one after the other: mTime2Dive at full speed, then mTime2Stop,
 * whose remaining share scales the speed. OnEnable refills both, and Update waits for mInDive.
 */
#include "flight/movers/SubSubmerge.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(SubSubmerge) {
    type.ENGINE_FIELD(mTargetBase)
        .ENGINE_FIELD(mInDive)
        .ENGINE_FIELD(mDepthTarget)
        .ENGINE_FIELD(mStopTime)
        .ENGINE_FIELD(mDiveTime)
        .ENGINE_FIELD(mCruiseRate)
        .ENGINE_FIELD(mSinkRate)
        .Method("Destroy", &SubSubmerge::Destroy);
}

void SubSubmerge::OnEnable() {
    mInDive = false;
    mTime2Dive = mDiveTime;
    mTime2Stop = mStopTime;
}

void SubSubmerge::UpdateOnSurface(float dt) {
    GetTransform()->Translate(engine::Vector3(0, 0, mCruiseRate * dt), engine::Space::Self);
}

void SubSubmerge::Update() {
    if (!mInDive) return;
    const float dt = ZennTime::deltaGameTime;
    engine::Transform* t = GetTransform();
    // Without a slowing time there is no fraction of speed left to take: it stands still.
    const float speedFactor = mStopTime > 0 ? mTime2Stop / mStopTime : 0.0f;
    // With 10 s left of 40 and a cruise rate of 4, the speed is 1 m/s.
    t->Translate(engine::Vector3(0, 0, mCruiseRate * speedFactor * dt), engine::Space::Self);
    if (mTime2Dive > 0) {
        mTime2Dive -= dt;
        return;
    }
    // Clamped at 0, since a negative rest would drive the boat backwards.
    mTime2Stop = std::max(0.0f, mTime2Stop - dt);
    // Depth alone ends the sinking, so it can go on after the forward speed has reached 0.
    if (t->GetPosition().y >= mDepthTarget)
        t->Translate(engine::Vector3(0, mSinkRate * dt, 0), engine::Space::Self);
}

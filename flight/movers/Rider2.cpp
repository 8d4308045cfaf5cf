/*
 * Turns elapsed time into a distance, the distance into a point on a chain of waypoints, and the
 * point into a position and a facing. FixedUpdate drives this: the speed feeds mDistance,
 * FindPosition converts it, and TerrainHeight may then replace the height. mDistance and mCurWpt
 * must change together, because the distance counts from the start of the current segment. Start
 * sets the first waypoint, while Resume and Pause only switch mRunning and so keep the place
 * reached.
 */
#include "flight/movers/Rider2.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_COMPONENT(Rider2) {
    // mRotAngle is run-time state only: it is made anew when the rider starts.
    type.ENGINE_FIELD(mUseAccel)
        .ENGINE_FIELD(mInitSpeed)
        .ENGINE_FIELD(mTopSpeed)
        .ENGINE_FIELD(mMaxTime)
        .ENGINE_FIELD(mCurSpeed)
        .ENGINE_FIELD(mCurTime)
        .ENGINE_FIELD(mConstantSpeed)
        .ENGINE_FIELD(mBeginOnStart)
        .ENGINE_FIELD(mSnapToTerrain)
        .ENGINE_FIELD(mFlipForward)
        .ENGINE_FIELD(mLookForward)
        .ENGINE_FIELD(mLookAt)
        .ENGINE_FIELD(mStartWpt)
        .ENGINE_FIELD(mCurWpt)
        .ENGINE_FIELD(mDistance)
        .ENGINE_FIELD(mRunning)
        .ENGINE_FIELD(mLookAtTgt)
        .Method("Resume", &Rider2::Resume)
        .Method("Pause", &Rider2::Pause);
}

float Rider2::Accel(float start, float dist, float elapsedTime, float duration) {
    // Written as a negated test so that a NaN duration also ends here, and so that the division
    // below never sees 0.
    if (!(duration > 0)) return start + dist;
    // With start 0, dist 5 and duration 2 the result is 1.25 at 0 s, 2.5 at 1 s and 5 from 2 s on.
    return start + dist * std::exp2(2.0f * (std::min(elapsedTime, duration) / duration - 1.0f));
}

float Rider2::CalculateAngle(float y, float x) {
    return std::atan2(y, x);
}

void Rider2::Start() {
    mCurSpeed = 0;
    mCurTime = 0;
    // mDistance is left alone here, so a value set in content is a head start on the first
    // segment.
    mCurWpt = mStartWpt;
    mRotAngle = FLTSPRING();
    mRotAngle.SetTime(0.5f);
    if (mBeginOnStart) mRunning = true;
    // Smoothing starts from the present facing rather than from the world origin.
    const engine::Transform* t = GetTransform();
    mLookAtTgt = t->GetPosition() + t->Forward() * 10.0f;
}

// Needs a current waypoint, which FixedUpdate checks. A distance of 12 that a 10 metre segment
// cannot answer becomes 2 on the next one.
bool Rider2::FindPosition(engine::Vector3& pos) {
    Waypoint* wp = mCurWpt.Get();
    Waypoint* lapStart = wp;
    float lapDistance = mDistance;
    while (!wp->CalcPositionFromDist(pos, mDistance)) {
        Waypoint* next = wp->mNext.Get();
        // Tested before the subtraction, so on failure mDistance still belongs to the segment in
        // mCurWpt.
        if (!wp->HasTable() || !next || !next->HasTable()) return false;
        mDistance -= wp->mDistance;
        wp = next;
        mCurWpt.Reset(wp);
        if (wp == lapStart) {
            // Back where this step began: a loop whose segments have no length never ends.
            if (mDistance >= lapDistance) return false;
            // A lap that used up distance, say 25 down to 15 on a 10 metre loop, is progress, so
            // the next lap is measured against 15.
            lapDistance = mDistance;
        }
    }
    return true;
}

bool Rider2::TerrainHeight(const engine::Vector3& pos, float& height) {
    engine::Terrain* terrain = mTerrain.Get();
    // The remembered terrain serves only while it is enabled and its object active; otherwise the
    // lookup replaces it, even with null.
    if (!terrain || !terrain->GetEnabled() || !terrain->GetGameObject()->ActiveInHierarchy()) {
        terrain = engine::Terrain::ActiveTerrain();
        mTerrain.Reset(terrain);
    }
    if (!terrain) return false;
    // SampleHeight is measured from the terrain's own position.
    height = terrain->SampleHeight(pos) + terrain->GetTransform()->GetPosition().y;
    return true;
}

void Rider2::FixedUpdate() {
    if (!mRunning || !mCurWpt) return;
    const float dt = engine::Time::DeltaTime();  // the fixed step while physics runs

    mCurSpeed = mConstantSpeed;
    if (mUseAccel) {
        // Curve time counts only while riding, so a pause does not use up the acceleration.
        mCurTime += dt;
        mCurSpeed = Accel(mInitSpeed, mTopSpeed, mCurTime, mMaxTime);
    }
    mDistance += dt * mCurSpeed;
    mRotAngle.Update(dt);

    engine::Vector3 pos;
    if (!FindPosition(pos)) {
        // Tested first so that the message is not built again on each step of a broken path.
        if (!mWarnedBroken.Written())
            mWarnedBroken.Warning(engine::LogPrefix(this) + "the path from '" +
                                  mCurWpt->GetGameObject()->GetName() +
                                  "' has no further segment to ride; the rider holds its place");
        return;
    }
    float height = 0;
    if (mSnapToTerrain && TerrainHeight(pos, height)) pos.y = height;

    engine::Transform* t = GetTransform();
    // Read before the move, because the direction of travel is the difference between the old and
    // new positions.
    const engine::Vector3 here = t->GetPosition();
    engine::Vector3 d;
    if (mLookForward) {
        d = mFlipForward ? pos - here : here - pos;
    } else if (const engine::Transform* look = mLookAt.Get()) {
        d = look->GetPosition() - pos;
    } else {
        // Nothing to look at (never set, or destroyed): keep riding with the present facing.
        t->SetPosition(pos);
        return;
    }
    t->SetPosition(pos);
    d = d.Normalized();
    // A step of 0.02 s covers 20 % of the way to the new point; from 0.1 s on the clamp makes it
    // the whole way.
    mLookAtTgt = engine::Vector3::Lerp(mLookAtTgt, pos + d * 10.0f, engine::Mathf::Clamp01(10.0f * dt));
    t->LookAt(mLookAtTgt);
}

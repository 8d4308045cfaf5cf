/*
 * Keeps a marker on the ground under a predicted impact point, running the same Step from Update
 * and ResetPos. A Step settles the impact point, switches the renderer, casts the ray, then moves
 * the transform, so later stages rely on what earlier ones stored. ResetPos only adds mForceSet,
 * which swaps the easing for one direct placement.
 */
#include "ui/hud/aids/HudGroundReticle.hpp"

#include <cmath>

#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(HudGroundReticle) {
    type.ENGINE_FIELD(mSpeed).ENGINE_FIELD(mMinDist).Method("ResetPos", &HudGroundReticle::ResetPos);
}

namespace {

// Spherical interpolation of two points as vectors: direction turned along the arc, length eased.
engine::Vector3 SlerpPoint(engine::Vector3 a, engine::Vector3 b, float t) {
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    const float la = a.Magnitude(), lb = b.Magnitude();
    // A vector of almost no length has no usable direction, so such points are blended in a
    // straight line.
    if (la < 1e-5f || lb < 1e-5f) return a + (b - a) * t;
    const engine::Vector3 na = a / la, nb = b / lb;
    const float dot = std::fmin(std::fmax(engine::Vector3::Dot(na, nb), -1.0f), 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb at right angles to na. From (2, 0, 0) to (0, 4, 0) at t 0.5 the direction
    // turns 45 degrees and the length is 3: about (2.12, 2.12, 0).
    engine::Vector3 rel = nb - na * dot;
    const float relLen = rel.Magnitude();
    const engine::Vector3 dir =
        relLen < 1e-6f ? na + (nb - na) * t : na * std::cos(theta) + (rel / relLen) * std::sin(theta);
    return dir.Normalized() * (la + (lb - la) * t);
}

}  // namespace

void HudGroundReticle::Awake() {
    mRenderer = GetComponent<engine::Renderer>();
    mRaycastMask = engine::LayerMask::GetMask({"Terrain", "Water"});
}

void HudGroundReticle::ResetPos() {
    mForceSet = true;
    Step();
}

void HudGroundReticle::Update() {
    Step();
}

void HudGroundReticle::Step() {
    if (!mRemoteSet) mImpactPoint = mPlatformPosition + mPlatformVelocity * 4.0f;
    if (engine::Renderer* r = mRenderer.Get()) r->SetEnabled(mPlatformPosition.y - mImpactPoint.y > mMinDist);
    engine::RaycastHit hit;
    const engine::Vector3 from = mImpactPoint + engine::Vector3(0, 100000, 0);
    // A miss leaves the pose and mForceSet as they are, so a pending reset is carried out at the
    // next hit.
    if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, engine::Mathf::Infinity, mRaycastMask))
        return;
    mReticlePos = hit.point;
    engine::Transform* t = GetTransform();
    const engine::Quaternion aligned =
        engine::Quaternion::FromToRotation(t->Up(), hit.normal) * t->GetRotation();
    if (mForceSet) {
        t->SetPosition(mReticlePos);
        t->SetRotation(aligned);
        mForceSet = false;
    } else {
        const float k = mSpeed * ZennTime::deltaGameTime;
        // Leaving here also skips the lift below, which would otherwise be added again on every
        // frame of a stopped clock.
        if (ZennTime::deltaGameTime <= 0) return;
        t->SetPosition(SlerpPoint(t->GetPosition(), mReticlePos, k));
        t->SetRotation(engine::Quaternion::Slerp(t->GetRotation(), aligned, k));
    }
    t->SetPosition(t->GetPosition() + t->Up() * 0.6f);
}

#include "flight/movers/Waypoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/movers/WaypointList.hpp"

ENGINE_REGISTER_STRUCT(Waypoint::MIDPOINT) {
    type.ENGINE_FIELD(pos).ENGINE_FIELD(dist);
}

ENGINE_REGISTER_COMPONENT(Waypoint) {
    type.ENGINE_FIELD(mNumSamplesForApprox)
        .ENGINE_FIELD(mDistance)
        .ENGINE_FIELD(mNext)
        .ENGINE_FIELD(mSnapToTerrain)
        .ENGINE_FIELD(mPathColor)
        .ENGINE_FIELD(mPrev)
        .ENGINE_FIELD(mP1)
        .ENGINE_FIELD(mP2)
        .ENGINE_FIELD(mP3)
        .ENGINE_FIELD(mP4)
        .ENGINE_FIELD(mPositions);
}

namespace {

// The list on the marker's parent links again: when created before this marker it has one more
// child now; when created (or switched to auto-link) after the markers woke, its own Awake came
// too late for them. Linking is idempotent, so the loop always matches the present children.
void LinkParentList(const Waypoint& w) {
    if (engine::GameObject* parent = w.GetGameObject()->GetParent()) {
        if (WaypointList* list = parent->GetComponent<WaypointList>()) list->LinkChildren();
    }
}

}  // namespace

void Waypoint::Awake() {
    LinkParentList(*this);
    if (Waypoint* next = mNext.Get()) next->SetPrev(this);
    mPositions.clear();
}

void Waypoint::Start() {
    LinkParentList(*this);
    Waypoint* next = mNext.Get();
    mP1 = mPrev;
    mP2.Reset(this);
    mP3.Reset(next);
    mP4.Reset(next ? next->mNext.Get() : nullptr);
    if (mP1 && mP3 && mP4) CalcLocalMidPoints();
}

engine::Vector3 Waypoint::PointOnCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                       engine::Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

engine::Vector3 Waypoint::PointOnPath(float t) const {
    const Waypoint* p1 = mP1.Get();
    const Waypoint* p3 = mP3.Get();
    const Waypoint* p4 = mP4.Get();
    const engine::Vector3 self = GetTransform()->GetPosition();
    if (!p1 || !p3 || !p4) return self;
    return PointOnCurve(p1->GetTransform()->GetPosition(), self, p3->GetTransform()->GetPosition(),
                        p4->GetTransform()->GetPosition(), t);
}

void Waypoint::CalcLocalMidPoints() {
    mPositions.clear();
    mDistance = 0;
    engine::Vector3 p = PointOnPath(0);
    mPositions.push_back({p, 0});
    const int n = mNumSamplesForApprox;
    for (int i = 1; i <= n; ++i) {
        const engine::Vector3 q = PointOnPath(static_cast<float>(i) / static_cast<float>(n));
        const float d = engine::Vector3::Distance(q, p);
        mDistance += d;
        mPositions.push_back({q, d});
        p = q;
    }
}

bool Waypoint::CalcPositionFromDist(engine::Vector3& pos, float dist) const {
    if (mPositions.empty()) return false;
    engine::Vector3 prev = mPositions.front().pos;
    float sum = 0;
    for (const MIDPOINT& entry : mPositions) {
        sum += entry.dist;
        if (sum > dist) {
            // Only the first entry can be reached with a zero chord (a negative dist): the start.
            const float t =
                entry.dist > 0 ? engine::Mathf::Clamp01((dist - (sum - entry.dist)) / entry.dist) : 0.0f;
            pos = prev + (entry.pos - prev) * t;
            return true;
        }
        prev = entry.pos;
    }
    return false;
}

/*
 * Holds one set of process-wide settings and guards the way into the world's queries. Setters drop
 * or clamp bad values, so gravity stays finite and the bounce threshold never negative. Queries
 * check their arguments, turn mask and trigger mode into a filter and pass the work to the
 * existing PhysicsWorld; without one they report nothing. The Ray, Linecast and hit-less overloads
 * funnel into the origin-and-direction forms, which do the checking.
 */
#include "engine/physics/Physics.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

struct Settings {
    Vector3 gravity{0, -9.81f, 0};      // m/s²
    std::array<uint32_t, 32> ignore{};  // bit b of row a: layers a and b ignore each other
    bool queriesHitTriggers = false;    // UseGlobal reports triggers
    float bounceThreshold = 2;          // m/s
};

// Built on the first call, so static initialisers elsewhere can use the settings whatever order
// they run in.
Settings& S() {
    static Settings s;
    return s;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// UseGlobal is resolved at each query, so a change of the flag counts from the next one.
PhysicsWorld::Filter MakeFilter(int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld::Filter f;
    f.layerMask = layerMask;
    f.hitTriggers = query == QueryTriggerInteraction::Collide ||
                    (query == QueryTriggerInteraction::UseGlobal && S().queriesHitTriggers);
    return f;
}

}  // namespace

Vector3 Physics::GetGravity() {
    return S().gravity;
}
void Physics::SetGravity(const Vector3& gravity) {
    // One NaN or infinite component rejects the whole vector and the old gravity stays.
    if (gravity.IsFinite()) S().gravity = gravity;
}
bool Physics::GetQueriesHitTriggers() {
    return S().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    S().queriesHitTriggers = hit;
}
float Physics::GetBounceThreshold() {
    return S().bounceThreshold;
}
void Physics::SetBounceThreshold(float speed) {
    // NaN fails the comparison too and becomes 0, like a negative speed.
    S().bounceThreshold = speed > 0 ? speed : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& m = S().ignore;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, as the getters read one row only:
        // for layers 3 and 5, row 3 gains bit 5 and row 5 gains bit 3.
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    } else {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (S().ignore[layerA] >> layerB) & 1u;
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return AllLayers;
    // With only layers 0 and 1 ignored the row is 3 and the mask ~3 = -4; an empty row gives -1,
    // which is AllLayers.
    return int(~S().ignore[layer]);
}

void Physics::ResetSettings() {
    S() = Settings{};
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction query) {
    const Vector3 dir = direction.Normalized();
    // The negated >= refuses a NaN distance along with negative ones; 0 and infinity pass.
    if (dir == Vector3::zero() || !(maxDistance >= 0) || !origin.IsFinite()) return false;
    PhysicsWorld* world = PhysicsWorld::Existing();
    return world && world->Raycast(origin, dir, maxDistance, MakeFilter(layerMask, query), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction query) {
    const Vector3 d = end - start;
    // From (0, 0, 0) to (0, 0, 5) this casts along z for at most 5 m. Coinciding points give a
    // zero direction, hence no hit.
    return Raycast(start, d, hit, d.Magnitude(), layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::zero() || !(maxDistance >= 0) || !origin.IsFinite()) return hits;
    if (PhysicsWorld* world = PhysicsWorld::Existing())
        world->RaycastAll(origin, dir, maxDistance, MakeFilter(layerMask, query), hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, query);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
    std::vector<Collider*> out;
    // A zero radius is accepted; NaN is not.
    if (!(radius >= 0) || !center.IsFinite()) return out;
    if (PhysicsWorld* world = PhysicsWorld::Existing())
        world->OverlapSphere(center, radius, MakeFilter(layerMask, query), out);
    return out;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SyncTransforms();
}

}  // namespace engine

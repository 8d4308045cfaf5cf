#pragma once
// Physics: the static face of the physics layer. Gravity and the layer collision matrix are
// process-wide settings; queries run against the current runtime's physics world and see collider
// poses as of the first query after each physics step or frame (SyncTransforms re-reads them).
#include <limits>
#include <vector>

#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports triggers.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as Physics::GetQueriesHitTriggers says (false by default)
    Ignore = 1,     // never
    Collide = 2,    // always
};

struct RaycastHit {
    Vector3 point;                   // world point where the ray meets the surface
    Vector3 normal;                  // unit surface normal there, facing the ray
    float distance = 0;              // metres from the ray's origin
    Collider* collider = nullptr;    // the collider hit
    Rigidbody* rigidbody = nullptr;  // its body, null when static
    Transform* transform = nullptr;  // the body's transform, or the collider's when static
};

class Physics {
public:
    static constexpr int AllLayers = -1;  // layer mask with every layer
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Gravity acceleration in m/s², world axes (default (0, -9.81, 0)).
    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries report triggers under QueryTriggerInteraction::UseGlobal (default false).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Approach speed in m/s below which contacts do not bounce (default 2).
    static float GetBounceThreshold();
    static void SetBounceThreshold(float speed);
    // Collision matrix: pairs of layers (0..31) that neither touch nor trigger each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Layer mask of the layers that collide with the given layer.
    static int GetLayerCollisionMask(int layer);
    // Puts gravity, the matrix and the flags back to their defaults.
    static void ResetSettings();

    // The first hit along the ray within maxDistance (metres) on the mask's layers. A ray that
    // starts inside a closed shape does not hit that shape; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The first hit between two points.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = AllLayers, QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Re-reads every collider's transform for the queries that follow.
    static void SyncTransforms();
};

}  // namespace engine

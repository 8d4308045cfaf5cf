#pragma once
// Collision: what a contact callback (OnCollisionEnter/Stay/Exit) receives. Each side of a touching
// collider pair gets its own view: "other" fields name the other side, and every contact normal
// points from the other collider towards this one. relativeVelocity is the other body's linear
// velocity minus this body's (m/s, world axes, before the contact was resolved), so an approach
// gives a positive dot with the normals, the same from both sides.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;                      // world contact point (the same for both sides), metres
    Vector3 normal;                     // unit world normal, from the other collider towards this one
    Collider* thisCollider = nullptr;   // the receiving side's collider
    Collider* otherCollider = nullptr;  // the other side's collider
    float separation = 0;               // distance between the surfaces, metres (negative: overlap)
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body, null when it is static
    GameObject* gameObject = nullptr;    // the other body's object, or the other collider's if static
    Vector3 relativeVelocity;            // other body's velocity minus this body's, m/s, world axes
    std::vector<ContactPoint> contacts;  // contact points of this pair (none in an exit)
};

}  // namespace engine

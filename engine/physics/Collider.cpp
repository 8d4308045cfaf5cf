/*
 * Implements what colliders share: combining material values, querying one shape, and joining or
 * leaving the physics world. The queries build a fresh shape through the subclass's BuildShape, so
 * they reflect the transform at the time of the call and not the world's last sync. OnEnable and
 * OnDisable tie registration to the component's enabled state.
 */
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_REGISTER_TYPE_AS(engine::PhysicsMaterial, "PhysicsMaterial", __COUNTER__) {
    using engine::PhysicsMaterial;
    type.ENGINE_FIELD(dynamicFriction);
    type.ENGINE_FIELD(staticFriction);
    type.ENGINE_FIELD(bounciness);
    type.ENGINE_FIELD(frictionCombine);
    type.ENGINE_FIELD(bounceCombine);
}

ENGINE_REGISTER_TYPE_AS(engine::Collider, "Collider", __COUNTER__) {
    type.ENGINE_FIELD(mIsTrigger);
    type.ENGINE_FIELD(mMaterial);
}

namespace engine {

float PhysicsMaterial::Combine(float a, float b, PhysicsMaterialCombine ca, PhysicsMaterialCombine cb) {
    // The enum's numeric order is the priority: Average against Multiply uses Multiply, so 0.4 and
    // 0.5 give 0.2.
    switch (std::max(ca, cb)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached only for a value outside the enum, which is treated as Average.
    return (a + b) * 0.5f;
}

Bounds Collider::GetBounds() const {
    phys::PhysicsShape s;
    BuildShape(s);
    return s.bounds;
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    // Walks from the collider's own object up through its parents, so the nearest body wins;
    // disabled bodies and those on inactive objects are passed over.
    for (GameObject* go = GetGameObject(); go; go = go->GetParent()) {
        for (Rigidbody* rb : go->GetComponents<Rigidbody>())
            if (rb->GetEnabled() && go->ActiveInHierarchy()) return rb;
    }
    return nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    phys::PhysicsShape s;
    BuildShape(s);
    return phys::ClosestPointOnShape(s, worldPoint);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (ray.direction() == Vector3::zero() || !(maxDistance >= 0)) return false;
    phys::PhysicsShape s;
    BuildShape(s);
    float distance = 0;
    Vector3 normal;
    // On a miss, hit keeps whatever the caller had in it.
    if (!phys::RaycastShape(s, ray.origin(), ray.direction(), maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = GetAttachedRigidbody();
    // With a body, the hit names the body's transform, so every part of a compound reports the
    // same one.
    hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : GetTransform();
    return true;
}

void Collider::SetShapeFieldsAt(const void* first, int count, bool lastIsInt) {
    // For other counts mFloatFields stays 0, its default, and ReadShapeFields falls back to the
    // virtual call.
    if (count != 4 && count != 6) return;  // read through GetShapeFields()
    mFloatFields = uint8_t(count);
    mLastFieldIsInt = lastIsInt;
    // Kept as an offset from this object's start, which ReadShapeFields adds back to its own
    // address. It is stored in 16 bits, so the fields must lie within the first 65535 bytes.
    mFloatFieldsAt = uint16_t(static_cast<const char*>(first) - reinterpret_cast<const char*>(this));
}

float Collider::MaxScale() const {
    const Vector3 s = GetTransform()->GetLossyScale();
    return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}

void Collider::OnEnable() {
    // With no current world the collider stays unregistered, and mWorld remains null.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::OnDisable() {
    // Uses the world it is registered with rather than the current one, which may be a different
    // world by now.
    if (mWorld) mWorld->RemoveCollider(this);
}

}  // namespace engine

/*
 * Removes the children of a transform, either at the end of the frame or at once, and measures
 * distances between world positions. The Sqr variants skip the square root, so a limit compared
 * with them must be squared too.
 */
#include "framework/util/TransformExtensions.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"

namespace Zenn {

void TransformExtensions::DestroyChildren(engine::Transform* t) {
    if (!t) return;
    // Deferred destroys leave the children in place until the frame ends, so indices stay valid.
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!child) continue;
        engine::GameObject* object = child->GetGameObject();
        object->SetActive(false);
        engine::Destroy(object);
    }
}

void TransformExtensions::DestroyChildrenImmediate(engine::Transform* t) {
    if (!t) return;
    // Each immediate destroy moves the remaining children down, so index 0 is the next one to go;
    // stepping an index upward here would skip every other child.
    while (t->ChildCount() > 0) {
        const size_t before = t->ChildCount();
        engine::DestroyImmediate(t->GetChild(0)->GetGameObject());
        if (t->ChildCount() >= before) break;  // the engine refused; do not spin
    }
}

float TransformExtensions::DistanceTo(const engine::Transform& t, const engine::Transform& other) {
    return engine::Vector3::Distance(t.GetPosition(), other.GetPosition());
}

// Positions (0, 0, 0) and (3, 0, 4) give 25 here and 5 from DistanceTo.
float TransformExtensions::DistanceToSqr(const engine::Transform& t, const engine::Transform& other) {
    return (t.GetPosition() - other.GetPosition()).SqrMagnitude();
}

float TransformExtensions::DistanceTo(const engine::Transform& t, const engine::Vector3& point) {
    return engine::Vector3::Distance(t.GetPosition(), point);
}

float TransformExtensions::DistanceToSqr(const engine::Transform& t, const engine::Vector3& point) {
    return (t.GetPosition() - point).SqrMagnitude();
}

// Positions that differ by (3, 100, 4) give sqrt(9 + 16) = 5; the 100 of height does not count.
float TransformExtensions::DistanceToXZ(const engine::Transform& t, const engine::Transform& other) {
    return std::sqrt(DistanceToXZSqr(t, other));
}

float TransformExtensions::DistanceToXZSqr(const engine::Transform& t, const engine::Transform& other) {
    const engine::Vector3 d = t.GetPosition() - other.GetPosition();
    return d.x * d.x + d.z * d.z;
}

}  // namespace Zenn

/*
 * Turns a local centre and size into a world-space oriented box for the physics code. The
 * constructor tells the base class where the six shape floats lie, so changes can be noticed
 * without a virtual call; GetShapeFields lists the same values in the same order and must stay in
 * step.
 */
#include "engine/physics/BoxCollider.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::BoxCollider, "BoxCollider", __COUNTER__) {
    type.Base<engine::Collider>();
    type.ENGINE_FIELD(mCenter);
    type.ENGINE_FIELD(mSize);
}

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "a box's centre and size are six floats in a row");

BoxCollider::BoxCollider() {
    // Reads on from mCenter into mSize, so the two must stay adjacent and in this order.
    SetShapeFieldsAt(&mCenter.x, 6);
}

void BoxCollider::BuildShape(phys::PhysicsShape& out) const {
    const Transform* t = GetTransform();
    const Quaternion q = t->GetRotation();
    const Vector3 scale = t->GetLossyScale();
    out.kind = phys::ShapeKind::Box;
    out.center = t->TransformPoint(mCenter);
    out.axis[0] = q * Vector3(1, 0, 0);
    out.axis[1] = q * Vector3(0, 1, 0);
    out.axis[2] = q * Vector3(0, 0, 1);
    // Half extents stay non-negative under mirroring: size 2 with scale -3 gives 3.
    for (int i = 0; i < 3; ++i)
        out.half[i] = std::fabs(mSize[i] * scale[i]) * 0.5f;
    out.ComputeBounds();
}

float BoxCollider::Volume() const {
    const Vector3 s = GetTransform()->GetLossyScale();
    return std::fabs(mSize.x * s.x * mSize.y * s.y * mSize.z * s.z);
}

BoxCollider::ShapeFields BoxCollider::GetShapeFields() const {
    return {mCenter.x, mCenter.y, mCenter.z, mSize.x, mSize.y, mSize.z};
}

}  // namespace engine

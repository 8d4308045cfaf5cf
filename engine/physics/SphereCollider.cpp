/*
 * Turns a local centre and radius into a world-space sphere for the physics code, and reports its
 * volume from the same scaled radius.
 */
#include "engine/physics/SphereCollider.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::SphereCollider, "SphereCollider", __COUNTER__) {
    type.Base<engine::Collider>();
    type.ENGINE_FIELD(mCenter);
    type.ENGINE_FIELD(mRadius);
}

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "a sphere's centre and radius are four floats in a row");

SphereCollider::SphereCollider() {
    // Reads mCenter and mRadius as four consecutive floats, so mRadius must stay declared right
    // after mCenter.
    SetShapeFieldsAt(&mCenter.x, 4);
}

void SphereCollider::BuildShape(phys::PhysicsShape& out) const {
    out.kind = phys::ShapeKind::Sphere;
    out.center = GetTransform()->TransformPoint(mCenter);
    out.p0 = out.p1 = out.center;
    // A negative radius counts by its size: -0.5 at a largest scale of 2 gives 1. Volume must use
    // the same formula.
    out.radius = std::fabs(mRadius) * MaxScale();
    out.ComputeBounds();
}

float SphereCollider::Volume() const {
    const float r = std::fabs(mRadius) * MaxScale();
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

SphereCollider::ShapeFields SphereCollider::GetShapeFields() const {
    return {mCenter.x, mCenter.y, mCenter.z, mRadius, 0, 0};
}

}  // namespace engine

/*
 * Turns a local centre, radius, height and axis into a world-space segment with a radius. Volume
 * measures that built shape, so it follows the same scaling and clamping rules. The constructor
 * registers the six adjacent values, and GetShapeFields must list them in the same order.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::CapsuleCollider, "CapsuleCollider", __COUNTER__) {
    type.Base<engine::Collider>();
    type.ENGINE_FIELD(mCenter);
    type.ENGINE_FIELD(mRadius);
    type.ENGINE_FIELD(mHeight);
    type.ENGINE_FIELD(mDirection);
}

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(int) == sizeof(float),
              "a capsule's centre, radius, height and direction are six values in a row");

CapsuleCollider::CapsuleCollider() {
    // The true flag marks the sixth value, mDirection, as an int, so the base converts it instead
    // of reading its bits as a float.
    SetShapeFieldsAt(&mCenter.x, 6, true);
}

void CapsuleCollider::BuildShape(phys::PhysicsShape& out) const {
    const Transform* t = GetTransform();
    // A direction outside 0..2 falls back to y, which also keeps the indexing below in range.
    const int axis = mDirection >= 0 && mDirection <= 2 ? mDirection : 1;
    const Vector3 scale = t->GetLossyScale();
    // The radius scales with the larger of the two cross axes, the length with the capsule's axis.
    float rs = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) rs = std::max(rs, std::fabs(scale[i]));
    const float radius = std::fabs(mRadius) * rs;
    // The length is never below the two caps, so half below cannot go negative. Radius 0.5 and
    // height 2 give half = 0.5; height 0.5 is raised to 1, giving half = 0, a sphere.
    const float length = std::max(std::fabs(mHeight) * std::fabs(scale[axis]), 2 * radius);
    Vector3 dir;
    dir[axis] = 1;
    const Vector3 worldDir = t->TransformDirection(dir);
    const float half = length * 0.5f - radius;
    out.kind = phys::ShapeKind::Capsule;
    out.center = t->TransformPoint(mCenter);
    out.p0 = out.center - worldDir * half;
    out.p1 = out.center + worldDir * half;
    out.radius = radius;
    out.ComputeBounds();
}

float CapsuleCollider::Volume() const {
    phys::PhysicsShape s;
    BuildShape(s);
    const float len = (s.p1 - s.p0).Magnitude();
    // Cylinder plus the two caps as one sphere, with πr² factored out: r = 0.5 and len = 1 give
    // about 1.31.
    return Mathf::PI * s.radius * s.radius * (len + 4.0f / 3.0f * s.radius);
}

CapsuleCollider::ShapeFields CapsuleCollider::GetShapeFields() const {
    return {mCenter.x, mCenter.y, mCenter.z, mRadius, mHeight, float(mDirection)};
}

}  // namespace engine

#pragma once
// BoxCollider: a box aligned with its object's axes. On a dynamic body it collides by its corners
// against boxes and heightfields (and exactly against spheres and capsules), so edge-on-edge
// touches between boxes are missed.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider();

    void BuildShape(phys::PhysicsShape& out) const override;
    float Volume() const override;
    ShapeFields GetShapeFields() const override;

    Vector3 mCenter;         // centre in the object's local space, metres
    Vector3 mSize{1, 1, 1};  // full size along the local axes before scaling, metres
};

}  // namespace engine

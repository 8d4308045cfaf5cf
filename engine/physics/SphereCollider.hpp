#pragma once
// SphereCollider: a sphere around a local centre; the radius grows with the largest world scale
// component.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider();

    void BuildShape(phys::PhysicsShape& out) const override;
    float Volume() const override;
    ShapeFields GetShapeFields() const override;

    Vector3 mCenter;       // centre in the object's local space, metres
    float mRadius = 0.5f;  // radius before scaling, metres
};

}  // namespace engine

#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one local axis. mHeight is the whole
// length including both caps (never less than twice the radius).
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider();

    void BuildShape(phys::PhysicsShape& out) const override;
    float Volume() const override;
    ShapeFields GetShapeFields() const override;

    Vector3 mCenter;       // centre in the object's local space, metres
    float mRadius = 0.5f;  // radius before scaling, metres
    float mHeight = 2.0f;  // end-to-end length before scaling, metres
    int mDirection = 1;    // local axis of the length: 0 = x, 1 = y, 2 = z
};

}  // namespace engine

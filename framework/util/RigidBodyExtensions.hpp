#pragma once
// Force shortcuts on a rigid body along its own axes. Forward, right and up are the unit axes of
// the body's transform in world space; positions given as local are points in the body's
// object space, turned into world points by its transform. Forces are in newtons (or as the
// force mode reads them).
#include "engine/math/Vector3.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Zenn {

class RigidBodyExtensions {
public:
    // forward x force, right x force, up x force through the centre of mass (Force mode).
    static void AddForwardForce(engine::Rigidbody& rb, float force);
    static void AddRightForce(engine::Rigidbody& rb, float force);
    static void AddUpForce(engine::Rigidbody& rb, float force);
    // localForce turned into world axes by the transform's rotation, applied at the world point
    // of localPos.
    static void AddForceAtPositionRelative(engine::Rigidbody& rb, const engine::Vector3& localForce,
                                           const engine::Vector3& localPos,
                                           engine::ForceMode mode = engine::ForceMode::Force);
    // forward x force, right x force, up x force and -up x force at the world point of localPos.
    static void AddForwardForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                  const engine::Vector3& localPos,
                                                  engine::ForceMode mode = engine::ForceMode::Force);
    static void AddRightForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                const engine::Vector3& localPos,
                                                engine::ForceMode mode = engine::ForceMode::Force);
    static void AddUpForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                             const engine::Vector3& localPos,
                                             engine::ForceMode mode = engine::ForceMode::Force);
    static void AddDownForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                               const engine::Vector3& localPos,
                                               engine::ForceMode mode = engine::ForceMode::Force);
};

}  // namespace Zenn

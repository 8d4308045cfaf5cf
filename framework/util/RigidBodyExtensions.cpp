/*
 * Turns a force given along a body's own axes into a world-space force and hands it to the rigid
 * body. The helpers at the top read the body's transform afresh on each call, so the direction
 * follows its current attitude. The public methods differ in the axis they scale and in whether
 * they also pass a world point where the force acts.
 */
#include "framework/util/RigidBodyExtensions.hpp"

#include "engine/core/Transform.hpp"

namespace Zenn {

namespace {
// A body always sits on an object with a transform; a loose one (not on any object) reads its
// axes as the world's.
engine::Vector3 Forward(const engine::Rigidbody& rb) {
    const engine::Transform* t = rb.GetTransform();
    return t ? t->Forward() : engine::Vector3::forward();
}
engine::Vector3 Right(const engine::Rigidbody& rb) {
    const engine::Transform* t = rb.GetTransform();
    return t ? t->Right() : engine::Vector3::right();
}
engine::Vector3 Up(const engine::Rigidbody& rb) {
    const engine::Transform* t = rb.GetTransform();
    return t ? t->Up() : engine::Vector3::up();
}
// Unlike the axis helpers, this takes the transform's position and scale into account as well as
// its rotation. Without a transform the local point is already taken as a world point.
engine::Vector3 WorldPoint(const engine::Rigidbody& rb, const engine::Vector3& localPos) {
    const engine::Transform* t = rb.GetTransform();
    return t ? t->TransformPoint(localPos) : localPos;
}
}  // namespace

// A negative force pushes backwards, since the unit axis is simply scaled by it.
void RigidBodyExtensions::AddForwardForce(engine::Rigidbody& rb, float force) {
    rb.AddForce(Forward(rb) * force);
}

void RigidBodyExtensions::AddRightForce(engine::Rigidbody& rb, float force) {
    rb.AddForce(Right(rb) * force);
}

void RigidBodyExtensions::AddUpForce(engine::Rigidbody& rb, float force) {
    rb.AddForce(Up(rb) * force);
}

void RigidBodyExtensions::AddForceAtPositionRelative(engine::Rigidbody& rb, const engine::Vector3& localForce,
                                                     const engine::Vector3& localPos,
                                                     engine::ForceMode mode) {
    const engine::Transform* t = rb.GetTransform();
    // Only the rotation is applied, so the object's scale cannot change the strength of the force.
    // At scale 2, a localForce of (0, 0, 10) keeps its length of 10, while a localPos of (0, 0, 1)
    // lands 2 units from the object's origin.
    const engine::Vector3 worldForce = t ? t->GetRotation() * localForce : localForce;
    rb.AddForceAtPosition(worldForce, WorldPoint(rb, localPos), mode);
}

void RigidBodyExtensions::AddForwardForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                            const engine::Vector3& localPos,
                                                            engine::ForceMode mode) {
    // The force also turns the body when its line of action misses the centre of mass.
    rb.AddForceAtPosition(Forward(rb) * force, WorldPoint(rb, localPos), mode);
}

void RigidBodyExtensions::AddRightForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                          const engine::Vector3& localPos,
                                                          engine::ForceMode mode) {
    rb.AddForceAtPosition(Right(rb) * force, WorldPoint(rb, localPos), mode);
}

void RigidBodyExtensions::AddUpForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                       const engine::Vector3& localPos,
                                                       engine::ForceMode mode) {
    rb.AddForceAtPosition(Up(rb) * force, WorldPoint(rb, localPos), mode);
}

void RigidBodyExtensions::AddDownForceAtPositionRelative(engine::Rigidbody& rb, float force,
                                                         const engine::Vector3& localPos,
                                                         engine::ForceMode mode) {
    // The minus applies to the axis before the scaling, so a force of 5 acts as -5 along up, and a
    // negative force lifts.
    rb.AddForceAtPosition(-Up(rb) * force, WorldPoint(rb, localPos), mode);
}

}  // namespace Zenn

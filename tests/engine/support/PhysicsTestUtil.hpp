#pragma once
// Small builders shared by the physics tests: a runtime that steps one fixed step per frame and
// objects with bodies and colliders made in code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/TerrainCollider.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace physics_test {

using engine::Vector3;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsFixture : public EngineTest {
protected:
    PhysicsFixture() { engine::Physics::ResetSettings(); }
    ~PhysicsFixture() override { engine::Physics::ResetSettings(); }

    // Runs `steps` frames of exactly one fixed step each.
    void Step(int steps = 1) { mRuntime.RunFrames(steps, 0.02f); }

    // An object at the world position, or at the local position under parent.
    engine::GameObject* Make(const char* name, const Vector3& position,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) {
            go->GetTransform()->SetParent(parent->GetTransform(), false);
            go->GetTransform()->SetLocalPosition(position);
        } else {
            go->GetTransform()->SetPosition(position);
        }
        return go;
    }
    engine::SphereCollider* Sphere(engine::GameObject* go, float radius) {
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->mRadius = radius;
        return s;
    }
    engine::BoxCollider* Box(engine::GameObject* go, const Vector3& size) {
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->mSize = size;
        return b;
    }
    // A static floor box whose top face is at y = top.
    engine::BoxCollider* Floor(float top = 0, const char* name = "Floor") {
        engine::GameObject* go = Make(name, {0, top - 1, 0});
        return Box(go, {200, 2, 200});
    }
    // A dynamic ball of the given radius and mass.
    engine::Rigidbody* Ball(const char* name, const Vector3& position, float radius = 0.5f, float mass = 1) {
        engine::GameObject* go = Make(name, position);
        Sphere(go, radius);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    engine::Runtime mRuntime;
};

}  // namespace physics_test

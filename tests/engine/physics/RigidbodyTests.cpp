/*
 * Checks how a body gathers forces, impulses and torques before anything is integrated. Pushes go
 * in through the Add calls, which convert them by mass, rotation or lever arm, and are read back
 * from separate sums for force, impulse, torque and angular impulse. No test here steps the world,
 * so the sums stay until they are cleared. The last test covers the lower limit on mass and
 * creation of the component by its type name.
 */
#include "engine/physics/Rigidbody.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RigidbodyTest : public EngineTest {
protected:
    // Members are built in the order they are declared, so the runtime exists before the body's
    // object is created and is destroyed after the pointer to it is gone.
    engine::Runtime mRuntime;
    Rigidbody* mBody = engine::GameObject::Create("Body")->AddComponent<Rigidbody>();
};

TEST_F(RigidbodyTest, ForceModesGatherIntoForceOrImpulse) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vector3 force;    // expected accumulated force, N
        Vector3 impulse;  // expected accumulated impulse, N·s
    };
    const Case cases[] = {
        {"force as given", ForceMode::Force, {1, 2, 3}, {}},
        {"acceleration times mass", ForceMode::Acceleration, {2, 4, 6}, {}},
        {"impulse as given", ForceMode::Impulse, {}, {1, 2, 3}},
        {"velocity change times mass", ForceMode::VelocityChange, {}, {2, 4, 6}},
    };
    // With a mass of 2 the scaled modes stand out: two pushes of (0.5, 1, 1.5) sum to (1, 2, 3) as
    // given and to (2, 4, 6) times mass. These values are exact in binary, so plain equality
    // works.
    mBody->SetMass(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mBody->ClearAccumulated();
        mBody->AddForce({0.5f, 1, 1.5f}, c.mode);
        mBody->AddForce({0.5f, 1, 1.5f}, c.mode);  // adds up until the step
        EXPECT_EQ(mBody->GetAccumulatedForce(), c.force);
        EXPECT_EQ(mBody->GetAccumulatedImpulse(), c.impulse);
        EXPECT_EQ(mBody->GetAccumulatedTorque(), Vector3::zero());
        EXPECT_EQ(mBody->GetVelocity(), Vector3::zero());  // nothing integrates yet
    }
}

TEST_F(RigidbodyTest, RelativeForcesAndTorquesTurnWithTheBody) {
    mBody->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // nose toward +X
    mBody->AddRelativeForce({0, 0, 10});
    // The same turn that takes +Z to +X takes +X to -Z, so the torque ends up along -Z.
    mBody->AddRelativeTorque({3, 0, 0}, ForceMode::Impulse);
    ExpectNear(mBody->GetAccumulatedForce(), {10, 0, 0});
    ExpectNear(mBody->GetAccumulatedAngularImpulse(), {0, 0, -3});
}

TEST_F(RigidbodyTest, AForceAtAPointAddsTheTorqueAboutTheWorldCentreOfMass) {
    engine::Transform* t = mBody->GetTransform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    mBody->SetCenterOfMass({0, 0, 1});  // one metre ahead of the origin: world (2, 2, 3)
    ExpectNear(mBody->GetWorldCenterOfMass(), {2, 2, 3});
    mBody->AddForceAtPosition({0, 10, 0}, {4, 2, 3});
    ExpectNear(mBody->GetAccumulatedForce(), {0, 10, 0});
    ExpectNear(mBody->GetAccumulatedTorque(), {0, 0, 20});                 // (2, 0, 0) x (0, 10, 0)
    // Impulses have a sum of their own, so the torque of 20 gathered above does not disturb this
    // check.
    mBody->AddForceAtPosition({0, 10, 0}, {2, 2, 3}, ForceMode::Impulse);  // through the centre
    ExpectNear(mBody->GetAccumulatedAngularImpulse(), Vector3::zero());
    mBody->ClearAccumulated();
    EXPECT_EQ(mBody->GetAccumulatedTorque(), Vector3::zero());
    EXPECT_EQ(mBody->GetAccumulatedForce(), Vector3::zero());
}

TEST_F(RigidbodyTest, MassHasAFloorAndTheTypeIsRegistered) {
    EXPECT_EQ(mBody->GetMass(), 1.0f);
    // The capture has to exist before the mass is set, or the warning would not be counted.
    engine::LogCapture log;
    mBody->SetMass(0);
    EXPECT_EQ(mBody->GetMass(), 1e-7f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    const engine::TypeInfo* info = engine::TypeRegistry::Find("Rigidbody");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("mMass"), nullptr);
    EXPECT_NE(info->FindField("mCenterOfMass"), nullptr);
    auto* added = engine::TypeRegistry::AddComponent(engine::GameObject::Create("Loaded"), "Rigidbody");
    EXPECT_NE(dynamic_cast<Rigidbody*>(added), nullptr);
}

}  // namespace

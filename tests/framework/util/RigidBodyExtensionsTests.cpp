/*
 * Applies forces through the helpers and reads back what the body has accumulated. No frame is
 * run, so nothing is integrated or cleared by a simulation step, and the values can be compared
 * directly with hand-worked vectors. The body is turned so that none of its axes lies on the world
 * axis of the same name, which exposes a helper that skips the change from local to world space.
 */
#include "framework/util/RigidBodyExtensions.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::ForceMode;
using engine::Vector3;
using Zenn::RigidBodyExtensions;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A body at (10, 0, 0) turned 90 degrees about Y and 90 about Z (Euler z, x, y): its forward is
// world +X, its right world +Y and its up world +Z. Centre of mass at the origin of the object.
class RigidBodyExtensionsTest : public FrameworkTest {
protected:
    void SetUp() override {
        engine::Transform* t = mBody->GetTransform();
        t->SetPosition({10, 0, 0});
        t->SetRotation(engine::Quaternion::Euler(0, 90, 90));
        // These three checks guard the premise of the fixture: every expected vector below assumes
        // these axes.
        ExpectNear(t->Forward(), {1, 0, 0});
        ExpectNear(t->Right(), {0, 1, 0});
        ExpectNear(t->Up(), {0, 0, 1});
    }
    engine::Runtime mRuntime;
    // The initialiser creates a game object, so this member has to stay below the runtime, which
    // is then constructed first.
    engine::Rigidbody* mBody = engine::GameObject::Create("Body")->AddComponent<engine::Rigidbody>();
};

TEST_F(RigidBodyExtensionsTest, AxisForcesActThroughTheCentreOfMass) {
    const struct {
        const char* name;
        void (*add)(engine::Rigidbody&, float);
        Vector3 expected;
    } cases[] = {
        {"forward", &RigidBodyExtensions::AddForwardForce, {4, 0, 0}},
        {"right", &RigidBodyExtensions::AddRightForce, {0, 4, 0}},
        {"up", &RigidBodyExtensions::AddUpForce, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one body, and without the reset each would add to the force left by the
        // row before.
        mBody->ClearAccumulated();
        c.add(*mBody, 4);
        ExpectNear(mBody->GetAccumulatedForce(), c.expected);
        // A push through the centre of mass has no lever arm, so any torque here means the force
        // was applied elsewhere.
        ExpectNear(mBody->GetAccumulatedTorque(), Vector3::zero());
    }
}

TEST_F(RigidBodyExtensionsTest, ForcesAtALocalPointAddTheirLeverTorque) {
    // Local (0, 0, 2) is two metres ahead: world (12, 0, 0), lever (2, 0, 0).
    const Vector3 localPos(0, 0, 2);
    const struct {
        const char* name;
        void (*add)(engine::Rigidbody&, float, const Vector3&, ForceMode);
        Vector3 force;
    } cases[] = {
        {"forward", &RigidBodyExtensions::AddForwardForceAtPositionRelative, {3, 0, 0}},
        {"right", &RigidBodyExtensions::AddRightForceAtPositionRelative, {0, 3, 0}},
        {"up", &RigidBodyExtensions::AddUpForceAtPositionRelative, {0, 0, 3}},
        {"down", &RigidBodyExtensions::AddDownForceAtPositionRelative, {0, 0, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mBody->ClearAccumulated();
        c.add(*mBody, 3, localPos, ForceMode::Force);
        ExpectNear(mBody->GetAccumulatedForce(), c.force);
        // Torque is lever x force. Forward runs along the lever and gives none; right gives (2, 0,
        // 0) x (0, 3, 0) = (0, 0, 6), up gives (0, -6, 0) and down the reverse.
        ExpectNear(mBody->GetAccumulatedTorque(), Vector3::Cross({2, 0, 0}, c.force));
    }
}

TEST_F(RigidBodyExtensionsTest, ALocalForceTurnsWithTheBodyAndKeepsItsMode) {
    // Local +X (the body's right) is world +Y; applied at local (0, 1, 0), world (10, 0, 1).
    RigidBodyExtensions::AddForceAtPositionRelative(*mBody, {5, 0, 0}, {0, 1, 0}, ForceMode::Impulse);
    // Impulses are accumulated apart from forces, so a zero here shows that the mode was passed
    // on.
    ExpectNear(mBody->GetAccumulatedForce(), Vector3::zero());
    ExpectNear(mBody->GetAccumulatedImpulse(), {0, 5, 0});
    // Works out to (-5, 0, 0): the point lies one metre along world +Z from the centre of mass.
    ExpectNear(mBody->GetAccumulatedAngularImpulse(), Vector3::Cross({0, 0, 1}, {0, 5, 0}));
}

}  // namespace

// Wheels: a four-wheeled cart at rest under load, driven, coasting and braking on a flat floor.
#include <cmath>

#include "engine/physics/Collision.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "tests/engine/support/PhysicsTestUtil.hpp"

namespace {

using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;
using engine::WheelHit;
using physics_test::ExpectNear;

class ContactCounter : public engine::Component {
public:
    int contacts = 0;  // collision enters heard
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
};

class WheelTest : public physics_test::PhysicsFixture {
protected:
    // A 1000 kg cart: a 2 x 0.5 x 4 m box with four wheels of radius 0.4 m and 0.3 m of travel.
    void BuildCart() {
        engine::BoxCollider* floor = Floor();
        mFloorLog = floor->GetGameObject()->AddComponent<ContactCounter>();
        engine::GameObject* cart = Make("Cart", {0, 0.7f, 0});
        Box(cart, {2, 0.5f, 4});
        mBody = cart->AddComponent<Rigidbody>();
        mBody->SetMass(1000);
        const Vector3 mounts[4] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            WheelCollider* w = Make("Wheel", mounts[i], cart)->AddComponent<WheelCollider>();
            w->mRadius = 0.4f;
            w->mSuspensionDistance = 0.3f;
            w->mSuspensionSpring = {40000, 5000, 0.5f};
            mWheels[i] = w;
        }
    }
    float Speed() const { return mBody->GetVelocity().z; }

    Rigidbody* mBody = nullptr;
    WheelCollider* mWheels[4] = {};
    ContactCounter* mFloorLog = nullptr;
};

TEST_F(WheelTest, AtRestUnderLoadEachWheelCarriesItsShareAtTheTargetPosition) {
    BuildCart();
    Step(150);
    float total = 0;
    for (WheelCollider* w : mWheels) {
        ASSERT_TRUE(w->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(w->GetSprungMass(), 250, 1);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_EQ(hit.collider->GetGameObject()->GetName(), "Floor");
        EXPECT_NEAR(w->GetRpm(), 0, 0.5f);
        total += hit.force;
    }
    EXPECT_NEAR(total, 1000 * 9.81f, 100);
    // At the target position the mount sits radius + travel - 0.5·travel above the ground.
    EXPECT_NEAR(mBody->GetPosition().y, 0.4f + 0.15f, 0.01f);
    EXPECT_NEAR(mBody->GetVelocity().Magnitude(), 0, 0.01f);
    EXPECT_EQ(mFloorLog->contacts, 0);  // wheels raise no contacts, the chassis never touched
}

TEST_F(WheelTest, MotorTorqueDrivesTheCartAndTheWheelsRollWithIt) {
    BuildCart();
    Step(50);
    for (WheelCollider* w : mWheels)
        w->SetMotorTorque(400);
    Step(100);  // 2 s at 1600 N·m / 0.4 m = 4000 N: about 4 m/s² less the spin-up
    EXPECT_GT(Speed(), 6);
    EXPECT_LT(Speed(), 8.5f);
    for (WheelCollider* w : mWheels)
        w->SetMotorTorque(0);
    Step(25);
    const float rolling = Speed() / 0.4f * 60 / (2 * engine::Mathf::PI);
    for (WheelCollider* w : mWheels)
        EXPECT_NEAR(w->GetRpm(), rolling, rolling * 0.02f);
    EXPECT_NEAR(mBody->GetPosition().x, 0, 0.01f);  // straight ahead
    WheelHit hit;
    ASSERT_TRUE(mWheels[0]->GetGroundHit(hit));
    ExpectNear(hit.forwardDir, {0, 0, 1}, 1e-3f);
    ExpectNear(hit.sidewaysDir, {1, 0, 0}, 1e-3f);
}

TEST_F(WheelTest, BrakesStopARollingCartWhileACoastingOneRollsOn) {
    struct Case {
        const char* name;
        float brake;    // N·m per wheel
        float maxStop;  // most seconds to a stop (0: must not stop within 4 s)
    };
    const Case cases[] = {
        {"no brake coasts", 0, 0},
        {"firm brake", 800, 4.0f},              // 3200 N·m / 0.4 m = 8000 N on 1000 kg: 8 m/s²
        {"locking brake slides", 20000, 5.0f},  // locked: the sliding value 0.5 g
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildCart();
        Step(50);
        mBody->SetVelocity({0, 0, 20});
        Step(10);  // the wheels spin up to the ground speed
        for (WheelCollider* w : mWheels)
            w->SetBrakeTorque(c.brake);
        const float startZ = mBody->GetPosition().z;
        int steps = 0;
        while (Speed() > 0.05f && steps < 200) {
            Step();
            ++steps;
        }
        if (c.maxStop == 0) {
            EXPECT_EQ(steps, 200);
            EXPECT_GT(Speed(), 19);
        } else {
            EXPECT_LT(float(steps) * 0.02f, c.maxStop);
            EXPECT_LT(mBody->GetPosition().z - startZ, 45);
            Step(50);  // and it stays stopped, upright
            EXPECT_NEAR(Speed(), 0, 0.05f);
            EXPECT_NEAR(mBody->GetPosition().y, 0.55f, 0.05f);
        }
        engine::DestroyImmediate(mBody->GetGameObject());
        engine::DestroyImmediate(mFloorLog->GetGameObject());
    }
}

}  // namespace

#include "flight/aircraft/NimboFlightPhysics.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kDeg = engine::Mathf::Deg2Rad;

// An aircraft in level flight at 1000 m, nose along +z, with the class defaults.
struct Flight {
    NimboFlightData data = [] {
        NimboFlightData d;
        d.mOnGround = false;
        d.testAltitudeAGL = 1000;
        d.mcLCritical = d.mAsdAlphaIntercept + d.mAsdAlphaSlope * d.mAsdAlphaCritical;
        return d;
    }();
    FlightControls controls;
    FlightBody body = {{0, 1000, 0}, Quaternion::identity(), {0, 0, 60}, {}};
    FlightEnvironment env;

    // The velocity for a given angle of attack (degrees) at a speed, body level.
    void SetAngleOfAttack(float deg, float speed = 60) {
        body.velocity = Vector3(0, -std::sin(deg * kDeg), std::cos(deg * kDeg)) * speed;
    }
    FlightPreCalcResult Pre() const { return NimboFlightPhysics::PreCalculate(data, body, env); }
    // Both stages, with the state the first leaves for the second.
    FlightForceResult Step() {
        FlightPreCalcResult pre = Pre();
        data = pre.data;
        return NimboFlightPhysics::Forces(data, controls, body, env);
    }
};

TEST(NimboFlightPhysics, StallBeginsJustPastTheStallAngleAndRecoversOnce) {
    Flight f;
    // The wing incidence sets the angle exactly (the airflow along the nose gives 0).
    f.data.mAsdWingAngle = 10;
    FlightPreCalcResult at = f.Pre();
    EXPECT_FALSE(at.data.mInStall);
    EXPECT_EQ(at.stallMessage, FlightStallMessage::None);

    f.data.mAsdWingAngle = 10.01f;
    for (int step = 0; step < 3; ++step) {  // the message repeats every step while stalled
        FlightPreCalcResult beyond = f.Pre();
        EXPECT_TRUE(beyond.data.mInStall);
        EXPECT_EQ(beyond.stallMessage, FlightStallMessage::InStall);
        f.data = beyond.data;
        f.data.mAsdWingAngle = 10.01f;
    }
    f.data.mAsdWingAngle = 5;
    FlightPreCalcResult back = f.Pre();
    EXPECT_FALSE(back.data.mInStall);
    EXPECT_EQ(back.stallMessage, FlightStallMessage::Recover);
    EXPECT_EQ(NimboFlightPhysics::PreCalculate(back.data, f.body, f.env).stallMessage,
              FlightStallMessage::None);

    // No recovery message above the maximum altitude; on the ground the flag keeps its value.
    f.data.mInStall = true;
    f.data.testAltitudeAGL = f.data.mAsdMaxAlt + 1;
    FlightPreCalcResult high = f.Pre();
    EXPECT_FALSE(high.data.mInStall);
    EXPECT_EQ(high.stallMessage, FlightStallMessage::None);
    f.data.mOnGround = true;
    f.data.mAsdWingAngle = 20;
    EXPECT_TRUE(f.Pre().data.mInStall);
    EXPECT_EQ(f.Pre().stallMessage, FlightStallMessage::None);
}

TEST(NimboFlightPhysics, LiftCoefficientInAndOutOfTheStall) {
    struct Case {
        const char* name;
        float aoa;      // angle of attack of the airflow, degrees
        bool casual;    // casual difficulty
        float cL;       // expected lift coefficient
        float aoaUsed;  // angle the lift model uses, degrees
    };
    const Case cases[] = {
        {"linear below the stall", 5, false, 0.55f, 5},
        {"positive stall drops the aircraft", 15, false, -0.1f, 15},
        {"negative stall gives the negative critical lift", -15, false, -1.1f, -15},
        {"far past the stall the angle is clamped", 40, false, -0.1f, 25},
        {"casual stall keeps the lift curve at the clamp", 40, true, 25 * 0.11f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.env.casual = c.casual;
        f.SetAngleOfAttack(c.aoa);
        FlightPreCalcResult pre = f.Pre();
        EXPECT_NEAR(pre.data.mCurAngleOfAttack, c.aoaUsed, 1e-3f);
        float cL = 0, cD = 0;
        NimboFlightPhysics::Coefficients(pre.data, f.controls, c.casual, cL, cD);
        EXPECT_NEAR(cL, c.cL, 1e-3f);
        // The lift of the step is that coefficient times q S, along the aircraft's up axis.
        FlightForceResult out = NimboFlightPhysics::Forces(pre.data, f.controls, f.body, f.env);
        EXPECT_NEAR(out.data.testLift, c.cL * pre.data.mDynamicPressure * 29.17f, 1.0f);
    }
}

TEST(NimboFlightPhysics, DeckWindCountsAboveOneMetrePerSecondAndFades) {
    struct Case {
        const char* name;
        float speed;      // body speed, m/s
        float airFactor;  // weight of the deck wind
        float airspeed;   // expected mVelocityMag, m/s
    };
    const Case cases[] = {
        {"rolling on deck", 2, 1, 17},
        {"standing still", 1, 1, 1},
        {"half faded after take-off", 40, 0.5f, 47.5f},
        {"faded out", 40, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.data.mAsdFlightDeckWind = 15;
        f.data.mAirFactor = c.airFactor;
        f.body.velocity = {0, 0, c.speed};
        FlightPreCalcResult pre = f.Pre();
        EXPECT_FLOAT_EQ(pre.data.mVelocityMag, c.airspeed);
        EXPECT_FLOAT_EQ(pre.data.mTestVel, c.speed);
    }
    // 17 m/s is about 33 knots on the contract's readout.
    EXPECT_NEAR(17 * 1.94384f, 33.0f, 0.1f);
}

TEST(NimboFlightPhysics, AltitudeFadesThrustAndLiftButNotDrag) {
    struct Case {
        float above;   // metres above mAsdMaxAlt
        float factor;  // expected thrust and lift factor
    };
    const Case cases[] = {{-100, 1}, {300, 0.5f}, {600, 0}, {2000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.above);
        Flight f;
        f.controls.throttle = 1;
        f.data.mAsdWingAngle = 4;  // some lift
        f.body.position.y = f.data.mAsdMaxAlt + c.above;
        FlightForceResult out = f.Step();
        EXPECT_FLOAT_EQ(out.data.mAltFactor, c.factor);
        // Level body: thrust and drag lie along z, lift and weight along y.
        const float q = out.data.mDynamicPressure;
        const float cL = 4 * 0.11f;
        const float cD = 0.015f + 0.015f * cL * cL + 0.1f;  // gear down
        EXPECT_NEAR(out.force.z, 24890 * c.factor - cD * q * 29.17f, 1.0f);
        EXPECT_NEAR(out.force.y, cL * q * 29.17f * c.factor - 9.8f * 4073, 1.0f);
    }
}

TEST(NimboFlightPhysics, PropellerThrustFallsWithAirspeed) {
    struct Case {
        float halfSpeed;  // airspeed of half thrust, m/s (0: constant)
        float speed;      // airspeed, m/s
        float thrust;     // expected full-throttle thrust, N
    };
    const Case cases[] = {
        {0, 250, 24890}, {100, 0, 24890}, {100, 100, 24890 / 2.0f}, {100, 300, 24890 / 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halfSpeed << " at " << c.speed);
        Flight f;
        f.controls.throttle = 0.5f;
        f.data.mAsdThrustHalfSpeed = c.halfSpeed;
        f.data.mAsdDrag0Coef = f.data.mAsdDragSqConst = f.data.mAsdDragGear = 0;  // thrust alone along z
        f.body.velocity = {0, 0, c.speed};
        FlightForceResult out = f.Step();
        EXPECT_NEAR(NimboFlightPhysics::Thrust(out.data), c.thrust, 0.5f);
        EXPECT_NEAR(out.force.z, 0.5f * c.thrust, 0.5f);
    }
}

TEST(NimboFlightPhysics, AirDensityStartsAtSeaLevel) {
    // An aircraft created above its maximum altitude has never set the density: it still has air.
    Flight f;
    f.body.position.y = f.data.mAsdMaxAlt + 100;
    FlightPreCalcResult pre = f.Pre();
    EXPECT_FLOAT_EQ(pre.data.mAirDensity, NimboFlightData::FULLAIRDENSITY);
    EXPECT_NEAR(pre.data.mDynamicPressure, 0.5f * 1.21114f * 60 * 60, 0.1f);
}

TEST(NimboFlightPhysics, GroundSteeringTorque) {
    struct Case {
        float aileron, rudder;
        float torque;  // expected yaw about world up, N·m
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.9f * 0.2f * 48000}, {0.05f, 0.05f, 0},
        {1, 1, 0.9f * 0.2f * 48000},       {-0.3f, 0, -0.2f * 0.2f * 48000},
        {0, -3, -0.9f * 0.2f * 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aileron << " + " << c.rudder);
        Flight f;  // on the runway, standing: only steering acts about up
        f.data.mOnGround = true;
        f.data.testAltitudeAGL = 0.5f;
        f.body.position.y = 0.5f;
        f.body.velocity = {};
        f.controls.aileron = c.aileron;
        f.controls.rudder = c.rudder;
        FlightForceResult out = f.Step();
        EXPECT_NEAR(out.torque.y, c.torque, 0.5f);
        EXPECT_NEAR(out.torque.x, 0, 1e-3f);
        EXPECT_NEAR(out.torque.z, 0, 1e-3f);
    }
}

TEST(NimboFlightPhysics, LevelOutZoneRemovesAuthorityAndPushesTheNoseDown) {
    Flight f;
    f.data.mOnGround = true;
    f.data.testAltitudeAGL = 1;
    f.body.position.y = 1;
    f.SetAngleOfAttack(8.3f, 20);
    f.controls.elevator = 1;
    f.controls.aileron = 0.05f;  // inside the steering dead band with no rudder
    FlightForceResult out = f.Step();
    // Only the nose-down torque about the right axis: (8.3 - 6.3) / (10 - 6.3) x 30000 N·m.
    EXPECT_NEAR(out.torque.x, (8.3f - 6.3f) / (10 - 6.3f) * 30000, 5.0f);
    EXPECT_NEAR(out.torque.z, 0, 1e-3f);
    // Slower than 10 m/s the torque scales with speed.
    f.SetAngleOfAttack(8.3f, 5);
    EXPECT_NEAR(f.Step().torque.x, 0.5f * (8.3f - 6.3f) / (10 - 6.3f) * 30000, 5.0f);
}

TEST(NimboFlightPhysics, ControlTorquesScaleWithDynamicPressureAndTimeScale) {
    Flight f;
    f.body.velocity = {0, 0, 80};  // q = 3876 Pa: full authority
    f.controls.elevator = 1;
    f.controls.aileron = -0.5f;
    f.data.mAngDragEnable = true;
    f.body.angularVelocity = {0, 0, 0.5f};  // rolling; stick has aileron, so roll is not damped
    FlightForceResult one = f.Step();
    EXPECT_NEAR(one.torque.x, -30000, 1);  // nose up about -right
    EXPECT_NEAR(one.torque.z, 24000, 1);   // left aileron rolls about +nose
    EXPECT_FLOAT_EQ(one.dampingTorqueLocal.z, 0);

    f.controls.aileron = 0;
    f.env.timeScale = 2;
    FlightForceResult two = f.Step();
    EXPECT_NEAR(two.torque.x, -15000, 1);
    EXPECT_NEAR(two.dampingTorqueLocal.z, -2 * 48000 * 0.25f, 1);  // not scaled by time

    // A paused world: no division by zero, the scaled torques are skipped.
    f.env.timeScale = 0;
    FlightForceResult paused = f.Step();
    EXPECT_EQ(paused.torque, Vector3::zero());
    EXPECT_TRUE(paused.force.IsFinite());
    EXPECT_TRUE(paused.dampingTorqueLocal.IsFinite());
    f.env.timeScale = 1e-6f;
    EXPECT_EQ(f.Step().torque, Vector3::zero());
}

TEST(NimboFlightPhysics, WheelsWakeBrakeAndSlow) {
    struct Case {
        const char* name;
        float speed, throttle, aileron;
        bool setMotor;
        float motor;
    };
    const Case cases[] = {
        {"standing, throttle 0.05: untouched", 0, 0.05f, 0, false, 0},
        {"standing, stick 0.06: woken", 0, 0, 0.06f, true, 0.001f},
        {"standing, throttle 0.2: woken", 0, 0.2f, 0, true, 0.001f},
        {"rolling: motor off", 5, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flight f;
        f.data.mOnGround = true;
        f.data.testAltitudeAGL = 0.5f;
        f.body.velocity = {0, 0, c.speed};
        f.controls.throttle = c.throttle;
        f.controls.aileron = c.aileron;
        FlightForceResult out = f.Step();
        EXPECT_EQ(out.setMotorTorque, c.setMotor);
        EXPECT_FLOAT_EQ(out.motorTorque, c.motor);
    }
    // Brakes: the body slows by v x dt x decay x brake while a main wheel touches; the wheel
    // brake torque changes only while both do.
    Flight f;
    f.data.mOnGround = true;
    f.data.mAsdBrakeDecay = 0.5f;
    f.data.mAsdFullBrakeTorque = 3000;
    f.body.velocity = {0, 0, 30};
    f.controls.wheelBrakes = 1;
    f.env.leftWheelGrounded = true;
    FlightForceResult one = f.Step();
    EXPECT_TRUE(one.setVelocity);
    EXPECT_NEAR(one.velocity.z, 30 - 30 * 0.02f * 0.5f, 1e-4f);
    EXPECT_FALSE(one.setBrakeTorque);
    f.env.rightWheelGrounded = true;
    FlightForceResult both = f.Step();
    EXPECT_TRUE(both.setBrakeTorque);
    EXPECT_FLOAT_EQ(both.brakeTorque, 3000);
}

TEST(NimboFlightPhysics, PitchAndBankFollowTheEngineConventions) {
    struct Case {
        Vector3 euler;  // body rotation, degrees
        float pitch;    // expected, degrees, positive nose down
        float roll;     // expected, degrees, positive right wing down
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0}, {{-20, 30, 0}, -20, 0}, {{0, 0, -30}, 0, 30}, {{0, 200, 40}, 0, -40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Flight f;
        f.body.rotation = Quaternion::Euler(c.euler);
        FlightPreCalcResult pre = f.Pre();
        EXPECT_NEAR(pre.data.mCurPitch / kDeg, c.pitch, 1e-2f);
        EXPECT_NEAR(pre.data.mCurRoll / kDeg, c.roll, 1e-2f);
    }
    Flight up;
    up.body.rotation = Quaternion::Euler(-90, 0, 0);
    up.env.verticalNoseRoll = 0.25f;
    FlightPreCalcResult pre = up.Pre();
    EXPECT_TRUE(std::isfinite(pre.data.mCurPitch));
    EXPECT_TRUE(std::isfinite(pre.data.mCurRoll));
}

}  // namespace

// Drones: the reduced flight model's forces and torques against hand-worked numbers, the start
// speed of a snapshot, a whole flight of the shipped template (calibration, then a loop of four
// waypoints at constant height), the shoot-down spiral, a paused world and the calibrated heading
// overshoot across north.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/movers/AIController.hpp"
#include "flight/movers/DroneFlightModel.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kDt = 0.02f;         // frame length, seconds: one physics step per frame (50 fps)
constexpr float kAltitude = 1000;    // flight height above the ground, m
constexpr float kQS100 = 142917.5f;  // 0.60557 x 100² x 23.6: dynamic pressure times wing area at 100 m/s, N
constexpr float kWeight = 24970.4f;  // 2548 kg x 9.8 m/s², N

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class DroneTest : public FrameworkTest {
protected:
    DroneTest() {
        engine::MessageDispatcher::Instance().Clear();
        engine::Random::InitState(11);
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        // A flat ground at height 0 on the terrain layer.
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(DroneFlightModel::TER_MASK);
        ground->GetTransform()->SetPosition(Vector3(0, -5, 0));
        ground->AddComponent<engine::BoxCollider>()->mSize = Vector3(60000, 10, 60000);
    }
    ~DroneTest() override { ZennTime::ResumeGameTime(); }

    // A bare drone with the class defaults, started (one frame of zero length).
    DroneFlightModel* BareDrone() {
        GameObject* go = GameObject::Create("Bare");
        go->GetTransform()->SetPosition(Vector3(0, kAltitude, 0));
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        go->AddComponent<AircraftState>();
        auto* drone = go->AddComponent<DroneFlightModel>();
        mRuntime.Frame(0);
        return drone;
    }

    // The shipped template at a pose with its start point's speed along the nose.
    DroneFlightModel* SpawnDrone(Vector3 position, float heading, float speed, GameObject* waypoints) {
        engine::LogCapture log;
        GameObject* tmpl = engine::Resources::LoadTemplate("Aircraft/Drone");
        EXPECT_NE(tmpl, nullptr);
        if (!tmpl) return nullptr;
        const Quaternion rot = Quaternion::Euler(0, heading, 0);
        GameObject* go = engine::Instantiate(tmpl, position, rot);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the template loads cleanly";
        go->GetComponent<AircraftStartPoint>()->mState.mVelocity = rot * Vector3(0, 0, speed);
        go->GetComponent<AIController>()->wptList = waypoints;
        return go->GetComponent<DroneFlightModel>();
    }

    // A loop of waypoints at the given points, children of one list object.
    static GameObject* WaypointLoop(const std::vector<Vector3>& points) {
        GameObject* list = GameObject::Create("Waypoints");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* w = GameObject::Create("Wpt" + std::to_string(i), list);
            w->GetTransform()->SetPosition(points[i]);
        }
        return list;
    }

    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(dt);
    }

    engine::Runtime mRuntime;
};

// The model's force and torque for one attitude of the airflow, drone level and facing +z: lift
// along the drone's up axis from one coefficient line with a stall, drag against the airflow,
// thrust along the nose and the weight; pitch and roll torques scaled by the control authority;
// the weathercock torque from the sideslip above 7.05 m/s.
TEST_F(DroneTest, ForcesAndTorquesFollowTheAirflow) {
    struct Case {
        const char* name;
        float speed;     // m/s
        float alpha;     // angle of the airflow below the nose, degrees
        float sideslip;  // angle of the airflow to the right of the nose, degrees
        float elevator;  // control state
        float aileron;   // control state
        float throttle;  // control state
        float cL;        // expected lift coefficient
        float cD;        // expected drag coefficient
        bool stall;      // expected stall flag
        Vector3 torque;  // expected torque, N·m, world axes
    };
    // Weathercock torque at 10 degrees of sideslip: the model's sideslip angle is
    // atan2(sideways, horizontal speed).
    const float yaw10 = std::atan2(std::sin(10 * engine::Mathf::Deg2Rad), 1.0f) * 50000;
    const Case cases[] = {
        {"level at 100 m/s", 100, 0, 0, 0, 0, 0, 0.3814f, 0.084182f, false, Vector3(0, 0, 0)},
        {"full elevator", 100, 0, 0, 1, 0, 1, 0.3814f, 0.084182f, false, Vector3(-20000, 0, 0)},
        {"full aileron", 100, 0, 0, 0, 1, 0, 0.3814f, 0.084182f, false, Vector3(0, 0, -20000)},
        {"half the stall angle: 0.9 authority", 100, 8, 0, 1, 0, 0, 1.1942f, 0.103392f, false,
         Vector3(-18000, 0, 0)},
        {"positive stall", 100, 20, 0, 1, 0, 0, -0.1f, 0.142421f, true, Vector3(-20000, 0, 0)},
        {"deep positive stall", 100, 60, 0, 0, 0, 0, -0.1f, 0.142421f, true, Vector3(0, 0, 0)},
        {"negative stall", 100, -20, 0, 0, 0, 0, -2.007f, 0.142421f, true, Vector3(0, 0, 0)},
        {"sideslip weathercocks", 100, 0, 10, 0, 0, 0, 0.3814f, 0.084182f, false, Vector3(0, yaw10, 0)},
        {"no weathercock below 7.05 m/s", 7, 0, 10, 0, 0, 0, 0.3814f, 0.084182f, false, Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DroneFlightModel* d = BareDrone();
        AircraftState* st = d->inputState.Get();
        st->elevator = c.elevator;
        st->aileron = c.aileron;
        st->throttle = c.throttle;
        d->mGearDown = false;
        const float a = c.alpha * engine::Mathf::Deg2Rad;
        const float b = c.sideslip * engine::Mathf::Deg2Rad;
        const Vector3 dir(std::sin(b), -std::sin(a) * std::cos(b), std::cos(a) * std::cos(b));
        d->mRb->SetVelocity(dir * c.speed);
        d->MakePreCalcs();
        d->SumInternalForces();
        d->SumInternalTorques();
        EXPECT_EQ(d->mInStall, c.stall);
        EXPECT_NEAR(d->testAltitudeAGL, kAltitude, 0.01f);
        const float qS = kQS100 * (c.speed / 100) * (c.speed / 100);
        const Vector3 expected = Vector3(0, c.cL * qS - kWeight, c.throttle * 18749) - dir * (c.cD * qS);
        ExpectNear(d->mSumOfForces, expected, 2 + 1e-4f * qS);
        ExpectNear(d->mSumOfTorques, c.torque, 1);
        engine::DestroyImmediate(d->GetGameObject());
    }
    // Level at 100 m/s without incidence: about 54.5 kN of lift against a weight of 25.0 kN.
    DroneFlightModel* d = BareDrone();
    d->mRb->SetVelocity(Vector3(0, 0, 100));
    d->MakePreCalcs();
    d->SumInternalForces();
    EXPECT_NEAR(d->mDynamicPressure, 6055.7f, 0.1f);
    EXPECT_NEAR(d->mSumOfForces.y + kWeight, 54510, 60);
    EXPECT_NEAR(d->mcLCritical, 2.0070f, 1e-4f);
}

// At rest there is no airflow: no direction, the angle of attack is the wing incidence, and only
// thrust and weight remain.
TEST_F(DroneTest, StandingStillHasNoAirflow) {
    DroneFlightModel* d = BareDrone();
    d->mAsdWingAngle = 3;
    d->inputState->throttle = 0.5f;
    d->mRb->SetVelocity(Vector3::zero());
    d->MakePreCalcs();
    d->SumInternalForces();
    d->SumInternalTorques();
    EXPECT_EQ(d->mAirFlowDir, Vector3::zero());
    EXPECT_FLOAT_EQ(d->testAlpha, 3);
    EXPECT_FLOAT_EQ(d->mYawEffect, 0);
    ExpectNear(d->mSumOfForces, Vector3(0, -kWeight, 0.5f * 18749), 0.5f);
    ExpectNear(d->mSumOfTorques, Vector3::zero(), 1e-3f);
}

// The start speed from a snapshot: its own velocity; without one a crawl along the horizontal
// part of the nose on the ground, and the template's initial speed along the nose in the air.
TEST_F(DroneTest, SnapshotSetsTheStartSpeed) {
    struct Case {
        const char* name;
        Vector3 velocity;  // snapshot velocity, m/s
        bool onGround;     // snapshot on the ground
        Vector3 expected;  // velocity after the start, m/s
    };
    const Quaternion noseDown = Quaternion::Euler(30, 90, 0);  // heading east, 30 degrees down
    const Vector3 nose = noseDown * Vector3(0, 0, 1);
    const Case cases[] = {
        {"snapshot speed", Vector3(0, 0, 70), false, Vector3(0, 0, 70)},
        {"none on the ground: 0.1 m/s level", Vector3(0, 0, 0.01f), true,
         Vector3(0.1f * nose.x, 0, 0.1f * nose.z)},
        {"none in the air: initial speed", Vector3::zero(), false, nose * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DroneFlightModel* d = BareDrone();
        d->mAsdInitialSpeed = 60;
        AircraftStateSnapshot s;
        s.mPosition = Vector3(10, kAltitude, 20);
        s.mRotation = noseDown;
        s.mVelocity = c.velocity;
        s.mThrottle = 0.7f;
        d->SetStateSnapshot(s, c.onGround, true);
        ExpectNear(d->mRb->GetVelocity(), c.expected, 1e-4f);
        EXPECT_TRUE(d->mSnapshot);
        EXPECT_EQ(d->mOnGround, c.onGround);
        EXPECT_FLOAT_EQ(d->inputState->throttle, 0.7f);
        ExpectNear(d->GetTransform()->GetPosition(), s.mPosition, 1e-4f);
        engine::DestroyImmediate(d->GetGameObject());
    }
}

// The shipped drone from 1000 m and 100 m/s: calibration runs through all six stages, then the
// drone flies a loop of four waypoints 3 km apart in order, passing each within the reach radius
// (plus the distance flown between two decisions), comes back to the first one, and keeps its
// height in a band around the waypoints' height.
TEST_F(DroneTest, CalibratesThenFliesTheWaypointLoop) {
    const std::vector<Vector3> points = {Vector3(-1000, kAltitude, 4000), Vector3(-4000, kAltitude, 4000),
                                         Vector3(-4000, kAltitude, 1000), Vector3(-1000, kAltitude, 1000)};
    DroneFlightModel* d = SpawnDrone(Vector3(0, kAltitude, 0), 0, 100, WaypointLoop(points));
    ASSERT_NE(d, nullptr);
    AIController* ai = d->GetComponent<AIController>();

    float t = 0;
    float minHeight = kAltitude, maxHeight = kAltitude;
    while (ai->mInCalibration && t < 120) {
        Frames(1);
        t += kDt;
    }
    ASSERT_FALSE(ai->mInCalibration) << "stage " << ai->mCalStage;
    EXPECT_EQ(ai->mCalStage, 6);
    EXPECT_GT(ai->mStdOvershoot, 0);
    EXPECT_GT(ai->mStdPitchOvershoot, 0);
    EXPECT_GT(ai->mStdHeadingOvershoot, 0);
    EXPECT_LT(ai->mStdHeadingOvershoot, 30);
    const float calibrated = t;

    // Pass distances, in the order the waypoints were left.
    std::vector<int> order;
    std::vector<float> pass;
    float closest = 1e9f;
    int current = ai->mCurWpt;
    const float reach = std::sqrt(ai->squareWptDist);
    while (order.size() < 5 && t < calibrated + 240) {
        Frames(1);
        t += kDt;
        const Vector3 p = d->GetTransform()->GetPosition();
        closest = std::min(closest, Horizontal(p, points[static_cast<size_t>(current)]));
        minHeight = std::min(minHeight, p.y);
        maxHeight = std::max(maxHeight, p.y);
        if (ai->mCurWpt != current) {
            order.push_back(current);
            pass.push_back(closest);
            closest = 1e9f;
            current = ai->mCurWpt;
        }
    }
    std::string report = "calibrated after " + std::to_string(calibrated) + " s; passes:";
    for (float p : pass)
        report += " " + std::to_string(static_cast<int>(p));
    report += " m; height " + std::to_string(minHeight) + ".." + std::to_string(maxHeight) + " m; t " +
              std::to_string(t);
    SCOPED_TRACE(report);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
    for (float p : pass)
        EXPECT_LT(p, reach + 20);
    EXPECT_GT(minHeight, kAltitude - 150);
    EXPECT_LT(maxHeight, kAltitude + 150);
}

// Without waypoints (no list, or a list without children) the drone holds its wings and nose
// level instead of heading for the world origin, and nothing breaks when it would advance.
TEST_F(DroneTest, WithoutWaypointsItFliesStraightAndLevel) {
    for (bool withList : {false, true}) {
        SCOPED_TRACE(withList ? "empty list" : "no list");
        engine::LogCapture log;
        DroneFlightModel* d = SpawnDrone(Vector3(3000, kAltitude, -3000), 315, 90,
                                         withList ? GameObject::Create("Empty") : nullptr);
        AIController* ai = d->GetComponent<AIController>();
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(ai->mCurWpt, -1);
        // Straight over the origin (where a target point of zero would be) and beyond.
        ai->mInCalibration = false;
        Frames(60 * 50);
        EXPECT_EQ(ai->mCurWpt, -1);
        EXPECT_NEAR(AIController::Wrap(d->GetRollInDegrees()), 0, 3);
        EXPECT_NEAR(d->GetHeadingInDegrees(), 315, 10);
        engine::DestroyImmediate(d->GetGameObject());
    }
}

// Shot down: the taker's health event reports 0 to the model, which disrupts the autopilot once
// into a slight bank and dive at low power; a second report of 0 changes nothing, and no further
// decisions are taken.
TEST_F(DroneTest, ShotDownDisruptsTheAutopilotOnce) {
    DroneFlightModel* d =
        SpawnDrone(Vector3(0, kAltitude, 0), 0, 90, WaypointLoop({Vector3(0, kAltitude, 9000)}));
    AIController* ai = d->GetComponent<AIController>();
    Frames(5);
    ai->mInCalibration = false;
    d->DamageReport(0.5f);
    EXPECT_FALSE(ai->mInterrupt);

    DamageTaker* taker = d->GetComponent<DamageTaker>();
    ASSERT_NE(taker, nullptr);
    taker->DoDamage(1e6f, nullptr, nullptr, ProjectileType::NONE, true);
    EXPECT_TRUE(d->mDamaged);
    EXPECT_TRUE(d->GetComponent<TargetBase>()->mDestroyed);
    ASSERT_TRUE(ai->mInterrupt);
    const float aileron = ai->mCtlAileron;
    const float elevator = ai->mCtlElevator;
    EXPECT_LE(std::fabs(aileron), 0.23f);
    EXPECT_GE(elevator, -0.15f);
    EXPECT_LE(elevator, -0.05f);
    EXPECT_FLOAT_EQ(ai->mCtlThrottle, 0.25f);
    EXPECT_FLOAT_EQ(d->inputState->throttle, 0.25f);
    EXPECT_NEAR(std::fabs(d->inputState->aileron), std::fabs(aileron) + 0.12f, 1e-6f);

    d->DamageReport(0);
    EXPECT_FLOAT_EQ(ai->mCtlAileron, aileron);
    EXPECT_FLOAT_EQ(ai->mCtlElevator, elevator);
    Frames(200);
    EXPECT_FLOAT_EQ(ai->mCtlAileron, aileron);
    EXPECT_FLOAT_EQ(ai->mCtlElevator, elevator);
    EXPECT_NEAR(d->inputState->elevator, -elevator * std::fabs(elevator), 1e-6f);
}

// A paused world (game clock stopped, or frames of zero length) adds no force: on resume the
// drone carries on as if the pause had not happened instead of being flung by what piled up.
TEST_F(DroneTest, PausedWorldAddsNoForce) {
    for (bool zeroFrames : {false, true}) {
        SCOPED_TRACE(zeroFrames ? "zero-length frames" : "game clock paused");
        DroneFlightModel* d =
            SpawnDrone(Vector3(0, kAltitude, 0), 0, 90, WaypointLoop({Vector3(0, kAltitude, 9000)}));
        engine::Rigidbody* rb = d->mRb.Get();
        Frames(25);
        if (!zeroFrames) {
            ZennTime::PauseGameTime();
            Frames(2);  // the engine's time scale follows from the next frame
        }
        const Vector3 v0 = rb->GetVelocity();
        const Vector3 w0 = rb->GetAngularVelocity();
        const Vector3 p0 = rb->GetPosition();
        Frames(300, zeroFrames ? 0.0f : kDt);
        EXPECT_EQ(rb->GetVelocity(), v0);
        EXPECT_EQ(rb->GetPosition(), p0);
        if (!zeroFrames) ZennTime::ResumeGameTime();
        Frames(3);
        // Three steps of ordinary flight change the speed by well under 1 m/s and the rotation
        // by under 0.3 rad/s; 300 frames of force and torque in one step would add tens of each.
        EXPECT_LT((rb->GetVelocity() - v0).Magnitude(), 1.0f);
        EXPECT_LT((rb->GetAngularVelocity() - w0).Magnitude(), 0.3f);
        engine::DestroyImmediate(d->GetGameObject());
    }
}

// The heading change measured while the calibration roll overshoots is folded to -180..180, so a
// drone whose heading passes north meanwhile keeps a small band and flies straight at a waypoint
// ahead instead of banking for ever.
TEST_F(DroneTest, HeadingOvershootIsWrappedAcrossNorth) {
    struct Case {
        float prevHeading;  // heading when the roll goal was passed, degrees
        float heading;      // heading when the overshoot peaked, degrees
        float expected;     // calibrated heading overshoot, degrees
    };
    const Case cases[] = {{358, 4, 6}, {20, 27, 7}, {3, 356, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prevHeading);
        DroneFlightModel* d =
            SpawnDrone(Vector3(0, kAltitude, 0), c.heading, 90, WaypointLoop({Vector3(0, kAltitude, 9000)}));
        AIController* ai = d->GetComponent<AIController>();
        Frames(1);
        // Stage 0 with a roll overshoot of 3 degrees that has stopped growing.
        ai->mCalStage = 0;
        ai->mPrevOvershoot = 3;
        ai->mStdOvershoot = 3;
        ai->mPrevHeading = c.prevHeading;
        ai->testHeading = c.heading;
        d->GetTransform()->SetRotation(Quaternion::Euler(0, c.heading, -28));
        ai->Calibrate();
        ASSERT_EQ(ai->mCalStage, 1);
        EXPECT_NEAR(ai->mStdHeadingOvershoot, c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(ai->mStdOvershoot, 3);

        // A waypoint straight ahead: wings level.
        d->GetTransform()->SetRotation(Quaternion::Euler(0, c.heading, 0));
        ai->mWpt =
            d->GetTransform()->GetPosition() + Quaternion::Euler(0, c.heading, 0) * Vector3(0, 0, 5000);
        ai->testHeading = c.heading;
        ai->UpdateWaypoint();
        EXPECT_FLOAT_EQ(ai->mRollGoal, 0);
        engine::DestroyImmediate(d->GetGameObject());
    }
}

}  // namespace

// The pitch goal towards a waypoint: a 20 degree climb or dive beyond 200 m of height difference,
// else the waypoint's elevation over its horizontal distance (whatever the direction), level
// inside the 2 degree dead band.
TEST_F(DroneTest, PitchGoalFollowsTheWaypointElevation) {
    struct Case {
        const char* name;
        Vector3 offset;  // waypoint from the drone, m
        float goal;      // expected pitch goal, degrees (positive: nose down)
    };
    const float below150 = std::atan2(150.0f, 3000.0f) * engine::Mathf::Rad2Deg;
    const Case cases[] = {
        {"north, 10 m below: level", Vector3(0, -10, 3000), 0},
        {"east, 10 m below: level", Vector3(3000, -10, 0), 0},
        {"north, 150 m below", Vector3(0, -150, 3000), below150},
        {"east, 150 m below", Vector3(3000, -150, 0), below150},
        {"south-west, 150 m above", Vector3(-2121.3f, 150, -2121.3f), -below150},
        {"250 m above: climb", Vector3(100, 250, 100), -20},
        {"250 m below: dive", Vector3(3000, -250, 0), 20},
    };
    DroneFlightModel* d =
        SpawnDrone(Vector3(0, kAltitude, 0), 0, 90, WaypointLoop({Vector3(0, kAltitude, 9000)}));
    AIController* ai = d->GetComponent<AIController>();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai->testPitch = 0;
        ai->mWptTrigger = false;
        ai->mWpt = d->GetTransform()->GetPosition() + c.offset;
        ai->UpdateWaypoint();
        EXPECT_NEAR(ai->mPitchGoal, c.goal, 1e-3f);
    }
}

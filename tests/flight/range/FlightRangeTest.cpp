// Flight scenarios on the "FlightRange" scene with the test aircraft template: take-off from a
// standing start, climb, a level turn, and braking to a stop on the runway. The controls come from
// a scripted pilot that feeds the scene's input multiplexer every frame, as the input controllers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftSpawner.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::Vector3;

class FlightRange : public FrameworkTest {
protected:
    void SetUp() override { Place("Aircraft/TestAircraft"); }
    // Loads the range and puts an aircraft from the template on the start point, or, given a
    // snapshot, in the air as the snapshot says; binds it to the multiplexer and a pilot.
    void Place(const char* templatePath, const AircraftStateSnapshot* air = nullptr) {
        engine::MessageDispatcher::Instance().Clear();
        ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
        EXPECT_TRUE(engine::SceneManager::LastReport().reports.empty());
        mStart = engine::FindInLiveScenes<AircraftStartPoint>();
        mMux = engine::FindInLiveScenes<AircraftInputMultiplexer>();
        ASSERT_TRUE(mStart && mMux);
        engine::LogCapture log;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(templatePath);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the template loads without reports";
        const AircraftStateSnapshot& at = air ? *air : mStart->mState;
        engine::GameObject* go = engine::Instantiate(tmpl, at.mPosition, at.mRotation);
        mAircraft = go->GetComponent<NimboFlightModel>();
        ASSERT_NE(mAircraft, nullptr);
        mRb = go->GetComponent<engine::Rigidbody>();
        if (air) mAircraft->SetStateSnapshot(*air, false, false);
        mMux->SetState(mAircraft->inputState.Get());
        mAircraft->InputMultiplexer(mMux);
        mPilot = engine::GameObject::Create("Pilot")->AddComponent<TestPilot>();
        mPilot->mMux = mMux;
        mPilot->mAircraft = mAircraft;
    }

    // Runs frames of one physics step each until the condition holds or the time is up; returns
    // the seconds flown.
    float Fly(float seconds, const std::function<bool()>& until = nullptr) {
        float t = 0;
        while (t < seconds) {
            mRuntime.Frame(0.02f);
            t += 0.02f;
            EXPECT_EQ(mAircraft->crashState, AircraftBase::CrashState::NONE);
            if (until && until()) break;
        }
        return t;
    }
    float Height() const { return mAircraft->GetPosition().y; }
    float Speed() const { return mAircraft->GetVelocity().Magnitude(); }

    // From the standing start: full throttle until airborne, then a 10-degree climb to 100 m.
    void TakeOff() {
        mMux->SetThrottle(1);
        const float roll = Fly(60, [&] { return !mAircraft->OnGround(); });
        ASSERT_LT(roll, 60) << "never left the ground";
        mTakeOffDistance = mAircraft->GetPosition().z - mStart->mState.mPosition.z;
        mPilot->mFly = true;
        mPilot->mPitch = -10;
        Fly(60, [&] { return Height() > 100; });
        ASSERT_GT(Height(), 100);
    }

    engine::Runtime mRuntime;
    AircraftStartPoint* mStart = nullptr;
    AircraftInputMultiplexer* mMux = nullptr;
    NimboFlightModel* mAircraft = nullptr;
    engine::Rigidbody* mRb = nullptr;
    TestPilot* mPilot = nullptr;
    float mTakeOffDistance = 0;  // ground roll, m
    float mRollOutTime = 0;      // seconds from 30 m/s to a stop
};

// The ground is the range terrain: a flat island at -0.05 m around the runway that slopes under the
// sea before the carrier, so the sea surface, not the ground, is what lies under the sea approach.
TEST_F(FlightRange, TheIslandEndsBeforeTheSeaApproach) {
    Fly(0.1f);
    struct Probe {
        float x, z;         // where the ray comes down, m
        int mask;           // layers it looks for
        float y;            // height of the first surface, m
        const char* layer;  // layer name of what it hits
    };
    const int terrain = 1 << 8, water = 1 << 4;
    for (const Probe& p :
         {Probe{1500, 0, terrain, -0.05f, "Terrain"}, Probe{-6000, -6000, terrain, -0.05f, "Terrain"},
          Probe{0, -950, terrain, 0.0f, "Terrain"}, Probe{-800, 4000, terrain | water, -1.0f, "Water"},
          Probe{0, 7000, water, -1.0f, "Water"}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({p.x, 200, p.z}, {0, -1, 0}, hit, 1000, p.mask,
                                             engine::QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.point.y, p.y, 0.01f);
        EXPECT_EQ(engine::LayerMask::LayerToName(hit.collider->GetGameObject()->GetLayer()), p.layer);
    }
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 200, 4000}, {0, -1, 0}, hit, 1000, terrain));
    EXPECT_LT(hit.point.y, -20) << "the sea floor is well below the surface off the coast";
}

TEST_F(FlightRange, StandsOnItsWheelsAtTheStartPoint) {
    Fly(2);
    EXPECT_TRUE(mAircraft->OnGround());
    EXPECT_LE(mAircraft->testAltitudeAGL, mAircraft->mAsdBrakeAGL);
    EXPECT_LT(Speed(), 0.5f);
    for (auto* w : {mAircraft->mFrontLeft.Get(), mAircraft->mFrontRight.Get(), mAircraft->mCenter.Get()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->IsGrounded());
    }
}

TEST_F(FlightRange, TakesOffAndClimbs) {
    TakeOff();
    EXPECT_LT(mTakeOffDistance, 1500) << "ground roll on the 2 km runway";
    EXPECT_FALSE(mAircraft->mInStall);
    // Keeps climbing at the set pitch.
    const float h0 = Height();
    Fly(20);
    EXPECT_GT(Height(), h0 + 100);
    EXPECT_NEAR(mAircraft->GetPitchInDegrees(), -10, 3);
    EXPECT_NEAR(mAircraft->GetRollInDegrees(), 0, 3);
    EXPECT_GT(mAircraft->Airspeed(), 90);
}

TEST_F(FlightRange, FliesALevelTurn) {
    TakeOff();
    mPilot->mHoldAltitude = true;
    mPilot->mAltitude = 300;
    Fly(40);  // level off
    EXPECT_NEAR(Height(), 300, 30);
    mMux->SetThrottle(0.8f);
    mPilot->mBank = 30;  // right turn
    Fly(5);              // roll in
    const float heading0 = mAircraft->GetHeadingInDegrees();
    float speedSum = 0;
    int frames = 0;
    Fly(20, [&] {
        speedSum += Speed();
        ++frames;
        return false;
    });
    float turned = mAircraft->GetHeadingInDegrees() - heading0;
    if (turned < 0) turned += 360;
    // A coordinated turn: rate = g tan(bank) / speed.
    const float rate =
        9.8f * std::tan(30 * engine::Mathf::Deg2Rad) / (speedSum / frames) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(turned, rate * 20, rate * 20 * 0.25f) << "degrees of heading in 20 s";
    EXPECT_NEAR(mAircraft->GetRollInDegrees(), 30, 5);
    EXPECT_NEAR(Height(), 300, 40);
    EXPECT_FALSE(mAircraft->mInStall);
}

// The spawned player aircraft flies with the trainer's guns fitted to its weapon system.
TEST_F(FlightRange, SpawnerPlacesAnAircraftReadyToFly) {
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<AircraftSpawner>();
    spawner->mAircraftPrefab = engine::Resources::LoadTemplate("Aircraft/PlayerAircraft");
    spawner->mStartPoint = mStart;
    const int fitted = spawner->mAircraftPrefab->GetComponent<AircraftWeaponSystem>()->GetNumWeaponPackages();
    engine::LogCapture log;
    AircraftBase* spawned = spawner->SpawnAircraft();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(spawned->inputState->ignition);
    EXPECT_TRUE(spawned->inputState->GetEnabled());
    EXPECT_FALSE(spawned->GetComponent<engine::Rigidbody>()->GetIsKinematic());
    auto* weapons = spawned->GetComponent<AircraftWeaponSystem>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->GetNumWeaponPackages(), fitted + 1);
    const WeaponPackage* guns = weapons->GetWeaponPackage(fitted);
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->GetTransform()->GetParent(), spawned->GetTransform());
    ASSERT_EQ(guns->mWeapons.size(), 2u);
    EXPECT_EQ(guns->mWeapons[0]->GetOwner(), spawned->GetGameObject());
}

TEST_F(FlightRange, BrakesFromThirtyMetresPerSecondToAStop) {
    Fly(1);  // settle on the wheels
    mRb->SetVelocity(mAircraft->GetTransform()->Forward() * 30);
    mPilot->mBrakes = 1;
    const float t = Fly(15, [&] { return Speed() < 0.2f; });
    EXPECT_LT(t, 10) << "seconds to stop (3 to 5 m/s²)";
    EXPECT_FLOAT_EQ(mAircraft->GetThrottle(), 0);  // the brakes cut the throttle
    EXPECT_TRUE(mAircraft->OnGround());
}

// The shipped player aircraft flies as a propeller-driven carrier fighter does: each figure is flown
// on the range the way it is measured, and must fall within the band of such an aircraft's figures
// (lift-off about 40 m/s after about 250 m, climb 13-15 m/s, top speed 150-170 m/s at sea level).
TEST_F(FlightRange, PlayerAircraftFliesItsPublishedFigures) {
    constexpr char kPlayer[] = "Aircraft/PlayerAircraft";
    // In the air, wings level along +z, gear up.
    auto air = [](float height, float speed, float throttle) {
        AircraftStateSnapshot s;
        s.mPosition = {0, height, -3000};
        s.mVelocity = {0, 0, speed};
        s.mThrottle = throttle;
        return s;
    };
    // Holds the airspeed with the pitch while flying (the pilot keeps the wings level).
    float climbPitch = -8;
    auto holdSpeed = [&](float speed) {
        const float error = Speed() - speed;
        climbPitch = std::clamp(climbPitch - 0.3f * error * 0.02f, -30.0f, 10.0f);
        mPilot->mPitch = std::clamp(climbPitch - 1.5f * error, -30.0f, 10.0f);
    };
    // Level at a height: a climb or sink rate from the height error, flown by the flight path
    // angle of that rate plus a trim that finds the angle of attack.
    float trim = 0, holdHeight = 0;
    auto holdLevel = [&] {
        const float vy = mAircraft->GetVelocity().y;
        const float rate = std::clamp(0.3f * (holdHeight - Height()), -5.0f, 5.0f);
        trim = std::clamp(trim - 0.5f * (rate - vy) * 0.02f, -15.0f, 15.0f);
        const float path = std::asin(std::clamp(rate / std::max(Speed(), 1.0f), -1.0f, 1.0f));
        mPilot->mPitch =
            std::clamp(-path * engine::Mathf::Rad2Deg + trim - 0.3f * (rate - vy), -20.0f, 15.0f);
        return false;
    };
    auto level = [&](float height, float speed, float throttle) {
        const AircraftStateSnapshot s = air(height, speed, throttle);
        Place(kPlayer, &s);
        mPilot->mFly = true;
        holdHeight = height;
        trim = 0;
    };
    float topSpeed = 0;
    struct Figure {
        const char* name;  // what is measured
        float low, high;   // the published band
        std::function<float()> fly;
    };
    const Figure figures[] = {
        {"stall speed, power off, clean (m/s)", 35, 45,
         [&] {
             level(300, 70, 0);
             Fly(120, [&] { return holdLevel(), mAircraft->mInStall; });
             return mAircraft->mInStall ? mAircraft->mVelocityMag : 0.0f;
         }},
        {"lift-off speed, full throttle, flaps up (m/s)", 36, 44,
         [&] {
             Place(kPlayer);
             mMux->SetThrottle(1);
             // Lift-off: the first moment of a second with every wheel off the runway.
             float speed = 0, offFor = 0;
             Fly(60, [&] {
                 if (mAircraft->WheelsOnGround()) {
                     offFor = 0;
                     return false;
                 }
                 if (offFor == 0) {
                     speed = Speed();
                     mTakeOffDistance = mAircraft->GetPosition().z - mStart->mState.mPosition.z;
                 }
                 offFor += 0.02f;
                 return offFor >= 1;
             });
             return speed;
         }},
        {"lift-off distance (m)", 190, 310, [&] { return mTakeOffDistance; }},
        {"climb rate at 70 m/s, full throttle (m/s)", 13, 15,
         [&] {
             const AircraftStateSnapshot s = air(300, 70, 1);
             Place(kPlayer, &s);
             mPilot->mFly = true;
             Fly(40, [&] { return holdSpeed(70), false; });
             const float h0 = Height();
             Fly(20, [&] { return holdSpeed(70), false; });
             return (Height() - h0) / 20;
         }},
        {"top speed, sea level (m/s)", 150, 170,
         [&] {
             level(200, 140, 1);
             Fly(150, holdLevel);
             const float v0 = Speed();
             Fly(10, holdLevel);
             EXPECT_NEAR(Speed(), v0, 0.5f) << "no longer accelerating";
             EXPECT_NEAR(Height(), 200, 20);
             topSpeed = Speed();
             return topSpeed;
         }},
        // Drag alone at idle: a clean airframe with a windmilling propeller, not an airbrake.
        {"deceleration on a throttle cut at top speed (g)", 0.1f, 0.35f,
         [&] {
             mMux->SetThrottle(0);
             Fly(1, holdLevel);
             return (topSpeed - Speed()) / 9.8f;
         }},
        {"roll-out from 30 m/s, full brakes (m)", 100, 150,
         [&] {
             Place(kPlayer);
             Fly(1);
             mRb->SetVelocity(mAircraft->GetTransform()->Forward() * 30);
             const float z0 = mAircraft->GetPosition().z;
             mPilot->mBrakes = 1;
             mRollOutTime = Fly(60, [&] { return Speed() < 0.2f; });
             return mAircraft->GetPosition().z - z0;
         }},
        {"braking deceleration (m/s²)", 3, 5, [&] { return 30 / mRollOutTime; }},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        const float value = f.fly();
        EXPECT_GE(value, f.low);
        EXPECT_LE(value, f.high);
    }
}

}  // namespace

// The scripted pilot's leg kinds flown for real (flight model, physics, weapons and projectiles)
// from the runway of a shipped world: take-off, a ring course, a low pass through a zone, a gun
// pass with the auto-aim, a bomb run, a supply drop, and a landing to a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/FlightTranscript.hpp"
#include "app/RangeFlight.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

namespace {

using engine::Vector3;

// A leg to a point or an object, holding a height and an airspeed with the gear up.
PilotLeg Leg(const std::string& name, const std::string& target, Vector3 point, float altitude = -1,
             float speed = 60) {
    PilotLeg leg;
    leg.mName = name;
    leg.mTarget = target;
    leg.mPoint = point;
    leg.mAltitude = altitude;
    leg.mSpeed = speed;
    leg.mGear = false;
    leg.mRadius = 200;
    return leg;
}

// Take-off from the start point heading +z, climbing out to 120 m.
std::vector<PilotLeg> TakeOff(Vector3 start) {
    PilotLeg roll = Leg("take-off roll", "", start + Vector3(0, 0, 4000));
    roll.mSpeed = 0;
    roll.mThrottle = 1;
    roll.mGear = true;
    roll.mRotateSpeed = 36;
    roll.mRotatePitch = -6;
    roll.mEnd = "airborne";
    roll.mTimeout = 60;
    PilotLeg climb = Leg("climb out", "", start + Vector3(0, 0, 3400), 300);
    climb.mSpeed = 0;
    climb.mThrottle = 1;
    climb.mEnd = "altitude";
    climb.mValue = start.y + 120;
    climb.mTimeout = 60;
    return {roll, climb};
}

class PilotLegsFlight : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / "nimbo-pilot-legs";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Device::OverrideFilesDirectory(dir.string());
        engine::Random::InitState(1);
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        rt.reset();
        engine::ObjectPools::Clear();
        engine::MessageDispatcher::Instance().Clear();
        engine::Device::OverrideFilesDirectory("");
    }

    // The world loaded with the player's aircraft on its runway start, the pilot given the legs.
    void Begin(const std::vector<PilotLeg>& legs) {
        engine::GameObject* go = engine::GameObject::Create("PilotFlight");
        flight = go->AddComponent<RangeFlight>();
        flight->mRangeScene = kWorld;
        flight->mAircraftTemplate = engine::Resources::LoadTemplate("Aircraft/PlayerAircraft");
        flight->mQuitWhenDone = false;
        flight->mMaxFlightTime = 1500;
        pilot = go->AddComponent<ScriptedPilot>();
        pilot->mLegs = legs;
        transcript = go->AddComponent<FlightTranscript>();
        transcript->mPrint = false;
        rt->Frame(1.0f / 60);
        ASSERT_NE(flight->mAircraft.Get(), nullptr) << "the flight began";
    }
    // Frames until the pilot is done, the flight ended, or the condition holds.
    void FlyUntil(float seconds, const std::function<bool()>& until = nullptr) {
        for (float t = 0; t < seconds && !flight->mFinished; t += 1.0f / 60) {
            rt->Frame(1.0f / 60);
            if (pilot->mDone || !flight->mEnding.empty() || (until && until())) break;
        }
    }
    NimboFlightModel* Aircraft() const { return flight->mAircraft.Get(); }
    bool Heard(const std::string& text) const {
        return std::any_of(transcript->mLines.begin(), transcript->mLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    Vector3 Start() const { return engine::GameObject::Find("RunwayStart")->GetTransform()->GetPosition(); }

    static constexpr const char* kWorld = "FlightRange";
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    RangeFlight* flight = nullptr;
    ScriptedPilot* pilot = nullptr;
    FlightTranscript* transcript = nullptr;
};

// Every ring of a course made current in turn reports the pass: the pilot arrives through each
// centre along its axis, rolled ring or not.
TEST_F(PilotLegsFlight, TakesOffAndFliesARingCourse) {
    std::vector<PilotLeg> legs = TakeOff({0, 1.2f, -950});
    legs.push_back(Leg("west", "", {-1500, 300, 0}, 300));
    legs.push_back(Leg("south", "", {-1400, 300, -2400}, 300));
    PilotLeg lineUp = Leg("line-up", "Ring1", {0, 0, -1000});
    lineUp.mRing = true;
    lineUp.mEnd = "passed";
    legs.push_back(Leg("ring set-up", "Ring1", {0, 0, -1400}, 300));
    legs.push_back(lineUp);
    const char* rings[] = {"Ring1", "Ring2", "Ring3"};
    for (const char* ring : rings) {
        PilotLeg pass = Leg(ring, ring, {0, 0, 0});
        pass.mRing = true;
        pass.mEnd = "passed";
        pass.mTimeout = 90;
        legs.push_back(pass);
    }
    Begin(legs);
    if (HasFatalFailure()) return;
    int passes = 0;
    Checkpoint* current = nullptr;
    auto ring = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<Checkpoint>() : nullptr;
    };
    // Only the current ring reports: the next one becomes current as the pilot turns to it.
    FlyUntil(600, [&] {
        const PilotLeg* leg = pilot->CurrentLeg();
        if (leg && leg->mRing) {
            Checkpoint* c = ring(leg->mTarget.c_str());
            if (c && c != current) {
                if (current) current->SetMode(Checkpoint::MODE::NORMAL);
                c->SetMode(Checkpoint::MODE::CURRENT);
                current = c;
            }
        }
        return false;
    });
    for (const std::string& l : transcript->mLines)
        passes += l.find("PLYR_HIT_CKPT ") != std::string::npos;
    EXPECT_TRUE(pilot->mDone);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(Aircraft()->GetCrashState(), AircraftBase::CrashState::NONE);
}

// The circuit back to the runway heading +z and the landing to a stop (the range's own pattern).
std::vector<PilotLeg> Landing() {
    std::vector<PilotLeg> legs = {
        Leg("downwind", "", {1200, 0, 1000}, 250, 55), Leg("downwind end", "", {1200, 0, 3400}, 200, 50),
        Leg("base", "", {600, 0, 4300}, 170, 46), Leg("final fix", "", {0, 0, 3600}, 150, 45)};
    legs[1].mGear = legs[2].mGear = legs[3].mGear = true;
    legs[2].mFlaps = legs[3].mFlaps = 0.5f;
    PilotLeg final = Leg("final", "", {0, 0, 300}, -1, 44);
    final.mGlide = true;
    final.mGear = true;
    final.mFlaps = 1;
    final.mFlareHeight = 8;
    final.mEnd = "landed";
    final.mTimeout = 150;
    PilotLeg rollOut = Leg("roll-out", "", {0, 0, -1000});
    rollOut.mSpeed = 0;
    rollOut.mThrottle = 0;
    rollOut.mGear = true;
    rollOut.mFlaps = 1;
    rollOut.mBrakes = 1;
    rollOut.mEnd = "stopped";
    rollOut.mValue = 1;
    rollOut.mTimeout = 60;
    legs.push_back(final);
    legs.push_back(rollOut);
    return legs;
}

// A gun pass that leaves the firing to the auto-aim (the nose cone alone never fires) comes round
// again until the vehicle is destroyed; the bomb released on the impact point destroys the
// building; the landing ends stopped on the runway.
TEST_F(PilotLegsFlight, GunPassKillsWithTheAutoAimTheBombHitsAndTheLandingStops) {
    std::vector<PilotLeg> legs = TakeOff({0, 1.2f, -950});
    legs.push_back(Leg("west", "", {-2000, 0, 1500}, 400));
    legs.push_back(Leg("south", "", {-2500, 0, -2300}, 400));
    legs.push_back(Leg("south-west", "", {-1500, 0, -3800}, 400));
    legs.push_back(Leg("gun pass set-up", "TargetVehicle", {0, 0, -3700}, 400));
    legs.push_back(Leg("gun pass line-up", "TargetVehicle", {0, 0, -2700}, 400));
    legs[2].mRadius = legs[3].mRadius = legs[4].mRadius = 300;
    legs[5].mRadius = 250;
    PilotLeg pass = Leg("gun pass", "TargetVehicle", {0, 1.5f, 0}, -1, 65);
    pass.mAttack = true;
    pass.mAutoAim = true;
    pass.mAimCone = 4;
    pass.mFireRange = 800;
    pass.mEnd = "range";
    pass.mRadius = 250;
    pass.mValue = 40;
    pass.mRetry = 2;
    pass.mRetries = 3;
    legs.push_back(Leg("pull up", "", {600, 0, 1800}, 350));
    legs.insert(legs.end() - 1, pass);
    legs.push_back(Leg("bomb run set-up", "TargetBuilding", {0, 0, -2800}, 200));
    PilotLeg bomb = Leg("bomb run", "TargetBuilding", {0, 0, 0}, 200);
    bomb.mBomb = true;
    bomb.mBombs = 2;
    bomb.mEnd = "released";
    bomb.mRadius = 12;
    legs.push_back(bomb);
    for (const PilotLeg& leg : Landing())
        legs.push_back(leg);
    Begin(legs);
    if (HasFatalFailure()) return;
    Aircraft()->GetGameObject()->AddComponent<GunAutoAim>();  // as the mission aircraft carry it
    FlyUntil(1500);
    EXPECT_TRUE(pilot->mDone);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_GT(pilot->mFiringTime, 0);
    EXPECT_NE(std::find(transcript->mKilled.begin(), transcript->mKilled.end(), "TargetVehicle"),
              transcript->mKilled.end());
    EXPECT_NE(std::find(transcript->mKilled.begin(), transcript->mKilled.end(), "TargetBuilding"),
              transcript->mKilled.end());
    EXPECT_EQ(pilot->mBombsReleased, 2);
    EXPECT_TRUE(Aircraft()->OnGround());
    EXPECT_LT(Aircraft()->GetVelocity().Magnitude(), 1.0f);
    EXPECT_EQ(Aircraft()->GetCrashState(), AircraftBase::CrashState::NONE);
    const Vector3 stop = Aircraft()->GetPosition();
    EXPECT_LT(std::abs(stop.x), 22.5f) << "stopped on the runway";
    EXPECT_LT(std::abs(stop.z), 1000.0f) << "stopped on the runway";
}

}  // namespace

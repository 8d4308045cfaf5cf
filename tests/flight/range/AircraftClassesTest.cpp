// The flyable aircraft of every handling class on the shipped range: each carries what the game
// controller fits and drives, takes off (the flying boat from the water) under a scripted pilot and
// climbs, and its measured handling differs by type (top speed, roll rate, stall speed, dive
// brakes). The locked hangar displays carry their camouflage net and no flight model. Every weapon
// package of the classes loads, has more mounts than the level below it, fits under its class's
// aircraft as the controller fits it and fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/cameras/CamValues.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/core/Classify.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// What each class is tuned to: the bands of its measured figures and its special parts.
struct ClassCase {
    const char* name;        // handling class; template "Aircraft/<name>"
    float topLo, topHi;      // top speed, level at 200 m, full throttle, m/s
    float rollLo, rollHi;    // peak roll rate at its cruise speed, full aileron, degrees/s
    float stallLo, stallHi;  // stall speed, power off, held level, m/s
    bool diveBrakes;         // dive flaps deploy in a steep fast dive
    bool boat;               // takes off from the water
};
const ClassCase kClasses[] = {
    {"Trainer", 84, 97, 80, 100, 28, 34, false, false},
    {"Liaison", 58, 69, 22, 31, 21, 27, false, false},
    {"Fighter", 150, 168, 120, 145, 33, 41, false, false},
    {"HeavyFighter", 167, 187, 52, 66, 39, 48, false, false},
    {"DiveBomber", 127, 145, 67, 83, 37, 46, true, false},
    {"TorpedoBomber", 122, 139, 47, 60, 37, 45, false, false},
    {"Bomber", 136, 155, 26, 36, 33, 41, false, false},
    {"FlyingBoat", 87, 100, 21, 30, 25, 33, false, true},
};

std::string FlyablePath(const char* cls) {
    return std::string("Aircraft/") + cls;
}

class AircraftClasses : public FrameworkTest {
protected:
    // Loads the range and makes an aircraft of the template: standing on the runway start point
    // (a boat: afloat on the range's sea approach), or in the air from a snapshot. Binds it to the
    // scene's multiplexer and a pilot.
    void Place(const std::string& templatePath, const AircraftStateSnapshot* air = nullptr) {
        engine::MessageDispatcher::Instance().Clear();
        ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
        mStart = engine::FindInLiveScenes<AircraftStartPoint>();
        mMux = engine::FindInLiveScenes<AircraftInputMultiplexer>();
        ASSERT_TRUE(mStart && mMux);
        engine::LogCapture log;
        GameObject* tmpl = engine::Resources::LoadTemplate(templatePath);
        ASSERT_NE(tmpl, nullptr) << templatePath;
        const NimboFlightModel* model = tmpl->GetComponent<NimboFlightModel>();
        ASSERT_NE(model, nullptr) << templatePath;
        AircraftStateSnapshot s = air ? *air : mStart->mState;
        const bool afloat = !air && model->mAsdWaterWheel;
        if (afloat) s.mPosition = {-800, -1, 4000};  // the sea surface, inside the water zone
        GameObject* go = engine::Instantiate(tmpl, s.mPosition, s.mRotation);
        mAircraft = go->GetComponent<NimboFlightModel>();
        if (air || afloat) mAircraft->SetStateSnapshot(s, afloat, false);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << templatePath << " loads without reports";
        mMux->SetState(mAircraft->inputState.Get());
        mAircraft->InputMultiplexer(mMux);
        mPilot = GameObject::Create("Pilot")->AddComponent<TestPilot>();
        mPilot->mMux = mMux;
        mPilot->mAircraft = mAircraft;
    }
    // In the air along +z, wings level, gear up.
    static AircraftStateSnapshot Air(float height, float speed, float throttle) {
        AircraftStateSnapshot s;
        s.mPosition = {0, height, -3000};
        s.mVelocity = {0, 0, speed};
        s.mThrottle = throttle;
        s.mGear = false;
        return s;
    }
    // Frames of one physics step each until the condition holds or the time is up; the seconds flown.
    float Fly(float seconds, const std::function<bool()>& until = nullptr) {
        return FlyFrames(mRuntime, seconds, until);
    }
    float Height() const { return mAircraft->GetPosition().y; }
    float Speed() const { return mAircraft->GetVelocity().Magnitude(); }

    // Holds a height: the flight path of a climb rate toward it, plus a trim that finds the angle
    // of attack.
    bool HoldLevel(float height) {
        const float vy = mAircraft->GetVelocity().y;
        const float rate = std::clamp(0.3f * (height - Height()), -5.0f, 5.0f);
        mTrim = std::clamp(mTrim - 0.5f * (rate - vy) * 0.02f, -15.0f, 15.0f);
        const float path = std::asin(std::clamp(rate / std::max(Speed(), 1.0f), -1.0f, 1.0f));
        mPilot->mPitch =
            std::clamp(-path * engine::Mathf::Rad2Deg + mTrim - 0.3f * (rate - vy), -20.0f, 15.0f);
        return false;
    }
    // Top speed, level at 200 m, full throttle, from a start speed below it.
    float TopSpeed(const char* cls, float from) {
        const AircraftStateSnapshot s = Air(200, from, 1);
        Place(FlyablePath(cls), &s);
        mPilot->mFly = true;
        mTrim = 0;
        Fly(120, [&] { return HoldLevel(200); });
        const float v0 = Speed();
        Fly(5, [&] { return HoldLevel(200); });
        EXPECT_NEAR(Speed(), v0, 0.5f) << "no longer accelerating";
        return Speed();
    }
    // The highest roll rate in three seconds of full aileron from level flight at cruise speed.
    float RollRate(const char* cls) {
        const float cruise = engine::Resources::LoadTemplate(FlyablePath(cls))
                                 ->GetComponent<NimboFlightModel>()
                                 ->mCruiseVelocity;
        const AircraftStateSnapshot s = Air(600, cruise, 0.8f);
        Place(FlyablePath(cls), &s);
        const engine::Rigidbody* rb = mAircraft->GetComponent<engine::Rigidbody>();
        float best = 0;
        Fly(3, [&] {
            mMux->SetAileron(1);
            const Vector3 w = engine::Quaternion::Inverse(rb->GetRotation()) * rb->GetAngularVelocity();
            best = std::max(best, std::fabs(w.z) * engine::Mathf::Rad2Deg);
            return false;
        });
        return best;
    }
    // Airspeed when it stalls, power off, held level while it slows from 55 m/s.
    float StallSpeed(const char* cls) {
        const AircraftStateSnapshot s = Air(300, 55, 0);
        Place(FlyablePath(cls), &s);
        mPilot->mFly = true;
        mTrim = 0;
        Fly(240, [&] { return HoldLevel(300), mAircraft->mInStall; });
        return mAircraft->mInStall ? mAircraft->mVelocityMag : 0.0f;
    }

    engine::Runtime mRuntime;
    AircraftStartPoint* mStart = nullptr;
    AircraftInputMultiplexer* mMux = nullptr;
    NimboFlightModel* mAircraft = nullptr;
    TestPilot* mPilot = nullptr;
    float mTrim = 0;
};

// What the controller's spawn and weapon fitting use is on every flyable template, and a hit that
// takes every hit point shoots the aircraft down through its damage receiver.
TEST_F(AircraftClasses, FlyableTemplatesCarryWhatTheControllerDrives) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        const AircraftStateSnapshot s = Air(500, 80, 0.5f);
        Place(FlyablePath(c.name), &s);
        GameObject* go = mAircraft->GetGameObject();
        EXPECT_NE(go->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(go->GetComponent<AircraftWeaponSystem>(), nullptr);
        EXPECT_NE(go->GetComponent<CamValues>(), nullptr);
        const Classify* classify = go->GetComponent<Classify>();
        ASSERT_NE(classify, nullptr);
        EXPECT_TRUE(classify->Is(Classify::FRIENDLY | Classify::AIR | Classify::AIRCRAFT));
        EXPECT_NE(mAircraft->mAirplaneModel.Get(), nullptr) << "the model the cockpit view hides";
        EXPECT_EQ(mAircraft->mAsdWaterWheel, c.boat);
        EXPECT_EQ(mAircraft->mAsdIsDiveBomber, c.diveBrakes);
        EXPECT_FLOAT_EQ(mAircraft->GetComponent<engine::Rigidbody>()->GetMass(), mAircraft->mAsdMass);
        DamageTaker* taker = go->GetComponent<DamageTaker>();
        ASSERT_NE(taker, nullptr);
        Fly(0.1f);
        taker->DoDamage(taker->HitPoints() + taker->Armor() + 1, nullptr, nullptr, ProjectileType::NONE,
                        false);
        Fly(0.1f);
        EXPECT_NE(mAircraft->crashState, AircraftBase::CrashState::NONE) << "shot down";
    }
}

TEST_F(AircraftClasses, EveryClassTakesOffAndClimbs) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        Place(FlyablePath(c.name));
        Fly(1);
        ASSERT_TRUE(mAircraft->OnGround()) << (c.boat ? "afloat" : "on its wheels");
        EXPECT_EQ(mAircraft->mInWaterZone, c.boat);
        mMux->SetThrottle(1);
        const float z0 = mAircraft->GetPosition().z;
        Fly(60, [&] { return !mAircraft->OnGround(); });
        ASSERT_FALSE(mAircraft->OnGround()) << "never left the ground";
        EXPECT_LT(mAircraft->GetPosition().z - z0, 1500) << "run, m: within the 2 km runway";
        mPilot->mFly = true;
        mPilot->mPitch = -10;
        Fly(60, [&] { return Height() > 100; });
        EXPECT_GT(Height(), 100);
        const float h0 = Height();
        Fly(10);
        EXPECT_GT(Height(), h0 + 20) << "still climbing";
        EXPECT_EQ(mAircraft->crashState, AircraftBase::CrashState::NONE);
        EXPECT_FALSE(mAircraft->mInStall);
    }
}

TEST_F(AircraftClasses, HandlingDiffersByType) {
    std::map<std::string, float> top, roll, stall, mass;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        top[c.name] = TopSpeed(c.name, c.topLo);
        mass[c.name] = mAircraft->mAsdMass;
        roll[c.name] = RollRate(c.name);
        stall[c.name] = StallSpeed(c.name);
        EXPECT_GE(top[c.name], c.topLo);
        EXPECT_LE(top[c.name], c.topHi);
        EXPECT_GE(roll[c.name], c.rollLo);
        EXPECT_LE(roll[c.name], c.rollHi);
        EXPECT_GE(stall[c.name], c.stallLo);
        EXPECT_LE(stall[c.name], c.stallHi);

        // A 50-degree dive at 125 m/s: only a dive bomber's flaps come out.
        AircraftStateSnapshot dive = Air(2000, 125, 0.5f);
        dive.mRotation = engine::Quaternion::Euler(50, 0, 0);
        dive.mVelocity = dive.mRotation * Vector3(0, 0, 125);
        Place(FlyablePath(c.name), &dive);
        Fly(0.1f);
        EXPECT_EQ(mAircraft->mDiveFlaps > 0.2f, c.diveBrakes);
    }
    // The fighter out-runs and out-rolls the bomber and rolls fastest of all; the heavy fighter is
    // faster than it but heavier and slower to roll; the bomber rolls slowest of the land classes.
    EXPECT_GT(top["Fighter"], top["Bomber"] + 10);
    EXPECT_GT(roll["Fighter"], 3 * roll["Bomber"]);
    EXPECT_GT(top["HeavyFighter"], top["Fighter"]);
    EXPECT_GT(mass["HeavyFighter"], mass["Fighter"]);
    EXPECT_LT(roll["HeavyFighter"], roll["Fighter"]);
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        const std::string n = c.name;
        if (n != "Fighter") {
            EXPECT_GT(roll["Fighter"], roll[n]);
        }
        if (n != "Bomber" && n != "Liaison" && n != "FlyingBoat") {
            EXPECT_LT(roll["Bomber"], roll[n]);
        }
        if (n != "Liaison" && n != "Bomber") {
            EXPECT_LT(mass[n], mass["Bomber"]);
        }
        // The trainer is the slowest but for the light observation type, which is slowest of all
        // and stalls slowest.
        if (n != "Trainer" && n != "Liaison") {
            EXPECT_LT(top["Trainer"], top[n]);
        }
        if (n != "Liaison") {
            EXPECT_LT(top["Liaison"], top[n]);
            EXPECT_LT(stall["Liaison"], stall[n]);
        }
    }
}

// The flying boat lands back on the water from the range's sea approach and comes to rest afloat.
TEST_F(AircraftClasses, FlyingBoatLandsOnTheWater) {
    Place("Aircraft/FlyingBoat");
    const AircraftStateSnapshot approach =
        GameObject::Find("SeaStart")->GetComponent<AircraftStartPoint>()->mState;
    Place("Aircraft/FlyingBoat", &approach);
    mPilot->mFly = true;
    mPilot->mHoldSink = true;
    mPilot->mSink = 1.5f;
    Fly(30, [&] { return mAircraft->mWaterDragTimer > 0; });
    ASSERT_GT(mAircraft->mWaterDragTimer, 0) << "touched the water";
    mMux->SetThrottle(0);
    Fly(10);
    EXPECT_EQ(mAircraft->crashState, AircraftBase::CrashState::NONE);
    EXPECT_TRUE(mAircraft->OnGround());
    EXPECT_TRUE(mAircraft->mInWaterZone);
    EXPECT_LT(Speed(), 20);
}

struct PackageSet {
    const char* cls;
    std::vector<std::pair<const char*, int>> kinds;  // kind, levels
};
const PackageSet kPackages[] = {
    {"Trainer", {{"Guns", 2}, {"Bombs", 1}}},
    {"Liaison", {{"Guns", 1}, {"Bombs", 1}}},
    {"Fighter", {{"Guns", 3}, {"Bombs", 2}, {"Rockets", 2}}},
    {"HeavyFighter", {{"Guns", 3}, {"Bombs", 2}, {"Rockets", 2}}},
    {"DiveBomber", {{"Guns", 2}, {"Bombs", 3}, {"Rockets", 1}, {"DepthCharges", 1}}},
    {"TorpedoBomber", {{"Guns", 2}, {"Bombs", 2}, {"Torpedos", 2}, {"DepthCharges", 1}}},
    {"Bomber", {{"Guns", 2}, {"Bombs", 3}, {"Torpedos", 1}}},
    {"FlyingBoat", {{"Guns", 2}, {"Bombs", 1}, {"DepthCharges", 2}, {"Torpedos", 1}}},
};
int CategoryOf(const std::string& kind) {
    static const std::map<std::string, int> kCategories = {
        {"Guns", 14}, {"Bombs", 15}, {"Rockets", 22}, {"Torpedos", 25}, {"DepthCharges", 31}};
    return kCategories.at(kind);
}

// Each package is fitted as the controller fits one: the aircraft's own packages all go, the instance
// hangs under the aircraft at its local placement and joins the weapon system; then one press of
// fire on it, 300 m up, releases ammunition from it.
TEST_F(AircraftClasses, WeaponPackagesLoadFitAndFire) {
    for (const PackageSet& set : kPackages) {
        SCOPED_TRACE(set.cls);
        const AircraftStateSnapshot s = Air(300, 80, 0.6f);
        Place(FlyablePath(set.cls), &s);
        GameObject* go = mAircraft->GetGameObject();
        auto* weapons = go->GetComponent<AircraftWeaponSystem>();
        weapons->DeleteAllWeapons();
        Fly(0.02f);
        EXPECT_TRUE(go->GetComponentsInChildren<WeaponPackage>(true).empty()) << "no package left behind";
        for (const auto& [kind, levels] : set.kinds) {
            size_t below = 0;  // mounts of the level below
            for (int n = 1; n <= levels; ++n) {
                const std::string path = std::string("Weapons/") + set.cls + "/" + kind + std::to_string(n);
                SCOPED_TRACE(path);
                engine::LogCapture log;
                GameObject* tmpl = engine::Resources::LoadTemplate(path);
                ASSERT_NE(tmpl, nullptr);
                EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
                GameObject* copy = engine::Instantiate(tmpl, go->GetTransform());
                auto* package = copy->GetComponent<WeaponPackage>();
                ASSERT_NE(package, nullptr);
                EXPECT_EQ(package->GetCategory(), CategoryOf(kind));
                EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), tmpl->GetTransform()->GetLocalPosition());
                package->GatherWeapons();
                EXPECT_GT(package->GetNumWeapons(), below) << "a higher level carries more";
                below = package->GetNumWeapons();
                weapons->AddWeaponPackage(package);
                weapons->mCurWeaponIndex = weapons->GetNumWeaponPackages() - 1;
                Fly(0.1f);
                int used = 0;
                mAircraft->inputState->primaryFireRequest = true;
                Fly(0.04f);
                mAircraft->inputState->primaryFireRequest = false;
                Fly(0.04f);
                for (size_t i = 0; i < package->GetNumWeapons(); ++i) {
                    EXPECT_EQ(package->GetWeapon(i)->GetOwner(), go);
                    used += package->GetWeapon(i)->GetAmmoUsed();
                }
                EXPECT_GT(used, 0) << "fired";
                EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
            }
        }
        EXPECT_EQ(mAircraft->crashState, AircraftBase::CrashState::NONE);
    }
}

}  // namespace

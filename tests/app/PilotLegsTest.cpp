// The scripted pilot's leg kinds flown for real (flight model, physics, weapons and projectiles)
// from the runway of a shipped world: take-off, a ring course, a low pass through a zone, a gun
// pass with the auto-aim, a bomb run, a supply drop, and a landing to a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/FlightTranscript.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/json/Json.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftSpawner.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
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
        ASSERT_NE(engine::SceneManager::LoadScene(kWorld), nullptr);
        ASSERT_TRUE(engine::SceneManager::LastReport().reports.empty());
        engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
        mux = engine::GameObject::Create("PlayerInput")->AddComponent<AircraftInputMultiplexer>();
    }
    void TearDown() override {
        rt.reset();
        engine::ObjectPools::Clear();
        engine::MessageDispatcher::Instance().Clear();
        engine::Device::OverrideFilesDirectory("");
    }

    // A shipped mission template placed in the world under the given name.
    engine::GameObject* Place(const char* path, const std::string& name, Vector3 at, float heading = 0) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(path), at,
                                                     engine::Quaternion::Euler(0, heading, 0));
        go->SetName(name);
        return go;
    }
    // The world's anchor of that name.
    static Vector3 Anchor(const char* name) {
        return engine::GameObject::Find(std::string("Anchors/") + name)->GetTransform()->GetPosition();
    }

    // The player's aircraft on the runway start, the pilot given the legs.
    void Begin(const std::vector<PilotLeg>& legs) {
        engine::GameObject* startGo = engine::GameObject::Create("PilotStart");
        startGo->GetTransform()->SetPosition(Anchor("RunwayStart"));
        AircraftStartPoint* start = startGo->AddComponent<AircraftStartPoint>();
        start->mOnGround = true;
        start->mUseAircraftCruiseSpeed = false;
        start->mState.mGear = true;
        auto* a = dynamic_cast<NimboFlightModel*>(
            AircraftSpawner::SpawnAt(engine::Resources::LoadTemplate("Aircraft/PlayerAircraft"), *start));
        ASSERT_NE(a, nullptr);
        a->GetGameObject()->SetName("PlayerAircraft");
        mux->SetState(a->inputState.Get());
        a->InputMultiplexer(mux);
        aircraft = a;
        engine::GameObject* go = engine::GameObject::Create("Pilot");
        transcript = go->AddComponent<FlightTranscript>();
        transcript->mPrint = false;
        transcript->mPlayer = a->GetGameObject();
        pilot = go->AddComponent<ScriptedPilot>();
        pilot->mLegs = legs;
        pilot->mWideTurns = true;
        pilot->Fly(a, mux);
    }
    // Frames until the pilot is done, the aircraft crashed, or the condition holds.
    void FlyUntil(float seconds, const std::function<bool()>& until = nullptr) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            rt->Frame(1.0f / 60);

            if (pilot->mDone || aircraft->GetCrashState() != AircraftBase::CrashState::NONE ||
                (until && until()))
                break;
        }
    }
    bool Heard(const std::string& text) const {
        return std::any_of(transcript->mLines.begin(), transcript->mLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    bool Killed(const std::string& name) const {
        return std::find(transcript->mKilled.begin(), transcript->mKilled.end(), name) !=
               transcript->mKilled.end();
    }

    static constexpr const char* kWorld = "World01";
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    AircraftInputMultiplexer* mux = nullptr;
    NimboFlightModel* aircraft = nullptr;
    ScriptedPilot* pilot = nullptr;
    FlightTranscript* transcript = nullptr;
};

// Every ring of a curving course, made current in turn, reports the pass: the pilot arrives
// through each centre along its axis. Then a low pass enters a zone whose top is 25 m above the
// ground, and a supply crate dropped over a drop zone falls into it.
TEST_F(PilotLegsFlight, TakesOffFliesARingCourseALowPassAndDropsACrate) {
    const Vector3 start = Anchor("RunwayStart");
    Place("Missions/Ring", "Ring1", {-600, 300, 0});
    Place("Missions/Ring", "Ring2", {-550, 310, 600}, 10);
    Place("Missions/Ring", "Ring3", {-350, 320, 1150}, 30);
    Place("Missions/PlayerZone", "LowZone", {1650, -75, 4614}, 30);
    Place("Missions/DropZone", "DropZone", {2900, 0, 6780});
    std::vector<PilotLeg> legs = TakeOff(start);
    legs.push_back(Leg("west", "", {-1500, 300, 0}, 300));
    legs.push_back(Leg("south", "", {-1400, 300, -2400}, 300));
    legs.push_back(Leg("ring set-up", "Ring1", {0, 0, -1400}, 300));
    PilotLeg lineUp = Leg("line-up", "Ring1", {0, 0, -1000});
    lineUp.mRing = true;
    lineUp.mEnd = "passed";
    legs.push_back(lineUp);
    for (const char* ring : {"Ring1", "Ring2", "Ring3"}) {
        PilotLeg pass = Leg(ring, ring, {0, 0, 0});
        pass.mRing = true;
        pass.mEnd = "passed";
        pass.mTimeout = 90;
        legs.push_back(pass);
    }
    PilotLeg low = Leg("low pass", "LowZone", {0, 0, 0}, -1, 55);
    low.mHeight = 15;
    low.mEnd = "passed";
    legs.push_back(low);
    PilotLeg drop = Leg("drop", "DropZone", {0, 0, 0}, 150, 50);
    drop.mWeapon = 16;
    drop.mDrop = true;
    drop.mRadius = 15;
    drop.mEnd = "released";
    legs.push_back(drop);
    legs.push_back(Leg("away", "", {3500, 0, 8000}, 200));
    Begin(legs);
    if (HasFatalFailure()) return;
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    ASSERT_NE(weapons, nullptr);
    weapons->CreateDrops(aircraft->GetTransform(), 1);
    int passes = 0;
    Checkpoint* current = nullptr;
    // Only the current ring reports: the next one becomes current as the pilot turns to it.
    FlyUntil(900, [&] {
        const PilotLeg* leg = pilot->CurrentLeg();
        if (leg && leg->mRing) {
            Checkpoint* c = engine::GameObject::Find(leg->mTarget)->GetComponent<Checkpoint>();
            if (c != current) {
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
    EXPECT_TRUE(Heard("PLYR_ENTR_ZONE")) << "the low pass entered the zone";
    EXPECT_EQ(pilot->mDropsReleased, 1);
    EXPECT_TRUE(Heard("TRIGGER_ENTER")) << "the crate fell into the drop zone";
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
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

// A gun pass that comes round again while the vehicle stands destroys it; the bombs released on
// the impact point destroy the building; the landing ends stopped on the runway.
TEST_F(PilotLegsFlight, GunPassKillsTheBombHitsAndTheLandingStops) {
    Place("Missions/Vehicle", "TargetVehicle", {-350, 0, 300});
    Place("Missions/Building", "TargetBuilding", {400, 0, -400});
    std::vector<PilotLeg> legs = TakeOff(Anchor("RunwayStart"));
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
    FlyUntil(1500);
    EXPECT_TRUE(pilot->mDone);
    EXPECT_EQ(pilot->mTimedOut, 0);
    EXPECT_GT(pilot->mFiringTime, 0);
    EXPECT_TRUE(Killed("TargetVehicle"));
    EXPECT_TRUE(Killed("TargetBuilding"));
    EXPECT_EQ(pilot->mBombsReleased, 2);
    EXPECT_TRUE(aircraft->OnGround());
    EXPECT_LT(aircraft->GetVelocity().Magnitude(), 1.0f);
    EXPECT_EQ(aircraft->GetCrashState(), AircraftBase::CrashState::NONE);
    const Vector3 stop = aircraft->GetPosition();
    EXPECT_LT(std::abs(stop.x), 22.5f) << "stopped on the runway";
    EXPECT_LT(std::abs(stop.z), 1000.0f) << "stopped on the runway";
}

// The names of a scene file's objects, nested ones included.
void CollectNames(const engine::Json& entries, std::set<std::string>& names) {
    for (const engine::Json& e : entries.Elements()) {
        std::string name;
        if (const engine::Json* n = e.Find("name"); n && n->GetString(name)) names.insert(name);
        if (const engine::Json* children = e.Find("children")) CollectNames(*children, names);
    }
}

// Every shipped pilot plan loads with legs and names only objects of its mission scene; a scene
// without a plan is refused with an error and leaves the legs alone.
TEST(PilotPlans, EveryShippedPlanFliesObjectsOfItsScene) {
    engine::Runtime rt;
    const std::filesystem::path root = NIMBO_CONTENT_DIR;
    int plans = 0;
    for (const auto& file : std::filesystem::directory_iterator(root / "resources" / "Pilots")) {
        const std::string scene = file.path().stem().string();
        auto* pilot = engine::GameObject::Create("Pilot")->AddComponent<ScriptedPilot>();
        ASSERT_TRUE(pilot->LoadPlan(scene)) << scene;
        EXPECT_FALSE(pilot->mLegs.empty()) << scene;
        EXPECT_TRUE(pilot->mWideTurns) << scene;
        std::ifstream in(root / "scenes" / (scene + ".json"));
        ASSERT_TRUE(in) << "no scene for the plan " << scene;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::JsonParseResult doc = engine::Json::Parse(text);
        ASSERT_TRUE(doc.ok) << scene;
        std::set<std::string> names;
        if (const engine::Json* objects = doc.value.Find("objects")) CollectNames(*objects, names);
        for (const PilotLeg& leg : pilot->mLegs) {
            if (!leg.mTarget.empty()) {
                EXPECT_TRUE(names.count(leg.mTarget)) << scene << ": " << leg.mTarget;
            }
            EXPECT_TRUE(std::set<std::string>({"reached", "range", "passed", "lined", "destroyed", "released",
                                               "altitude", "airborne", "landed", "stopped", "time"})
                            .count(leg.mEnd))
                << scene << ": " << leg.mName << " ends on '" << leg.mEnd << "'";
        }
        ++plans;
    }
    EXPECT_GE(plans, 3);

    engine::LogCapture log;
    auto* pilot = engine::GameObject::Create("Pilot")->AddComponent<ScriptedPilot>();
    pilot->mLegs = {PilotLeg{}};
    EXPECT_FALSE(pilot->LoadPlan("NoSuchScene"));
    EXPECT_EQ(pilot->mLegs.size(), 1u);
    EXPECT_TRUE(log.Contains("no pilot plan with legs at 'Pilots/NoSuchScene'"));
}

}  // namespace

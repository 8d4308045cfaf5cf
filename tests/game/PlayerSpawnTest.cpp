// The player aircraft of a mission: made from the current aircraft record on the shipped templates,
// fitted with the best owned package of each weapon category, the best owned engine and armour,
// placed at one of the mission's start points and wired to the player's input and cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftAutoLevel.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/cameras/CamSourceToTarget.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "framework/core/Classify.hpp"
#include "tests/flight/support/TestPilot.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;

// The names of the fitted packages (copies of their templates), in the weapon system's order.
std::vector<std::string> Fitted(AircraftBase* aircraft) {
    std::vector<std::string> names;
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    for (int i = 0; i < weapons->GetNumWeaponPackages(); ++i)
        names.push_back(weapons->GetWeaponPackage(i)->GetGameObject()->GetName());
    return names;
}

// The name a copy of the template carries.
std::string CopyName(const char* resource) {
    GameObject* tmpl = engine::Resources::LoadTemplate(resource);
    return tmpl ? tmpl->GetName() + "(Clone)" : std::string("(missing ") + resource + ")";
}

class PlayerSpawn : public MissionTest {
protected:
    NimboFlightModel* Spawn(uint32_t aircraft) {
        Select(aircraft);
        mLogic->SpawnAndSetupPlayerAircraft();
        AircraftBase* spawned = mLogic->PlayerAircraft();
        return spawned ? spawned->GetComponent<NimboFlightModel>() : nullptr;
    }
};

struct LoadoutCase {
    const char* what;
    uint32_t aircraft;
    std::vector<uint32_t> owned;        // besides what the catalogue marks owned
    std::vector<const char*> packages;  // templates fitted, in order; "" = the empty gun package
    int activePackage;                  // index of the package selected at spawn
    float thrust;                       // engine thrust after the upgrade, N (0: the template's)
    int armour;                         // armour upgrade applied (0: none, the template's stays)
    uint32_t maxArmor;                  // best armour item of the aircraft, owned or not (0: none)
    float hitPointsBase, armourPoints;  // the record's hit points and armour
};

const LoadoutCase kLoadouts[] = {
    {"the default aircraft with its owned-from-the-start guns",
     harness::TEXAN,
     {},
     {"Weapons/Trainer/Guns1"},
     0,
     0,
     0,
     0,
     250,
     0},
    {"the highest sort order wins in each category, whatever the catalogue order; a best item whose "
     "template is missing is skipped and the lower one is not fitted in its place",
     harness::WILDCAT,
     {14011000, 14013000, 15011000, 22011000, 22012000, 16011000, 21011000, 17011000, 17012000, 18011000},
     {"Weapons/Fighter/Guns3", "Weapons/Fighter/Bombs1", "DropLoadout", "CameraLoadout"},
     0,
     41760,
     57,
     18013000,
     380,
     1},
    {"no gun owned: the empty gun package is fitted and selected",
     harness::DAUNTLESS,
     {15031000, 25031000},
     {"Weapons/DiveBomber/Bombs1", "Weapons/DiveBomber/DepthCharges1", ""},
     2,
     0,
     0,
     0,
     480,
     2},
};

TEST_F(PlayerSpawn, TheBestOwnedItemsAreFittedOnTheShippedTemplates) {
    for (const LoadoutCase& c : kLoadouts) {
        SCOPED_TRACE(c.what);
        Own(c.owned);
        const NimboFlightModel* tmpl =
            engine::Resources::LoadTemplate(
                mLogic->mAircraftInfoList->GetItemFromUuid(c.aircraft)->mPrefabName)
                ->GetComponent<NimboFlightModel>();
        NimboFlightModel* aircraft = Spawn(c.aircraft);
        ASSERT_NE(aircraft, nullptr);
        GameObject* go = aircraft->GetGameObject();
        EXPECT_EQ(go->GetTag(), "Player");

        std::vector<std::string> expected;
        for (const char* p : c.packages)
            expected.push_back(*p ? CopyName(p) : std::string("EmptyGun(Clone)"));
        EXPECT_EQ(Fitted(aircraft), expected);
        AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
        EXPECT_EQ(weapons->mCurWeaponIndex, c.activePackage);
        for (int i = 0; i < weapons->GetNumWeaponPackages(); ++i) {
            EXPECT_EQ(weapons->GetWeaponPackage(i)->GetTransform()->GetParent(), go->GetTransform());
        }
        EXPECT_EQ(weapons->mClassify.Get(), go->GetComponent<Classify>());

        EXPECT_FLOAT_EQ(aircraft->mAsdThrust, c.thrust > 0 ? c.thrust : tmpl->mAsdThrust);
        EXPECT_EQ(aircraft->mAsdMaxArmorHP, c.armour > 0 ? c.armour : tmpl->mAsdMaxArmorHP);
        EXPECT_EQ(mLogic->MaxArmor() ? mLogic->MaxArmor()->mUUID : 0u, c.maxArmor);
        const DamageTaker* taker = go->GetComponent<DamageTaker>();
        EXPECT_FLOAT_EQ(taker->HitPointsBase(), c.hitPointsBase);
        EXPECT_FLOAT_EQ(taker->HitPoints(), c.hitPointsBase + static_cast<float>(c.armour));
        EXPECT_FLOAT_EQ(taker->Armor(), c.armourPoints);
        EXPECT_FLOAT_EQ(taker->GetCurHitPoints(), taker->HitPoints());

        // Cameras, input and levelling follow the new aircraft.
        EXPECT_EQ(mLogic->mCamPlayer->mAircraft.Get(), aircraft);
        AircraftInputMultiplexer* mux = mLogic->GetAircraftInputMultiplexer();
        EXPECT_EQ(mux->GetState(), aircraft->inputState.Get());
        EXPECT_EQ(aircraft->mIm.Get(), mux);

        // At the runway start: on its wheels, engine running, input off, physics on as the start
        // point asks.
        const AircraftStartPoint* start = mMission->mStartPoints[0].Get();
        const engine::Vector3 at = aircraft->GetPosition();
        EXPECT_NEAR(at.x, start->mState.mPosition.x, 0.5f);
        EXPECT_NEAR(at.z, start->mState.mPosition.z, 0.5f);
        EXPECT_TRUE(aircraft->inputState->ignition);
        EXPECT_FALSE(aircraft->mInputEnabled);
        EXPECT_FALSE(aircraft->GetComponent<engine::Rigidbody>()->GetIsKinematic());

        engine::DestroyImmediate(go);
        mLogic->NullPlayerAircraft();
        mLogic->GetProfile().mOwnedUUID.clear();
        mLogic->GivePlayerOwnedItems();
    }
}

// Once the mission hands over the controls, the fitted guns fire from the player aircraft and
// their rounds count as its own.
TEST_F(PlayerSpawn, TheFittedGunsFireAsThePlayers) {
    Own({14013000});
    NimboFlightModel* aircraft = Spawn(harness::WILDCAT);
    ASSERT_NE(aircraft, nullptr);
    Frames(5);
    mLogic->EnablePlayerInput(true);
    EXPECT_TRUE(aircraft->mInputEnabled);
    AircraftInputMultiplexer* mux = mLogic->GetAircraftInputMultiplexer();
    for (int i = 0; i < 10; ++i) {
        mux->FirePrimary();
        rt.Frame(0.02f);
    }
    WeaponPackage* guns = aircraft->GetWeaponSystem()->GetActiveWeaponPackage();
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->GetGameObject()->GetName(), CopyName("Weapons/Fighter/Guns3"));
    int used = 0;
    for (size_t i = 0; i < guns->GetNumWeapons(); ++i) {
        EXPECT_EQ(guns->GetWeapon(i)->GetOwner(), aircraft->GetGameObject());
        used += guns->GetWeapon(i)->GetAmmoUsed();
    }
    EXPECT_GT(used, 0);
    EXPECT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);
}

// A mission as the player flies it: the prepared aircraft on the runway, the mission hands the view
// to the director and the controls to the player, who takes off, climbs and fires; the guns view
// shows while the guns fire and the follow view returns after the hold.
TEST_F(PlayerSpawn, ThePreparedAircraftTakesOffFiresAndTheDirectorFollows) {
    Own({14013000});
    NimboFlightModel* aircraft = Spawn(harness::WILDCAT);
    ASSERT_NE(aircraft, nullptr);
    mMission->ActivateCamera("CamPlayer");
    mLogic->EnablePlayerInput(true);
    rt.Frame(0.02f);
    EXPECT_EQ(mLogic->mModeCur, GameLogic::PlayerCamMode::FOLLOW);
    EXPECT_EQ(Zenn::CameraManager::instance()->GetCurCamera(), mLogic->mCamHelperPlayer.Get());

    AircraftInputMultiplexer* mux = mLogic->GetAircraftInputMultiplexer();
    auto* pilot = GameObject::Create("Pilot")->AddComponent<TestPilot>();
    pilot->mMux = mux;
    pilot->mAircraft = aircraft;
    mux->SetThrottle(1);
    FlyFrames(rt, 60, [&] { return !aircraft->OnGround(); });
    ASSERT_FALSE(aircraft->OnGround()) << "took off";
    pilot->mFly = true;
    pilot->mPitch = -10;
    FlyFrames(rt, 60, [&] { return aircraft->GetPosition().y > 80; });
    ASSERT_GT(aircraft->GetPosition().y, 80);
    pilot->mPitch = 0;

    FlyFrames(rt, 0.2f, [&] { return mux->FirePrimary(), false; });
    EXPECT_EQ(mLogic->mModeCur, GameLogic::PlayerCamMode::GUNS);
    EXPECT_EQ(mLogic->mCamPlayer->mMode2, CamAircraft::MODE2::GUNS);
    FlyFrames(rt, 1.3f);
    EXPECT_EQ(mLogic->mModeCur, GameLogic::PlayerCamMode::GUNS) << "held";
    FlyFrames(rt, 0.4f);
    EXPECT_EQ(mLogic->mModeCur, GameLogic::PlayerCamMode::FOLLOW);
    EXPECT_EQ(mLogic->mCamPlayer->mMode2, CamAircraft::MODE2::FOLLOW);
    int used = 0;
    const WeaponPackage* guns = aircraft->GetWeaponSystem()->GetActiveWeaponPackage();
    for (size_t i = 0; i < guns->GetNumWeapons(); ++i)
        used += guns->GetWeapon(i)->GetAmmoUsed();
    EXPECT_GT(used, 0);
    EXPECT_EQ(aircraft->crashState, AircraftBase::CrashState::NONE);
}

// The upgrades screen refits with the hangar set: never supply drops or the camera, even when owned.
TEST_F(PlayerSpawn, TheHangarSetLeavesOutDropsAndTheCamera) {
    Own({14011000, 16011000, 21011000});
    NimboFlightModel* aircraft = Spawn(harness::WILDCAT);
    ASSERT_NE(aircraft, nullptr);
    const std::vector<std::string> full = {CopyName("Weapons/Fighter/Guns1"), CopyName("DropLoadout"),
                                           CopyName("CameraLoadout")};
    EXPECT_EQ(Fitted(aircraft), full);
    mLogic->CreateWeapons(aircraft, true);
    EXPECT_EQ(Fitted(aircraft), std::vector<std::string>{CopyName("Weapons/Fighter/Guns1")});
    rt.Frame(0.02f);
    EXPECT_EQ(aircraft->GetGameObject()->GetComponentsInChildren<WeaponPackage>(true).size(), 1u)
        << "the packages taken off are gone";
}

// Each spawn draws one of the mission's start points; a start point that leaves physics off keeps
// the aircraft frozen where it is placed.
TEST_F(PlayerSpawn, TheStartPointIsDrawnFromTheMission) {
    GameObject* frozen = GameObject::Create("FrozenStart");
    frozen->GetTransform()->SetPosition({300, 400, 0});
    auto* air = frozen->AddComponent<AircraftStartPoint>();
    air->mOnGround = false;
    air->mUseAircraftCruiseSpeed = true;
    air->mEnablePhysics = false;
    mMission->mStartPoints.push_back(air);
    std::set<int> seen;
    for (int n = 0; n < 12; ++n) {
        NimboFlightModel* aircraft = Spawn(harness::TEXAN);
        ASSERT_NE(aircraft, nullptr);
        const int picked = mMission->mPicked.back();
        seen.insert(picked);
        const AircraftStartPoint* start = mMission->mStartPoints[static_cast<size_t>(picked)].Get();
        EXPECT_NEAR(aircraft->GetPosition().z, start->mState.mPosition.z, 0.5f);
        EXPECT_EQ(aircraft->GetComponent<engine::Rigidbody>()->GetIsKinematic(), !start->mEnablePhysics);
        if (!start->mEnablePhysics) {
            rt.Frame(0.5f);
            EXPECT_NEAR(aircraft->GetPosition().y, 400, 0.01f) << "frozen until the mission enables it";
            aircraft->EnablePhysics();
            EXPECT_NEAR(aircraft->GetVelocity().Magnitude(), aircraft->mCruiseVelocity, 1)
                << "it flies on at cruise speed";
        }
        engine::DestroyImmediate(aircraft->GetGameObject());
    }
    EXPECT_EQ(seen.size(), 2u);
}

// What is missing is logged and the rest of the preparation stands: a record without a template
// spawns nothing; a mission without start points keeps the aircraft frozen where it was made.
TEST_F(PlayerSpawn, MissingPiecesAreLoggedAndSpawnNothingHalfMade) {
    {
        engine::LogCapture log;
        EXPECT_EQ(Spawn(harness::NO_TEMPLATE), nullptr);
        EXPECT_EQ(mLogic->PlayerAircraft(), nullptr);
        EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    }
    {
        mLogic->mCurAircraftInfo = nullptr;
        engine::LogCapture log;
        mLogic->SpawnAndSetupPlayerAircraft();
        EXPECT_EQ(mLogic->PlayerAircraft(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    {
        mMission->mStartPoints.clear();
        engine::LogCapture log;
        NimboFlightModel* aircraft = Spawn(harness::TEXAN);
        ASSERT_NE(aircraft, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "no start point";
        EXPECT_TRUE(aircraft->GetComponent<engine::Rigidbody>()->GetIsKinematic());
        EXPECT_FALSE(aircraft->mInputEnabled);
    }
}

// The controller's switches reach what they switch.
TEST_F(PlayerSpawn, TheSwitchesReachTheirTargets) {
    Zenn::InterActManager* effects = mLogic->mInterActManager.Get();
    ASSERT_NE(effects, nullptr);
    mLogic->DisableInterActions();
    EXPECT_FALSE(effects->mInterActionsEnabled);
    mLogic->EnableInterActions();
    EXPECT_TRUE(effects->mInterActionsEnabled);

    const bool autoAim = GunAutoAim::gAutoAimOn;
    for (bool setting : {true, false}) {
        mLogic->GetProfile().mAutoAim = setting;
        mLogic->UpdateFlightMode();
        EXPECT_EQ(GunAutoAim::gAutoAimOn, setting);
    }
    GunAutoAim::gAutoAimOn = autoAim;

    // The mission's clean-up returns every HUD indicator to its pool.
    engine::ObjectPool& pool = engine::ObjectPools::Get(mLogic->mHudIndicatorPool);
    GameObject* indicator = GameObject::Create("IndicatorTemplate");
    pool.Spawn(indicator);
    pool.Spawn(indicator);
    ASSERT_GT(pool.SpawnedCount(), 2u) << "the range's target markers and these two";
    mLogic->CleanupMissionObjects();
    EXPECT_EQ(pool.SpawnedCount(), 0u);

    AircraftAutoLevel* level = GameObject::Create("AutoLevel")->AddComponent<AircraftAutoLevel>();
    mLogic->mPlayerAutoLevel = level;
    CamSourceToTarget* context = GameObject::Create("CamContext")->AddComponent<CamSourceToTarget>();
    mLogic->mCamContext = context;
    ASSERT_NE(Spawn(harness::TEXAN), nullptr);
    EXPECT_EQ(level->aircraft.Get(), mLogic->PlayerAircraft());
    EXPECT_EQ(context->mSource.Get(), mLogic->PlayerAircraft()->GetTransform());
    mLogic->NullPlayerAircraft();
    EXPECT_EQ(mLogic->PlayerAircraft(), nullptr);
}

// The tilt controller: handing the controls over takes the device's tilt of that moment as neutral
// before the input goes on; taking them away leaves the calibration; the settings reach it.
TEST_F(PlayerSpawn, HandingOverTheControlsTakesTheTiltAsNeutralFirst) {
    engine::ScriptedInput script;
    engine::Input::SetSource(&script);
    auto* tilt = mLogic->GetAircraftInputMultiplexer()
                     ->GetGameObject()
                     ->AddComponent<AircraftControllerAccelerometer>();
    tilt->inputMultiplexer = mLogic->GetAircraftInputMultiplexer();
    mLogic->mPlayerControllerAccelerometer = tilt;
    NimboFlightModel* aircraft = Spawn(harness::TEXAN);
    ASSERT_NE(aircraft, nullptr);
    script.Tilt({0, 0, -1});  // flat as it starts
    rt.Frame(0.02f);
    const float quarter = AircraftControllerAccelerometer::DEG90;
    script.Tilt({0, std::sin(0.4f * quarter), -std::cos(0.4f * quarter)});
    rt.Frame(0.02f);
    ASSERT_FLOAT_EQ(tilt->mNewPitchCalibration, 0);
    mLogic->EnablePlayerInput(true);
    EXPECT_NEAR(tilt->mNewPitchCalibration, 0.4f, 1e-3f);
    EXPECT_TRUE(aircraft->mInputEnabled);
    script.Tilt({0, 0, -1});
    rt.Frame(0.02f);
    mLogic->EnablePlayerInput(false);
    EXPECT_NEAR(tilt->mNewPitchCalibration, 0.4f, 1e-3f);
    EXPECT_FALSE(aircraft->mInputEnabled);

    Profile& profile = mLogic->GetProfile();
    profile.mAccelXSens = 0.9f;
    profile.mAccelYSens = 0.2f;
    profile.mAccelXDead = 0.3f;
    profile.mAccelYDead = 0.25f;
    mLogic->SetAccelerometerSensitivity();
    mLogic->SetAccelerometerDeadZone();
    EXPECT_FLOAT_EQ(tilt->mXSens, 0.9f);
    EXPECT_FLOAT_EQ(tilt->mYSens, 0.2f);
    EXPECT_FLOAT_EQ(tilt->mXDeadZone, 0.3f);
    EXPECT_FLOAT_EQ(tilt->mYDeadZone, 0.25f);
    mLogic->EnableAccelerometer(false);
    EXPECT_FALSE(tilt->GetEnabled());
    mLogic->EnableAccelerometer(true);
    EXPECT_TRUE(tilt->GetEnabled());
    engine::Input::SetSource(nullptr);
}

}  // namespace

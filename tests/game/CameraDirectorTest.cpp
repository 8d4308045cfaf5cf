// The camera director on the shipped range: the wanted view follows the player's active weapon and
// firing, a firing view is held for its time on the game clock, the chase camera's parameter set
// changes with the view, the bomb view lowers and lifts with a dive, the context request aims the
// chase camera, and the cockpit view hides the model. The director never undoes a time scale that
// the controller did not set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "framework/core/Classify.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/game/support/ControllerHarness.hpp"

namespace {

using engine::GameObject;
using Mode = GameLogic::PlayerCamMode;
using Set = CamAircraft::MODE2;
using Cat = PurchasablesInfo::CATEGORIES;

class CameraDirector : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // A frozen start in the air: the director's inputs (height above ground, pitch) are the
        // test's to set.
        GameObject* air = GameObject::Create("AirStart");
        air->GetTransform()->SetPosition({0, 300, 0});
        auto* start = air->AddComponent<AircraftStartPoint>();
        start->mOnGround = false;
        start->mEnablePhysics = false;
        mMission->mStartPoints = {start};
        // Another registered camera, as a mission's cut-scene camera.
        GameObject* other = GameObject::Create("CamOther");
        other->AddComponent<engine::Camera>();
        other->AddComponent<CameraHelper>();
    }

    // Spawns the aircraft with those items, hands the view to the director and settles it.
    NimboFlightModel* Fly(uint32_t aircraft, const std::vector<uint32_t>& owned) {
        Own(owned);
        Select(aircraft);
        mLogic->SpawnAndSetupPlayerAircraft();
        mAircraft = mLogic->PlayerAircraft()->GetComponent<NimboFlightModel>();
        mAircraft->testAltitudeAGL = 100;
        mMission->ActivateCamera("CamPlayer");
        Frames(2);
        return mAircraft;
    }
    // The fitted package of that category becomes the active one (out of range when none).
    WeaponPackage* Arm(int category) {
        AircraftWeaponSystem* weapons = mAircraft->GetWeaponSystem();
        weapons->mCurWeaponIndex = 99;
        weapons->SetWeapon(category);
        return weapons->GetActiveWeaponPackage();
    }
    CamAircraft* Cam() const { return mLogic->mCamPlayer.Get(); }
    std::string Current() const {
        const CameraHelper* cur = Zenn::CameraManager::instance()->GetCurCamera();
        return cur ? cur->GetGameObject()->GetName() : std::string();
    }

    NimboFlightModel* mAircraft = nullptr;
};

// The wanted view and the chase camera's set for each active weapon, entered afresh from NONE.
struct ModeCase {
    const char* what;
    int category;        // active package (0: none)
    bool firing;         // fire held on it
    float aglFeet;       // height above ground
    bool gunsCamera;     // the profile's guns-camera setting
    Mode mode;           // wanted view
    Set set;             // the chase camera's set afterwards (ORBIT: left as it was)
    const char* camera;  // the current registered camera afterwards
};
const ModeCase kModes[] = {
    {"guns, not firing", Cat::GUNS, false, 100, true, Mode::FOLLOW, Set::FOLLOW, "CamPlayer"},
    {"guns firing", Cat::GUNS, true, 100, true, Mode::GUNS, Set::GUNS, "CamPlayer"},
    {"guns firing, guns camera off: no camera call", Cat::GUNS, true, 100, false, Mode::GUNS, Set::ORBIT,
     "CamOther"},
    {"rockets firing", Cat::ROCKETS, true, 100, true, Mode::ROCKETS, Set::GUNS, "CamPlayer"},
    {"rockets, not firing", Cat::ROCKETS, false, 100, true, Mode::FOLLOW, Set::FOLLOW, "CamPlayer"},
    {"bombs at 30 ft", Cat::BOMBS, false, 30, true, Mode::BOMBS, Set::BOMB, "CamPlayer"},
    {"bombs at 20 ft", Cat::BOMBS, false, 20, true, Mode::BOMBS, Set::FOLLOW, "CamPlayer"},
    {"the reconnaissance camera", Cat::CAMERA, false, 100, true, Mode::CAMERA, Set::CAMERA, "CamPlayer"},
    {"supply drops", Cat::DROPS, false, 100, true, Mode::FOLLOW, Set::FOLLOW, "CamPlayer"},
    {"no active package", 0, false, 100, true, Mode::FOLLOW, Set::FOLLOW, "CamPlayer"},
};

TEST_F(CameraDirector, TheWantedViewFollowsTheActiveWeapon) {
    Fly(harness::WILDCAT, {14011000, 15011000, 22011000, 16011000, 21011000});
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.what);
        WeaponPackage* package = Arm(c.category);
        ASSERT_EQ(package != nullptr, c.category != 0);
        if (package && c.firing) package->FireWeaponsPressed();
        mAircraft->testAltitudeAGL = c.aglFeet / AircraftBase::METERS2FEET;
        mLogic->GetProfile().mUseGunsCamera = c.gunsCamera;
        Zenn::CameraManager::instance()->Activate("CamOther", Zenn::CameraManager::Transition::IMMEDIATE);
        Cam()->SetMode2(Set::ORBIT);
        mLogic->mCamLockTimer = -1;
        mLogic->CameraDirectorEnable(true);
        rt.Frame(0.02f);
        EXPECT_EQ(mLogic->mModeCur, c.mode);
        EXPECT_EQ(mLogic->mModeNew, c.mode);
        EXPECT_EQ(Cam()->mMode2, c.set);
        EXPECT_EQ(Current(), c.camera);
        if (package && c.firing) package->FireWeaponsReleased();
    }
    // Torpedoes and depth charges take the bomb view too.
    Own({25031000});
    Select(harness::DAUNTLESS);
    mLogic->CreateWeapons(mAircraft, false);
    ASSERT_NE(Arm(Cat::DEPTHCHARGES), nullptr);
    mLogic->CameraDirectorEnable(true);
    rt.Frame(0.02f);
    EXPECT_EQ(mLogic->mModeCur, Mode::BOMBS);
}

// One frame of gunfire holds the guns view for 1.5 s of game time; slow motion set through the
// controller ends when the hold does.
TEST_F(CameraDirector, AFiringViewIsHeldOnTheGameClockThenSlowMotionEnds) {
    Fly(harness::WILDCAT, {14011000, 22011000});
    struct Hold {
        int category;
        float seconds;
    };
    for (const Hold& h :
         {Hold{Cat::GUNS, GameLogic::GUNS_HOLD_TIME}, Hold{Cat::ROCKETS, GameLogic::ROCKETS_HOLD_TIME}}) {
        SCOPED_TRACE(h.category);
        WeaponPackage* package = Arm(h.category);
        package->FireWeaponsPressed();
        rt.Frame(0.02f);
        package->FireWeaponsReleased();
        mLogic->SetTimeScale(0.5f);
        const Mode held = h.category == Cat::GUNS ? Mode::GUNS : Mode::ROCKETS;
        EXPECT_EQ(mLogic->mModeCur, held);
        const float start = ZennTime::elapsedGameTime;
        while (ZennTime::elapsedGameTime - start < h.seconds - 0.05f) {
            rt.Frame(0.02f);
            ASSERT_EQ(mLogic->mModeCur, held) << "after " << ZennTime::elapsedGameTime - start << " s";
        }
        EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 0.5f) << "slow motion lasts the hold";
        Frames(12);
        EXPECT_EQ(mLogic->mModeCur, Mode::FOLLOW);
        EXPECT_FLOAT_EQ(mLogic->GetTimeScale(), 1);
        EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 1);
        EXPECT_FLOAT_EQ(mAircraft->mTimeScale, 1);
    }
}

// The hold neither runs while the world is paused nor ends a scale the controller did not set:
// a paused clock, a scale another writer put on the game clock, or no scale set at all.
TEST_F(CameraDirector, TheDirectorLeavesScalesItDidNotSetAlone) {
    Fly(harness::WILDCAT, {14011000});
    WeaponPackage* guns = Arm(Cat::GUNS);
    guns->FireWeaponsPressed();
    rt.Frame(0.02f);
    guns->FireWeaponsReleased();
    ASSERT_EQ(mLogic->mModeCur, Mode::GUNS);
    mLogic->SetTimeScale(0);
    rt.Frame(0.02f);
    const float left = mLogic->mCamLockTimer;
    Frames(200);
    EXPECT_EQ(mLogic->mModeCur, Mode::GUNS);
    EXPECT_FLOAT_EQ(mLogic->mCamLockTimer, left) << "frozen while paused";
    EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, 0);
    EXPECT_FLOAT_EQ(mAircraft->mTimeScale, 0);

    struct Writer {
        const char* what;
        float controllerScale;  // set through the controller first (0: never)
        float clockScale;       // then written straight onto the game clock
    };
    const Writer kWriters[] = {
        {"slow motion written onto the clock, the controller's scale never set", 0, 0.5f},
        {"the controller's slow motion replaced on the clock by another writer", 0.5f, 0.8f},
    };
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.what);
        mLogic->mTimeScale = 0;
        if (w.controllerScale > 0) mLogic->SetTimeScale(w.controllerScale);
        mAircraft->mTimeScale = 1;
        ZennTime::timeScaleGame = w.clockScale;
        mLogic->mCamLockTimer = -1;
        Frames(20);
        EXPECT_EQ(mLogic->mModeCur, Mode::FOLLOW);
        EXPECT_FLOAT_EQ(ZennTime::timeScaleGame, w.clockScale);
        EXPECT_FLOAT_EQ(mAircraft->mTimeScale, 1) << "the aircraft's torque scale untouched";
    }
}

// In the bomb view a dive past 20 degrees applies the dive offsets once and pulling up removes them
// once; the bomb set is chosen only when the view changes.
TEST_F(CameraDirector, TheBombViewDivesAndPullsUp) {
    Fly(harness::WILDCAT, {15011000});
    Arm(Cat::BOMBS);
    mAircraft->testAltitudeAGL = 100;
    Frames(2);
    ASSERT_EQ(mLogic->mModeCur, Mode::BOMBS);
    EXPECT_EQ(Cam()->mMode2, Set::BOMB);
    mAircraft->testAltitudeAGL = 1;
    mAircraft->mCurPitch = 25 * engine::Mathf::Deg2Rad;
    rt.Frame(0.02f);
    EXPECT_TRUE(mLogic->mDiveBombing);
    EXPECT_FLOAT_EQ(Cam()->mElevationDelta, GameLogic::DIVE_ELEVATION_DELTA);
    EXPECT_FLOAT_EQ(Cam()->mOffsetYDelta, GameLogic::DIVE_OFFSET_Y_DELTA);
    EXPECT_EQ(Cam()->mMode2, Set::BOMB) << "the height counts only on a view change";
    Cam()->mElevationDelta = -7;
    Frames(3);
    EXPECT_FLOAT_EQ(Cam()->mElevationDelta, -7) << "applied once";
    mAircraft->mCurPitch = 20 * engine::Mathf::Deg2Rad;
    rt.Frame(0.02f);
    EXPECT_FALSE(mLogic->mDiveBombing);
    EXPECT_FLOAT_EQ(Cam()->mElevationDelta, 0);
    EXPECT_FLOAT_EQ(Cam()->mOffsetYDelta, 0);
}

// The context request aims the chase camera at the top context target, or without one at the point
// 10 m behind the camera along the aircraft's heading; a destroyed enemy aircraft becomes a target.
TEST_F(CameraDirector, TheContextRequestAimsTheChaseCamera) {
    Fly(harness::WILDCAT, {14011000});
    mLogic->ClearContextCamera();
    mLogic->ActivateContextCamera();
    EXPECT_TRUE(Cam()->mTargetAbs);
    const engine::Vector3 camAt = Cam()->GetTransform()->GetPosition();
    rt.Frame(0.02f);
    const engine::Vector3 expected = camAt - mAircraft->GetTransform()->Forward() * 10.0f;
    EXPECT_NEAR((Cam()->mTargetPosAbs - expected).Magnitude(), 0, 1e-3f);

    MsgTargetDestroyed::Add(mLogic, &GameLogic::HandleTargetDestroyed);
    GameObject* friendly = GameObject::Create("Friendly");
    friendly->AddComponent<Classify>()->mCats = Classify::AIRCRAFT | Classify::FRIENDLY;
    MsgTargetDestroyed::Send(friendly);
    MsgTargetDestroyed::Send(nullptr);
    EXPECT_EQ(mLogic->mContextManager->GetTargetCount(), 0);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->GetTransform()->SetPosition({50, 250, 80});
    enemy->AddComponent<Classify>()->mCats = Classify::AIRCRAFT | Classify::ENEMY | Classify::AIR;
    MsgTargetDestroyed::Send(enemy);
    ASSERT_EQ(mLogic->mContextManager->GetTargetCount(), 1);
    rt.Frame(0.02f);
    EXPECT_EQ(Cam()->mTargetPosAbs, engine::Vector3(50, 250, 80));

    mLogic->ClearContextCamera();
    EXPECT_FALSE(Cam()->mTargetAbs);
    EXPECT_FALSE(mLogic->mRequestContextCam);
    EXPECT_EQ(mLogic->mContextManager->GetTargetCount(), 0);
}

// The cockpit view hides the model and takes the cockpit set; it ends when the director is turned
// off or another camera becomes current.
TEST_F(CameraDirector, TheCockpitViewHidesTheModelUntilItEnds) {
    Fly(harness::WILDCAT, {14011000});
    GameObject* model = mAircraft->mAirplaneModel.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->ChildCount(), 0u);
    auto modelShown = [&] { return model->GetChild(0)->ActiveSelf(); };
    mLogic->ToggleCockpitView();
    EXPECT_TRUE(mLogic->GetCockpitView());
    EXPECT_FALSE(modelShown());
    rt.Frame(0.02f);
    EXPECT_EQ(mLogic->mModeCur, Mode::COCKPIT);
    EXPECT_EQ(Cam()->mMode2, Set::COCKPIT);
    mLogic->EnableCockpitViewWithModel();
    EXPECT_EQ(mLogic->mCockpitView, 2);
    EXPECT_TRUE(modelShown());
    mLogic->EnableCockpitView();
    EXPECT_FALSE(modelShown());

    mMission->ActivateCamera("CamOther");  // the director off
    rt.Frame(0.02f);
    EXPECT_FALSE(mLogic->GetCockpitView());
    EXPECT_TRUE(modelShown());
    EXPECT_EQ(Current(), "CamOther");

    mMission->ActivateCamera("CamPlayer");
    rt.Frame(0.02f);
    EXPECT_EQ(Current(), "CamPlayer");
    EXPECT_EQ(mLogic->mModeCur, Mode::FOLLOW);
    mLogic->EnableCockpitView();
    Zenn::CameraManager::instance()->Activate("CamOther", Zenn::CameraManager::Transition::IMMEDIATE);
    rt.Frame(0.02f);
    EXPECT_FALSE(mLogic->GetCockpitView()) << "another camera became current";
    EXPECT_TRUE(modelShown());
}

// Once the aircraft has crashed the view stays as it was.
TEST_F(CameraDirector, TheViewFreezesOnceTheAircraftCrashes) {
    Fly(harness::WILDCAT, {14011000, 15011000});
    ASSERT_EQ(mLogic->mModeCur, Mode::FOLLOW);
    mAircraft->crashState = AircraftBase::CrashState::CRASH;
    Arm(Cat::BOMBS);
    Frames(3);
    EXPECT_EQ(mLogic->mModeCur, Mode::FOLLOW);
    EXPECT_EQ(Cam()->mMode2, Set::FOLLOW);
}

}  // namespace

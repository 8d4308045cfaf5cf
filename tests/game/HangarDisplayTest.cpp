// The hangar display: the selected aircraft's two shipped templates are loaded and reported through
// the callback, shown at the hangar's start point with their weapons, the locked display's net is
// shown, hidden and faded; a missing record or template falls back to the default aircraft and a
// waiting screen always hears back. The hangar cameras, the crates and the preview orbit switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Device.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/cameras/CamPreviewOrbitTestInput.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "framework/behaviours/ChildActivator.hpp"
#include "game/LockedHelper.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/services/BundleManager.hpp"
#include "tests/game/support/ControllerHarness.hpp"
#include "tests/game/support/ProfileTestSupport.hpp"

namespace {

using engine::GameObject;

// What a load request reported.
struct Reports {
    std::vector<bool> calls;
    HangarAircraftData::LoadComplete Callback() {
        return [this](bool success) { calls.push_back(success); };
    }
};

class HangarDisplay : public ControllerHarnessTest {
protected:
    void SetUp() override {
        AddClock();
        MakeController();
        // The hangar world's pieces the display uses.
        GameObject* start = GameObject::Create("HangarStart");
        start->GetTransform()->SetPosition({0, 0.5f, 4});
        mStart = start->AddComponent<AircraftStartPoint>();
        for (const char* name : {"CamHangar1", "CamSupplyPlane", "CamSupplyDrop"}) {
            GameObject* cam = GameObject::Create(name);
            cam->AddComponent<engine::Camera>();
            cam->AddComponent<CameraHelper>();
        }
        GameObject* holder = GameObject::Create("HangarChildActivator");
        auto* children = holder->AddComponent<Zenn::ChildActivator>();
        for (const char* name : {"SupplyDropCrateScene", "SupplyDropPlaneScene"}) {
            GameObject* scene = GameObject::Create(name, holder);
            children->mChildren.emplace_back(scene);
        }
        GameObject* plane = GameObject::Create("C-47 Skytrain");
        for (const char* name : {"CrateEjector", "Propeller", "CrateEjector"})
            GameObject::Create(name, plane)->SetActive(false);
        engine::Instantiate(engine::Resources::LoadTemplate("Rigs/HangarPreviewRig"));
        Frames(1);
    }
    GameObject* Shown() const { return mLogic->mHangerData.mAircraftInstance.Get(); }
    GameObject* Locked() const { return mLogic->mHangerData.mLockedInstance.Get(); }

    AircraftStartPoint* mStart = nullptr;
};

// The selected aircraft's templates load at once and the callback hears true; a second request for
// the same aircraft completes at once through the first request's callback; the aircraft is shown
// once, engine and input off, with the best owned weapons, and comes back from the kept templates
// after it was taken down.
TEST_F(HangarDisplay, TheSelectedAircraftLoadsAndShowsWithItsWeapons) {
    Reports first, second;
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(harness::WILDCAT, first.Callback()));
    EXPECT_EQ(first.calls, std::vector<bool>{true});
    EXPECT_EQ(mLogic->GetHangarAircraftUuid(), harness::WILDCAT);
    EXPECT_EQ(mLogic->mHangerData.mAircraftPrefab.Get(), engine::Resources::LoadTemplate("Aircraft/Fighter"));
    EXPECT_EQ(mLogic->mHangerData.mLockedPrefab.Get(),
              engine::Resources::LoadTemplate("Aircraft/Locked/Fighter"));
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(harness::WILDCAT, second.Callback()));
    EXPECT_EQ(first.calls, (std::vector<bool>{true, true}));
    EXPECT_TRUE(second.calls.empty());

    Select(harness::WILDCAT);
    Own({14012000});
    mLogic->ShowHangarAircraftLoaded();
    mLogic->ShowHangarAircraftLoaded();
    Frames(2);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(mStart->GetGameObject()->GetComponentsInChildren<AircraftBase>().size(), 1u) << "one aircraft";
    AircraftBase* aircraft = mLogic->HangarAircraft();
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->GetTransform()->GetParent(), mStart->GetTransform());
    EXPECT_FALSE(aircraft->inputState->ignition);
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    ASSERT_EQ(weapons->GetNumWeaponPackages(), 1);
    EXPECT_EQ(weapons->GetWeaponPackage(0)->GetGameObject()->GetName(), "Guns2(Clone)");

    mLogic->DestroyHangarAircraft();
    EXPECT_EQ(mLogic->HangarAircraft(), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    mLogic->ShowHangarAircraftLoaded();
    EXPECT_NE(mLogic->HangarAircraft(), nullptr) << "made again from the kept templates";
    EXPECT_EQ(first.calls.size(), 2u) << "without a new load";
}

// The last flown aircraft has no record (dropped from a downloaded catalogue): the waiting screen
// hears false at once and the hangar shows the default aircraft; asking again for the missing uuid
// fails again, and the failed request's callback never hears a success later.
TEST_F(HangarDisplay, ALastAircraftWithoutARecordFallsBackToTheDefault) {
    constexpr uint32_t kGone = 13099000;
    Reports waiting;
    engine::LogCapture log;
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(kGone, waiting.Callback()));
    EXPECT_EQ(waiting.calls, std::vector<bool>{false}) << "the app-loading screen goes on";
    EXPECT_TRUE(log.Contains("13099000", engine::LogLevel::Error));
    EXPECT_EQ(mLogic->GetHangarAircraftUuid(), GameLogic::TEXAN_UUID);
    mLogic->ShowHangarAircraftLoaded();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetName(), "Trainer(Clone)");
    mLogic->ShowHangarLocked(true);
    ASSERT_NE(Locked(), nullptr);
    EXPECT_EQ(Locked()->GetName(), "TrainerLocked(Clone)");

    Reports again, texan;
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(kGone, again.Callback()));
    EXPECT_EQ(again.calls, std::vector<bool>{false});
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(GameLogic::TEXAN_UUID, texan.Callback()));
    EXPECT_EQ(texan.calls, std::vector<bool>{true}) << "the default aircraft, asked for, is there";
    EXPECT_EQ(waiting.calls, std::vector<bool>{false});
    EXPECT_EQ(again.calls, std::vector<bool>{false});

    // Without a bundle manager nothing is asked for.
    MissionInfo bundled;
    bundled.mBundle = "planes_android";
    EXPECT_EQ(mLogic->LoadSceneFromBundleAsync(&bundled), nullptr);

    // Without any aircraft catalogue the request still ends, with false.
    AircraftInfoList::Reset();
    mLogic->mAircraftInfoList = nullptr;
    Reports none;
    EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(harness::WILDCAT, none.Callback()));
    EXPECT_EQ(none.calls, std::vector<bool>{false});
    mLogic->DestroyHangarAircraft();
    mLogic->ShowHangarAircraftLoaded();
    EXPECT_EQ(Shown(), nullptr) << "nothing to show, and nothing breaks";
}

// Missing templates: a record whose aircraft template is not shipped shows the default aircraft with
// the default's locked display; one whose locked display is missing ends with false.
TEST_F(HangarDisplay, MissingTemplatesFallBackOrFail) {
    struct Case {
        const char* what;
        uint32_t uuid;
        bool success;
        const char* aircraft;  // template loaded, or null
        const char* locked;    // template loaded, or null
    };
    const Case kCases[] = {
        {"no aircraft template", harness::NO_TEMPLATE, true, "Aircraft/Trainer", "Aircraft/Locked/Trainer"},
        {"no locked display", harness::NO_LOCKED, false, "Aircraft/Fighter", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Reports r;
        engine::LogCapture log;
        EXPECT_TRUE(mLogic->LoadHangarAircraftAsync(c.uuid, r.Callback()));
        EXPECT_EQ(r.calls, std::vector<bool>{c.success});
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(mLogic->mHangerData.mAircraftPrefab.Get(),
                  c.aircraft ? engine::Resources::LoadTemplate(c.aircraft) : nullptr);
        EXPECT_EQ(mLogic->mHangerData.mLockedPrefab.Get(),
                  c.locked ? engine::Resources::LoadTemplate(c.locked) : nullptr);
    }
}

// The locked display stands under the start point with its net shown or hidden; once the aircraft is
// bought the net fades out over its fade time on the game clock and is then hidden.
TEST_F(HangarDisplay, TheLockedDisplayShowsHidesAndFadesItsNet) {
    ASSERT_TRUE(mLogic->LoadHangarAircraftAsync(harness::WILDCAT, nullptr));
    mLogic->ShowHangarLocked(false);
    ASSERT_NE(Locked(), nullptr);
    engine::Transform* net = Locked()->GetTransform()->Find("CamoNet");
    ASSERT_NE(net, nullptr);
    EXPECT_FALSE(net->GetGameObject()->ActiveSelf());
    mLogic->ShowHangarLocked(true);
    Frames(1);
    EXPECT_EQ(mStart->GetTransform()->ChildCount(), 1u) << "the earlier display is replaced";
    net = Locked()->GetTransform()->Find("CamoNet");
    EXPECT_EQ(Locked()->GetTransform()->GetParent(), mStart->GetTransform());
    EXPECT_TRUE(net->GetGameObject()->ActiveSelf());

    engine::Renderer* netRenderer = net->GetGameObject()->GetComponent<engine::Renderer>();
    mLogic->FadeHangarLocked();
    Frames(25);  // 0.5 s
    EXPECT_NEAR(netRenderer->GetMaterial()->GetMainColor().a, 0.5f, 0.05f);
    EXPECT_TRUE(net->GetGameObject()->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(net->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(netRenderer->GetMaterial()->GetMainColor().a, 0);
    const engine::Renderer* templateNet = engine::Resources::LoadTemplate("Aircraft/Locked/Fighter")
                                              ->GetTransform()
                                              ->Find("CamoNet")
                                              ->GetGameObject()
                                              ->GetComponent<engine::Renderer>();
    EXPECT_EQ(templateNet->GetSharedMaterial()->GetMainColor().a, 1) << "the shared net material untouched";
}

// An aircraft kept in an asset bundle: the hangar's two templates come out of the bundle and the
// callback hears back once both are in; the player aircraft and its guns come out of it too.
TEST_F(HangarDisplay, AnAircraftKeptInABundleComesOutOfIt) {
    TempFolder files;
    struct Restore {
        ~Restore() { engine::Device::ResetOverrides(); }
    } restore;
    engine::Device::OverrideFilesDirectory(files.Path());
    // The cached bundle (its name as the catalogue reader completes it) at the record's version.
    const std::string cache = files.Path() + "/Nimbo/";
    std::filesystem::create_directories(cache);
    std::ofstream(cache + "planes_android") << R"({"assets": {
        "Fighter": {"template": "Aircraft/Fighter", "name": "BundledFighter"},
        "FighterLocked": {"template": "Aircraft/Locked/Fighter", "name": "BundledLocked"},
        "Guns": {"template": "Weapons/Fighter/Guns2", "name": "BundledGuns"}}})";
    std::ofstream(cache + "planes_android.version") << "2";
    auto* bundles = GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    Frames(1);

    Reports r;
    mLogic->LoadHangarAircraftAsync(harness::BUNDLED, r.Callback());
    for (int i = 0; i < 100 && r.calls.empty(); ++i)
        rt.Frame(0.1f);
    ASSERT_EQ(r.calls, std::vector<bool>{true});
    ASSERT_NE(mLogic->mHangerData.mAircraftPrefab.Get(), nullptr);
    EXPECT_EQ(mLogic->mHangerData.mAircraftPrefab->GetName(), "BundledFighter");
    EXPECT_EQ(mLogic->mHangerData.mLockedPrefab->GetName(), "BundledLocked");
    EXPECT_EQ(mLogic->mHangerData.mAirplaneBundleAsset, nullptr) << "nothing pending";

    Select(harness::BUNDLED);
    mLogic->ShowHangarAircraftLoaded();
    ASSERT_NE(mLogic->HangarAircraft(), nullptr);
    EXPECT_EQ(Shown()->GetName(), "BundledFighter(Clone)");
    AircraftWeaponSystem* weapons = mLogic->HangarAircraft()->GetWeaponSystem();
    ASSERT_EQ(weapons->GetNumWeaponPackages(), 1);
    EXPECT_EQ(weapons->GetWeaponPackage(0)->GetGameObject()->GetName(), "BundledGuns(Clone)");

    // The mission's player aircraft, from the bundle that is now ready.
    auto* mission = GameObject::Create("Mission")->AddComponent<TestMission>();
    mission->mStartPoints = {mStart};
    ASSERT_TRUE(bundles->BundleIsReady("planes_android"));
    mLogic->SpawnAndSetupPlayerAircraft();
    ASSERT_NE(mLogic->PlayerAircraft(), nullptr);
    EXPECT_EQ(mLogic->PlayerAircraft()->GetGameObject()->GetName(), "BundledFighter(Clone)");
    EXPECT_EQ(mLogic->PlayerAircraft()->GetWeaponSystem()->GetWeaponPackage(0)->GetGameObject()->GetName(),
              "BundledGuns(Clone)");

    // A mission's first scene is asked for out of the mission's bundle at its version.
    MissionInfo record;
    record.mBundle = "planes_android";
    record.mScene0 = "Fighter";
    record.mVersion = 2;
    std::shared_ptr<BundleAsset> scene = mLogic->LoadSceneFromBundleAsync(&record);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->bundleName, "planes_android");
    EXPECT_EQ(scene->assetName, "Fighter");
    EXPECT_EQ(scene->version, 2u);
    for (int i = 0; i < 20 && !scene->isDone; ++i)
        rt.Frame(0.1f);
    EXPECT_TRUE(scene->isDone);

    // The development routine: the first aircraft of the scene (the hangar's) makes way for a
    // template of the bundle at the start point.
    GameObject* before = Shown();
    mLogic->StartCoroutine(
        mLogic->LoadAircraft(bundles->GetBundleByName("planes_android"), "Bundled/Fighter"));
    Frames(10, 0.05f);
    const std::vector<AircraftBase*> shown = mStart->GetGameObject()->GetComponentsInChildren<AircraftBase>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0]->GetGameObject(), before);
    EXPECT_EQ(shown[0]->GetGameObject()->GetName(), "BundledFighter(Clone)");
}

// The hangar cameras and their scenes, the supply plane's crates and the preview orbit.
TEST_F(HangarDisplay, TheHangarCamerasCratesAndOrbitSwitch) {
    struct Case {
        GameLogic::HangarCamMode mode;
        const char* camera;
        const char* shownScene;  // the one supply-drop scene shown, or null for none
    };
    const Case kCases[] = {
        {GameLogic::HangarCamMode::SUPPLY_PLANE, "CamSupplyPlane", "SupplyDropPlaneScene"},
        {GameLogic::HangarCamMode::SUPPLY_CRATES, "CamSupplyDrop", "SupplyDropCrateScene"},
        {GameLogic::HangarCamMode::HANGAR, "CamHangar1", nullptr},
    };
    GameObject* holder = GameObject::Find("HangarChildActivator");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.camera);
        mLogic->SetHangarCameraMode(c.mode);
        const CameraHelper* current = Zenn::CameraManager::instance()->GetCurCamera();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetGameObject()->GetName(), c.camera);
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            const GameObject* scene = holder->GetChild(i);
            EXPECT_EQ(scene->ActiveSelf(), c.shownScene && scene->GetName() == c.shownScene)
                << scene->GetName();
        }
    }

    mLogic->LaunchHangarCrates();
    const GameObject* plane = GameObject::Find("C-47 Skytrain");
    for (size_t i = 0; i < plane->ChildCount(); ++i) {
        const GameObject* child = plane->GetChild(i);
        EXPECT_EQ(child->ActiveSelf(), child->GetName() == "CrateEjector") << child->GetName();
    }

    auto* orbit = engine::FindInLiveScenes<CamPreviewOrbitTestInput>();
    ASSERT_NE(orbit, nullptr);
    mLogic->EnableTouchOrbit(false);
    EXPECT_FALSE(orbit->GetEnabled());
    mLogic->EnableTouchOrbit(true);
    EXPECT_TRUE(orbit->GetEnabled());
}

}  // namespace

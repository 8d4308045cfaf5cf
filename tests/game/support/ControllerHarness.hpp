#pragma once
// The controller's harness: the shipped flight range as the mission world, a stand-in for the
// mission framework's script (start points and camera switching), a small aircraft and shop
// catalogue that names the shipped aircraft and weapon-package templates, and the game controller
// wired to the range's multiplexer, chase camera, context stack and collision effects as the main
// scene wires it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/ContextManager.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/interact/InterActManager.hpp"
#include "game/GameLogic.hpp"
#include "game/MissionScript.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"

// The mission framework's script as the controller sees it: a start-point array and camera
// switching ("CamPlayer" hands the view to the camera director; any other camera takes it away).
class TestMission : public engine::Component, public MissionScript {
public:
    std::vector<engine::Ref<AircraftStartPoint>> mStartPoints;
    std::vector<int> mPicked;  // indices handed out, in order

    AircraftStartPoint* GetRandomStartPoint() override {
        if (mStartPoints.empty()) return nullptr;
        const int i = engine::Random::Range(0, static_cast<int>(mStartPoints.size()));
        mPicked.push_back(i);
        return mStartPoints[static_cast<size_t>(i)].Get();
    }
    void ActivateCamera(const std::string& name) {
        GameLogic* logic = GameLogic::Instance();
        if (name == "CamPlayer") {
            logic->CameraDirectorEnable(true);
            return;
        }
        Zenn::CameraManager::instance()->Activate(name, Zenn::CameraManager::Transition::IMMEDIATE);
        logic->CameraDirectorEnable(false);
    }
};

namespace harness {

// Aircraft uuids of the fixture catalogue.
constexpr uint32_t TEXAN = 13001000;
constexpr uint32_t WILDCAT = 13003000;
constexpr uint32_t DAUNTLESS = 13007000;
constexpr uint32_t NO_TEMPLATE = 13021000;  // its templates are not shipped
constexpr uint32_t NO_LOCKED = 13022000;    // a flyable template but no locked display
constexpr uint32_t BUNDLED = 13023000;      // kept in the asset bundle "planes" (version 2)

inline const char* kAircraftCatalogue = R"([
 {"uuid": 13001000, "name": "Texan", "sortorder": 0, "prefabname": "Aircraft/Trainer",
  "prefablocked": "Aircraft/Locked/Trainer", "hitpoints": 250, "armor": 0},
 {"uuid": 13003000, "name": "Wildcat", "sortorder": 1, "prefabname": "Aircraft/Fighter",
  "prefablocked": "Aircraft/Locked/Fighter", "hitpoints": 380, "armor": 1},
 {"uuid": 13007000, "name": "Dauntless", "sortorder": 2, "prefabname": "Aircraft/DiveBomber",
  "prefablocked": "Aircraft/Locked/DiveBomber", "hitpoints": 480, "armor": 2},
 {"uuid": 13021000, "name": "Unbuilt", "sortorder": 3, "prefabname": "Aircraft/NotShipped",
  "prefablocked": "Aircraft/Locked/NotShipped", "hitpoints": 100, "armor": 0},
 {"uuid": 13022000, "name": "Unnetted", "sortorder": 4, "prefabname": "Aircraft/Fighter",
  "prefablocked": "Aircraft/Locked/NotShipped", "hitpoints": 100, "armor": 0},
 {"uuid": 13023000, "name": "Bundled", "sortorder": 5, "bundlename": "planes", "version": 2,
  "prefabname": "Bundled/Fighter", "prefablocked": "Bundled/FighterLocked", "hitpoints": 300, "armor": 1}
])";

// Upgrades of the Texan (guns only), the Wildcat (every kind, with sort orders out of file order)
// and the Dauntless (bombs and depth charges, no guns of its own in the tests that drop them).
inline const char* kShopCatalogue = R"([
 {"enabled": true, "uuid": 13001000, "cat": 13, "owned": true},
 {"uuid": 13003000, "cat": 13},
 {"uuid": 13007000, "cat": 13},
 {"uuid": 14001000, "parent": 13001000, "cat": 14, "sortorder": 0, "owned": true, "resource": "Weapons/Trainer/Guns1"},
 {"uuid": 14002000, "parent": 13001000, "cat": 14, "sortorder": 1, "resource": "Weapons/Trainer/Guns2"},
 {"uuid": 14011000, "parent": 13003000, "cat": 14, "sortorder": 0, "resource": "Weapons/Fighter/Guns1"},
 {"uuid": 14013000, "parent": 13003000, "cat": 14, "sortorder": 2, "resource": "Weapons/Fighter/Guns3"},
 {"uuid": 14012000, "parent": 13003000, "cat": 14, "sortorder": 1, "resource": "Weapons/Fighter/Guns2"},
 {"uuid": 15011000, "parent": 13003000, "cat": 15, "sortorder": 0, "resource": "Weapons/Fighter/Bombs1"},
 {"uuid": 15012000, "parent": 13003000, "cat": 15, "sortorder": 1, "resource": "Weapons/Fighter/Bombs2"},
 {"uuid": 22011000, "parent": 13003000, "cat": 22, "sortorder": 0, "resource": "Weapons/Fighter/Rockets1"},
 {"uuid": 22012000, "parent": 13003000, "cat": 22, "sortorder": 1, "resource": "Weapons/NotShipped/Rockets9"},
 {"uuid": 16011000, "parent": 13003000, "cat": 16, "sortorder": 0, "resource": "DropLoadout"},
 {"uuid": 21011000, "parent": 13003000, "cat": 21, "sortorder": 0, "resource": "CameraLoadout"},
 {"uuid": 17011000, "parent": 13003000, "cat": 17, "sortorder": 0, "float1": 38880.0},
 {"uuid": 17013000, "parent": 13003000, "cat": 17, "sortorder": 2, "float1": 45000.0},
 {"uuid": 17012000, "parent": 13003000, "cat": 17, "sortorder": 1, "float1": 41760.0},
 {"uuid": 18011000, "parent": 13003000, "cat": 18, "sortorder": 0, "float1": 57.0},
 {"uuid": 18012000, "parent": 13003000, "cat": 18, "sortorder": 1, "float1": 114.0},
 {"uuid": 18013000, "parent": 13003000, "cat": 18, "sortorder": 2, "float1": 190.0},
 {"uuid": 14231000, "parent": 13023000, "cat": 14, "sortorder": 0, "owned": true, "resource": "Bundled/Guns"},
 {"uuid": 15031000, "parent": 13007000, "cat": 15, "sortorder": 0, "resource": "Weapons/DiveBomber/Bombs1"},
 {"uuid": 25031000, "parent": 13007000, "cat": 31, "sortorder": 0, "resource": "Weapons/DiveBomber/DepthCharges1"}
])";

}  // namespace harness

// Catalogues and controller without a world: the hangar tests build their own small hangar.
class ControllerHarnessTest : public FrameworkTest {
protected:
    ControllerHarnessTest() { ResetCatalogues(); }
    ~ControllerHarnessTest() override { ResetCatalogues(); }

    // The fixture catalogues and a controller holding them, with a fresh profile that owns what the
    // catalogue marks owned.
    GameLogic* MakeController() {
        if (mShippedCatalogues) {
            EXPECT_NE(AircraftInfoList::CreateFromResource("Databases/Aircraft"), nullptr);
            EXPECT_NE(PurchasablesInfoList::CreateFromResource("Databases/Purchasable"), nullptr);
        } else {
            EXPECT_NE(AircraftInfoList::CreateFromJson(harness::kAircraftCatalogue), nullptr);
            EXPECT_NE(PurchasablesInfoList::CreateFromJson(harness::kShopCatalogue), nullptr);
        }
        mLogic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        mLogic->mAircraftInfoList = AircraftInfoList::Instance();
        mLogic->mPurchaseableInfoList = PurchasablesInfoList::Instance();
        mLogic->GivePlayerOwnedItems();
        return mLogic;
    }
    void Select(uint32_t aircraft) {
        mLogic->mCurAircraftInfo = AircraftInfoList::Instance()->GetItemFromUuid(aircraft);
    }
    void Own(const std::vector<uint32_t>& items) {
        for (uint32_t uuid : items)
            mLogic->GetProfile().AddPurchasable(uuid, true);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            rt.Frame(dt);
    }

    bool mShippedCatalogues = false;  // the shipped catalogues instead of the fixture's
    engine::Runtime rt;
    GameLogic* mLogic = nullptr;

    // The controller's links to the flight rigs of the live scenes, as the main scene sets them:
    // the chase camera (its object stays inactive until the registry activates it), the context
    // and interaction managers, and the empty gun package (a gun package without mounts).
    void LinkFlightRigs() {
        CameraHelper* camPlayer = Zenn::CameraManager::instance()->Find("CamPlayer");
        ASSERT_NE(camPlayer, nullptr);
        mLogic->mCamHelperPlayer = camPlayer;
        mLogic->mCamPlayer = camPlayer->GetGameObject()->GetComponent<CamAircraft>();
        mLogic->mContextManager = engine::FindInLiveScenes<ContextManager>();
        mLogic->mInterActManager = engine::FindInLiveScenes<Zenn::InterActManager>();
        engine::GameObject* emptyGun = engine::GameObject::Create("EmptyGun");
        emptyGun->AddComponent<WeaponPackage>()->mCategory = PurchasablesInfo::CATEGORIES::GUNS;
        mLogic->mEmptyGunPrefab = emptyGun;
    }
};

// The flight range as the mission world, with the mission stand-in on its runway and sea starts.
class MissionTest : public ControllerHarnessTest {
protected:
    void SetUp() override {
        ASSERT_NE(engine::SceneManager::LoadScene("FlightRange"), nullptr);
        MakeController();
        mLogic->mPlayerInputMultiplexer = engine::FindInLiveScenes<AircraftInputMultiplexer>();
        LinkFlightRigs();
        mMission = engine::GameObject::Create("Mission")->AddComponent<TestMission>();
        mMission->mStartPoints = {
            engine::GameObject::Find("RunwayStart")->GetComponent<AircraftStartPoint>()};
        ASSERT_TRUE(mLogic->mPlayerInputMultiplexer && mLogic->mCamPlayer && mLogic->mCamHelperPlayer &&
                    mLogic->mContextManager);
    }

    TestMission* mMission = nullptr;
};

// The controller's start order, world loading for the hangar and for missions, mission
// preparation, the visibility of worlds and clouds, and pause and resume of the game world.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/targets/TargetBase.hpp"
#include "framework/environment/Environment.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/TerrainOverride.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"

using engine::Log;

namespace {

// A cached catalogue in the save folder replaces the built-in one when its text holds records; a
// text without records (or not valid) leaves the list held in force.
template <typename List>
void ApplyCachedCatalogue(const char* name, List*& held) {
    const std::optional<std::string> text = GameLogic::LoadDatabaseFromFile(name);
    if (!text || text->empty()) return;
    if (List* list = List::CreateFromJson(*text)) {
        held = list;
    } else {
        Log::Warning(std::string("GameLogic: the cached catalogue ") + name +
                     " holds no usable records; the built-in one stays");
    }
}

// Every object of the live scenes, active or not, depth first.
template <typename Visit>
void VisitAll(engine::GameObject* go, Visit& visit) {
    visit(go);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        VisitAll(go->GetChild(i), visit);
}

// The player aircraft of the flight that ends goes with the worlds it flew in. It lives in the main
// scene, which no world switch unloads: left there, a flight left through the pause or fail screen
// would keep flying without a pilot, and the next flight would take its stall, crash and zone
// messages for its own player's (and every flown aircraft, hidden at its mission's end, would stay).
void DestroyFlightAircraft(engine::Ref<AircraftBase>& aircraft) {
    if (AircraftBase* flown = aircraft.Get()) engine::Destroy(flown->GetGameObject());
    aircraft.Reset();
}

}  // namespace

void GameLogic::DescribeStartupFields(engine::TypeBuilder<GameLogic>& type) {
    type.ENGINE_FIELD(mRunStartOrder)
        .ENGINE_FIELD(mWorldToLoad)
        .ENGINE_FIELD(mPlayerStartPointName)
        .ENGINE_FIELD(mCamBombFollower)
        .ENGINE_FIELD(mCamBombFollower2)
        .ENGINE_FIELD(mRankSprites);
}

void GameLogic::Start() {
    if (!mRunStartOrder) return;
    engine::Device::SetNeverSleep(true);
    mGameServices = GameServices::Instance();

    Bootup::WriteStatus("Init Camera.");
    PlayerCameraInit();

    std::error_code ec;
    if (!std::filesystem::is_directory(ProfileFiles::SaveFolder(), ec)) {
        Bootup::WriteStatus("First Time Startup.");
        FirstTimeSetup();
        if (GameServices* services = mGameServices.Get()) services->StoreFirstTimeStartup();
    }

    *mProfile = Profile();  // the same record, so references held by screens stay valid
    mStat = GetComponent<PlayerStat>();

    Bootup::WriteStatus("Loading Databases.");
    mRankInfoList = RanksInfoList::CreateFromResource("Databases/Ranks");
    mMissionInfoList = MissionInfoList::CreateFromResource("Databases/Missions");
    mAircraftInfoList = AircraftInfoList::CreateFromResource("Databases/Aircraft");
    mPurchaseableInfoList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");

    if (!mBundleManager) mBundleManager = engine::FindInLiveScenes<BundleManager>();
    mNeedAward = 0;

    ApplyCachedCatalogue("Purchasable.json", mPurchaseableInfoList);
    ApplyCachedCatalogue("Missions.json", mMissionInfoList);
    ApplyCachedCatalogue("Aircraft.json", mAircraftInfoList);

    if (GameServices* services = mGameServices.Get()) {
        engine::Ref<GameLogic> self(this);
        services->mMessageHandler.Add(
            [self](GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
                if (GameLogic* logic = self.Get()) logic->OnMessageHandler(static_cast<int>(response), data);
            });
    }

    Bootup::WriteStatus("Loading Profile.");
    LoadProfile();

    Bootup::WriteStatus("Giving Player Items.");
    GivePlayerOwnedItems();

    MsgRateResponse::Add(this, &GameLogic::OnRateResponse);
    MsgTargetDestroyed::Add(this, &GameLogic::HandleTargetDestroyed);
    MsgReferGold::Add(this, &GameLogic::HandleReferGold);

    Bootup::WriteStatus("Setting up ad frequency.");
    mAdFrequency = 50;
    mAdMinTime = 180;
    mAdRewardTime = 600;
    mReferFriendReward = 100;
    if (const PurchasablesInfoList* items = Purchasables()) {
        if (const PurchasablesInfo* item = items->FindItemByUuid(AD_FREQ_UUID)) mAdFrequency = item->mFloat1;
        if (const PurchasablesInfo* item = items->FindItemByUuid(AD_MIN_TIME_UUID))
            mAdMinTime = item->mFloat1;
        if (const PurchasablesInfo* item = items->FindItemByUuid(AD_REWARD_TIME_UUID))
            mAdRewardTime = item->mFloat1;
        if (const PurchasablesInfo* item = items->FindItemByUuid(REFER_FRIEND_REWARD_UUID))
            mReferFriendReward = item->mAwardGold;
    }

    Bootup::WriteStatus("Connecting to Cloud.");
    GpsConnect();
    Bootup::WriteStatus("Game Startup Complete.");
}

void GameLogic::OnMessageHandler(int, const GameServices::GameServicesData*) {}

bool GameLogic::LayerTerrainOrWater(const engine::GameObject* object) {
    if (!object) return false;
    const int layer = object->GetLayer();
    return layer == engine::Layer::Water || layer == engine::Layer::Terrain;
}

// ---- worlds ----

void GameLogic::LoadMissionWorldAsync() {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (!worlds) return;
    DestroyFlightAircraft(mPlayerAircraft);
    worlds->DestroyAllWorlds();
    mCurrentWorldGroup.UnloadScenes();
    worlds->ClearScenesToLoad();
    if (const MissionInfo* mission = mCurMissionInfo) {
        for (const std::string* scene : {&mission->mScene0, &mission->mScene1, &mission->mScene2})
            if (!scene->empty()) worlds->AddSceneToLoad(*scene);
        if (mProfile->mHDSceneryEnabled) {
            if (!mission->mWorldHD.empty()) worlds->AddSceneToLoad(mission->mWorldHD);
            if (!mission->mMissionHD.empty()) worlds->AddSceneToLoad(mission->mMissionHD);
        }
    } else {
        Log::Error("GameLogic: no mission is selected; the mission world loads empty");
    }
    mCurrentWorldGroup = worlds->LoadWorldsAsync(MISSION_WORLD);
}

void GameLogic::LoadHangarWorldAsync() {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (!worlds) return;
    DestroyFlightAircraft(mPlayerAircraft);
    worlds->DestroyAllWorlds();
    mCurrentWorldGroup.UnloadScenes();
    worlds->AddSceneToLoad(HANGAR_SCENE);
    worlds->AddSceneToLoad(HANGAR_ENVIRONMENT_SCENE);
    if (mProfile->mHDSceneryEnabled) worlds->AddSceneToLoad(HANGAR_HD_SCENE);
    mCurrentWorldGroup = worlds->LoadWorldsAsync(HANGAR_WORLD);
}

void GameLogic::LoadHDWorld() {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (!worlds) return;
    worlds->ClearScenesToLoad();
    if (mCurMissionInfo && !mCurMissionInfo->mWorldHD.empty())
        worlds->AddSceneToLoad(mCurMissionInfo->mWorldHD);
    worlds->LoadWorlds(MISSION_WORLD);
}

void GameLogic::DestroyHDWorld() {
    Zenn::WorldManager* worlds = Zenn::WorldManager::Instance();
    if (!worlds || !mCurMissionInfo) return;
    if (engine::GameObject* hd = worlds->FindSubWorld(MISSION_WORLD, mCurMissionInfo->mWorldHD))
        engine::Destroy(hd);
}

void GameLogic::EnableBackgroundScene(bool enable) {
    if (Zenn::WorldManager* worlds = Zenn::WorldManager::Instance()) worlds->EnableWorlds(enable);
}

void GameLogic::SetCloudState(bool enable) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    auto visit = [enable](engine::GameObject* go) {
        if (go->GetTag() == "Cloud") go->SetActive(enable);
    };
    for (engine::Scene* scene : rt->GetScenes())
        for (size_t i = 0; scene->IsLoaded() && i < scene->RootCount(); ++i)
            VisitAll(scene->GetRoot(i), visit);
}

// ---- missions ----

void GameLogic::PrepMission() {
    Profile& profile = *mProfile;
    SetCloudState(profile.mCloudsEnabled);
    TerrainOverride::UpdateRuntime(profile.mTreeDensity, profile.mTreeRange, profile.mTerrainQuality);
    SpawnAndSetupPlayerAircraft();
    RecalibrateAccelerometer();
    if (PlayerStat* stat = GetPlayerStat()) stat->Reset();
    TargetBase::gAllowRespawnAndPoints = mCurMissionInfo && mCurMissionInfo->mType == MissionInfo::SCRAMBLE;
    Zenn::Environment::BuildEnvironmentMapHelper();
    mHasBankedScramble = false;
    profile.mMissionsStarted += 1;
    PlayerCameraInit();
    mHasStartedMissionForAd = true;
}

// ---- time scale ----

void GameLogic::PauseWorld() {
    if (AircraftBase* aircraft = mPlayerAircraft.Get()) aircraft->DisablePhysics();
    // A pause while paused (or before any scale was set) finds a scale of 0: remembering it would
    // leave the world stopped after the resume, so the scale remembered first stays.
    if (mTimeScale > 0) mSavedTimeScale = mTimeScale;
    SetTimeScale(0);
}

void GameLogic::ResumeWorld() {
    if (AircraftBase* aircraft = mPlayerAircraft.Get()) aircraft->EnablePhysics();
    // Without a remembered scale (no pause before) the world runs at normal speed. The scale is
    // used once: a later resume without a pause does not bring back an old slow motion.
    SetTimeScale(mSavedTimeScale > 0 ? mSavedTimeScale : 1.0f);
    mSavedTimeScale = 0;
    mCamLockTimer = 0;
}

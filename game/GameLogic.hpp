#pragma once
// GameLogic: the game controller, one component on the controller object of the main scene. Menus
// and missions find it and call it for everything that touches the player's data, the loaded
// worlds and the player aircraft.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/world/WorldManager.hpp"
#include "game/HangarAircraftData.hpp"
#include "game/services/GameServices.hpp"

class Profile;
class AircraftInfo;
class MissionInfo;
class PurchasablesInfo;
class RanksInfo;
class RanksInfoList;
class PlayerStat;
class MissionInfoList;
class AircraftInfoList;
class PurchasablesInfoList;
class MixerChannelManager;
class AircraftControllerAccelerometer;
class AircraftBase;
class AircraftStartPoint;
class AircraftInputMultiplexer;
class AircraftControllerScreen;
class AircraftAutoLevel;
class CamAircraft;
class CamSourceToTarget;
class CameraHelper;
class ContextManager;
class BundleManager;
class Bundle;
namespace engine {
class GameObject;
class SavedGameClient;
class ConflictResolver;
struct SavedGameMetadata;
enum class SavedGameRequestStatus;
struct Message;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace Zenn {
class InterActManager;
}  // namespace Zenn

class GameLogic : public engine::Component {
public:
    // Item ids the controller names.
    static constexpr uint32_t AD_FREQ_UUID = 99001000;
    static constexpr uint32_t AD_MIN_TIME_UUID = 99002000;
    static constexpr uint32_t AD_REWARD_TIME_UUID = 99006000;
    static constexpr uint32_t REFER_FRIEND_REWARD_UUID = 99007000;
    static constexpr uint32_t NO_ADS_UUID = 12001000;
    static constexpr uint32_t SCRAMBLE_REWARD = 27000000;
    static constexpr uint32_t TEXAN_UUID = 13001000;

    GameLogic();
    ~GameLogic() override;

    // The running controller, or null.
    static GameLogic* Instance();

    // The player's profile.
    Profile& GetProfile();

    // Editor links: the mixer channels the volume settings drive, and the tilt controller (may be
    // absent), switched and tuned by the control settings.
    engine::Ref<MixerChannelManager> mMixChanManager;
    engine::Ref<AircraftControllerAccelerometer> mPlayerControllerAccelerometer;

    // The selected aircraft and mission (catalogue records, owned by their lists).
    const MissionInfo* mCurMissionInfo = nullptr;
    const AircraftInfo* mCurAircraftInfo = nullptr;

    // Catalogues, loaded at start.
    RanksInfoList* mRankInfoList = nullptr;
    MissionInfoList* mMissionInfoList = nullptr;
    AircraftInfoList* mAircraftInfoList = nullptr;
    PurchasablesInfoList* mPurchaseableInfoList = nullptr;

    // Backend sync state.
    bool mCanPushSavesToBackend = false;  // profile pushes to the backend allowed
    bool mNeedsProfileSync = false;       // the app version changed since the last run
    int32_t mLastSyncCode = 0;            // 0 fine, bits 1/2/4/8 failed parts, 9 time-out
    void SetAllowSavesToBackend(bool allow) { mCanPushSavesToBackend = allow; }
    bool NeedsProfileSync() const { return mNeedsProfileSync; }
    void ClearNeedProfileSync() { mNeedsProfileSync = false; }
    void SetLastSyncCode(int32_t code) { mLastSyncCode = code; }
    int32_t GetLastSyncCode() const { return mLastSyncCode; }

    // Profile and save files (the folder and its files: ProfileFiles).
    // Loads "profiles.json" (falling back to the backup), grants the catalogue's owned items, runs
    // the unlock tree and applies the settings to the mixer, tilt controller, frame rate, language
    // and water; refreshes the backup from a main file that parsed.
    void LoadProfile();
    // Raises the save counter, records the current aircraft when owned, writes "profiles.json" and,
    // when asked, pushes the profile.
    void SaveProfile(bool pushToServer);
    // A new default profile with the catalogue's owned items, saved with push; sends
    // "PROFILE_CHANGED".
    void ClearProfile();
    // Sends the profile to the backend (when pushes are allowed) and to the cloud saved game (when
    // signed in).
    void PushProfile();
    // The save folder, ending with '/'; logged on every call.
    static std::string GetSavePath();
    // The platform's internal files directory; this platform has none, so always "".
    static std::string GetAndroidContextInternalFilesDir();
    // Creates the save folder.
    static void FirstTimeSetup();
    // The unscrambled text of the cached catalogue name (the app version inserted before ".json"),
    // or none when there is no cache.
    static std::optional<std::string> LoadDatabaseFromFile(const std::string& name);
    // Caches a catalogue text, scrambled, under the versioned name; false (logged) on failure.
    static bool SaveDatabaseToFile(const std::string& json, const std::string& name);
    // A downloaded catalogue: checked first; a sound one is cached and replaces the catalogue in
    // force, a bad one is logged and neither cached nor applied.
    void OnReceivePurchaseableDatabase(const std::string& json);
    void OnReceiveAircraftDatabase(const std::string& json);
    void OnReceiveMissionsDatabase(const std::string& json);
    // The file scrambling (Profile::Scramble).
    static std::string Scramble(const std::string& text);
    // The raw bytes of a file in the save folder, or none when absent.
    static std::optional<std::vector<uint8_t>> LoadFileToBytes(const std::string& name);
    // Adds gold to the profile and reports it to analytics ("Buy Gold") when the backend client
    // runs; no save.
    void IncGold(int32_t gold);
    // Economy: every catalogue item marked owned joins the owned list (seen; held ones skipped).
    void GivePlayerOwnedItems();
    // Runs the unlock tree for every owned record, by index over the list as it grows.
    void GivePlayerUnlocks();
    // The unlock tree of one item, depth first: its awards when not owned yet, then its child
    // items and child categories, then the item itself joins the owned list unless consumable.
    // Each item is walked once per tree: a link back to an item being unlocked is logged and
    // skipped, a second link to one already walked is skipped. No save.
    void UnlockItems(const PurchasablesInfo& item);

    // Device memory gates: above 700 MB (HD scenery, ads) and above 1600 MB (trees).
    static bool EnoughMemForHD();
    static bool EnoughMemForAds();
    static bool EnoughMemForTrees();

    // ---- flight statistics, mission commit, ranks; shop, unlocks and scramble earnings
    // (GameLogicStats.cpp, GameLogicEconomy.cpp) ----
    // Outcome of a purchase, returned as its int value.
    enum class PURCHASE_RESULT : int32_t {
        ERROR = 0,          // no catalogue item with the uuid
        SUCCESS = 1,        // paid and owned
        SHORT_SILVER = -1,  // not enough silver; the shortfall says how much is missing
        SHORT_GOLD = -2,    // enough silver, not enough gold
    };
    engine::Ref<PlayerStat> mStat;    // the flight statistics of the same object
    bool mHasBankedScramble = false;  // the scramble results banked this flight's silver
    std::vector<std::string> mScrambleEnvironments = {"Env01-1", "Env01-2", "Env01-3", "Env01-4", "Env01-5"};

    // The flight statistics: mStat, else the component of the same object (kept in mStat); null
    // when the object has none.
    PlayerStat* GetPlayerStat();
    // The mission commit of the results screen, with the silver and gold totals it showed: stars
    // and best time, currencies, the rank-up award, per-aircraft and lifetime counters and the
    // ammunition used move into the profile, which is saved and pushed; analytics, the
    // achievements check and "PROFILE_CHANGED" follow. Needs a current mission (logged and
    // skipped without one).
    void UpdateStatsToProfile(int32_t totSilver, int32_t totGold);
    // Before the commit: whether the flight's new stars reach an unowned scramble mission's star
    // requirement (mGotNewScramble) or another rank (mLeveledUp, never cleared here).
    void CheckForRankUp();
    // The rank of a star total; null without a ranks catalogue.
    const RanksInfo* GetRankInfo(int32_t stars) const;
    // The rank after that one; null for null and for the last rank.
    const RanksInfo* GetNextRankInfo(const RanksInfo* rank) const;
    // The earnings multiplier of the profile's rank (1 without a ranks catalogue).
    float GetCurrentRankFactor() const;
    // v times the current rank's multiplier, rounded up.
    int32_t CalcMultipliedValue(float v) const;
    // 4 x the catalogue's NORMAL, SPECIAL, GOLD and SPECIALOPS missions.
    int32_t GetTotalStarsAvail() const;
    // The star's silver: the first-time amount while the profile's slot lacks that star.
    int32_t CalcSilverAward(int32_t region, int32_t mission, int32_t star) const;
    // The mission's star record (star 0..4) first-time or later silver; 0 for another star index
    // or a mission the catalogue lacks (logged).
    int32_t GetSilverAmt(int32_t region, int32_t mission, int32_t star, bool initial) const;
    // Reports the failed current mission ("Mission Failed") with the fail reason.
    void StoreMissionFail(int32_t reasonId);

    // Purchases of catalogue items for both prices, silver only or gold only: SUCCESS pays, owns
    // (an owned item keeps its quantity), saves with push, reports "Unlocked Plane" and sends
    // "PROFILE_CHANGED"; a short purchase sets shortfall and changes nothing. Silver is tested
    // first. The unlock tree is not run and the item's awards are not paid.
    int32_t TryPurchaseItem(uint32_t uuid, int32_t& shortfall);
    int32_t TryPurchaseItemWithSilver(uint32_t uuid, int32_t& shortfall);
    int32_t TryPurchaseItemWithGold(uint32_t uuid, int32_t& shortfall);
    // Add to the profile (saturating); no save, no message.
    void IncSilver(int32_t silver);
    void IncDrops(int32_t drops);
    // The unlock tree of the item, then save with push and "PROFILE_CHANGED".
    void UnlockItem(const PurchasablesInfo& item);
    // The same for the uuid in the text; a text that is not an unsigned number does nothing, a
    // uuid the catalogue lacks still saves and sends.
    void UnlockItemByUuid(const std::string& uuid);
    bool HasBankedScramble() const { return mHasBankedScramble; }
    // The earning boost in percent: the owned quantity of SCRAMBLE_REWARD x its mFloat1,
    // truncated; 0 when not owned.
    int32_t GetScrambleReward() const;
    // Spends every boost (quantity 0) and saves with push.
    void ClearScrambleReward();
    // Adds the scramble's silver, saves with push, zeroes the flight's scramble points and marks
    // the flight banked.
    void BankScrambleSilver(int32_t silver);
    int32_t GetScramblePoints();
    // One of mScrambleEnvironments, uniformly at random.
    std::string GetRandomScrambleEnv() const;
    // Developer unlocks (developer mode only; logged and ignored otherwise). No save, no message.
    void UnlockAllItems();
    void UnlockNextMissions();
    void UnlockNextStar();
    void UnlockAllStars();

    // ---- Player aircraft spawn and loadout (GameLogicSpawn.cpp) ----
    // Registers the editor links of the spawn, camera-director and hangar blocks below, for the
    // controller's registration block to call, so the main scene can set them.
    static void DescribeSpawnCameraFields(engine::TypeBuilder<GameLogic>& type);
    // Editor links: the player's input multiplexer, on-screen controls and casual levelling, the
    // context camera rig, the gun package fitted when no gun item is owned, the collision effects.
    engine::Ref<AircraftInputMultiplexer> mPlayerInputMultiplexer;
    engine::Ref<AircraftControllerScreen> mPlayerControllerScreen;
    engine::Ref<AircraftAutoLevel> mPlayerAutoLevel;
    engine::Ref<CamSourceToTarget> mCamContext;
    engine::Ref<engine::GameObject> mEmptyGunPrefab;
    std::string mHudIndicatorPool = "TargetIndicators";  // pool of the HUD's target indicators
    engine::Ref<Zenn::InterActManager> mInterActManager;
    engine::Ref<BundleManager> mBundleManager;    // the asset-bundle manager (the scene's when not set)
    engine::Ref<AircraftBase> mPlayerAircraft;    // the running mission's player aircraft, or none
    const PurchasablesInfo* mMaxArmor = nullptr;  // best armour item of the current aircraft, owned or not

    AircraftBase* PlayerAircraft() const;
    const PurchasablesInfo* MaxArmor() const { return mMaxArmor; }
    // Makes the player aircraft from the current aircraft record, fits it and places it at a random
    // start point of the mission; nothing is spawned when the record's template is missing.
    void SpawnAndSetupPlayerAircraft();
    // Fits the best owned package of each weapon category (the hangar set leaves out supply drops
    // and the camera) of the current aircraft record; the empty gun package when no gun is owned.
    void CreateWeapons(AircraftBase* aircraft, bool hangar);
    // The best owned engine and armour upgrades of the current aircraft; mMaxArmor.
    void SetupAircraftEngineArmor();
    // Hit points and armour of the record into the aircraft's damage receiver, which is reset.
    void ApplyAircraftParameters(AircraftBase* aircraft, const AircraftInfo* info);
    // Places the player aircraft (the first argument is not used) at the start point: snapshot,
    // parent, input off, engine on, physics as the start point says. Without a start point it is
    // logged and the aircraft stays where it is, input off, engine on, physics off.
    void PositionAircraftAtStartpoint(AircraftBase* aircraft, AircraftStartPoint* startPoint);
    // A random start point of the scene's mission script; null without one.
    AircraftStartPoint* GetRandomStartPoint();
    AircraftInputMultiplexer* GetAircraftInputMultiplexer() const;
    AircraftControllerScreen* GetAircraftControllerScreen() const;
    void RecalibrateAccelerometer();
    void EnableAccelerometer(bool enable);
    void SetAccelerometerSensitivity();
    void SetAccelerometerDeadZone();
    // Enabling re-zeroes the tilt first; then the player aircraft's input follows the flag.
    void EnablePlayerInput(bool enable);
    void EnableInterActions();
    void DisableInterActions();
    // The global gun auto-aim switch = the profile's setting.
    void UpdateFlightMode();
    void NullPlayerAircraft();
    // Returns every spawned HUD target indicator to its pool.
    void CleanupMissionObjects();
    void SetupPlayerAircraft();

    // ---- Camera director (GameLogicCamera.cpp) ----
    enum class PlayerCamMode : int32_t {
        NONE = 0,
        FOLLOW = 1,
        GUNS = 2,
        ROCKETS = 3,
        CAMERA = 4,
        BOMBS = 5,
        BOMB_HIT = 6,
        CONTEXT = 7,
        COCKPIT = 8,
    };
    static constexpr float MIN_BOMB_CAM_AGL = 25.0f;          // feet above ground for the bomb view
    static constexpr float MIN_BOMB_AGL = 150.0f;             // declared; not read
    static constexpr float MIN_BOMB_END_AGL = 40.0f;          // declared; not read
    static constexpr float MIN_BOMB_IMPACT_CAM_AGL = 100.0f;  // declared; not read
    static constexpr float GUNS_HOLD_TIME = 1.5f;             // guns view held after firing, s of game time
    static constexpr float ROCKETS_HOLD_TIME = 3.0f;          // rockets view held after firing, s
    static constexpr float DIVE_PITCH = 20.0f;             // pitch above which the bomb view dives, degrees
    static constexpr float DIVE_ELEVATION_DELTA = -25.0f;  // chase elevation while dive-bombing
    static constexpr float DIVE_OFFSET_Y_DELTA = 400.0f;   // chase look-at height while dive-bombing
    static constexpr float CONTEXT_FALLBACK_DISTANCE = 10.0f;  // m behind the camera without a target

    engine::Ref<CamAircraft> mCamPlayer;             // the chase camera rig
    engine::Ref<CameraHelper> mCamHelperPlayer;      // the registered camera "CamPlayer"
    engine::Ref<ContextManager> mContextManager;     // the context-target stack
    bool mPlayerCameraEnabled = false;               // the director runs
    PlayerCamMode mModeCur = PlayerCamMode::NONE;    // the view in force
    PlayerCamMode mModeNew = PlayerCamMode::FOLLOW;  // the wanted view
    PlayerCamMode mModeTemp = PlayerCamMode::NONE;   // not read
    float mCamTransitionTimer = -1;                  // not read
    float mCamLockTimer = 0;                         // hold of a firing view, s of game time
    bool mDiveBombing = false;                       // the dive offsets are applied
    bool mRequestContextCam = false;                 // aim the chase camera at the context target
    int32_t mCockpitView = 0;                        // 0 off, 1 cockpit without model, 2 with model
    float mTimeScale = 0;                            // the game time scale last set here; 0 until set

    // The director's frame.
    void Update() override;
    void PlayerCameraUpdate();
    void PlayerCameraInit();
    void CameraDirectorEnable(bool enable);
    PlayerCamMode PlayerCameraCalcDesiredMode();
    bool GetCockpitView() const { return mCockpitView > 0; }
    void ToggleCockpitView();
    void EnableCockpitView();
    void EnableCockpitViewWithModel();
    void DisableCockpitView();
    void HideAircraftModel();
    void ShowAircraftModel();
    void ActivateContextCamera();
    void DeactivateContextCamera();
    void ClearContextCamera();
    // "TRGT_DEST": a destroyed enemy aircraft becomes a context target.
    void HandleTargetDestroyed(const engine::Message& msg);
    void CancelBombHitCamMode() {}
    // The game time scale: the game clock's and the player aircraft's.
    float GetTimeScale() const { return mTimeScale; }
    void SetTimeScale(float t);

    // ---- Hangar aircraft display (GameLogicHangar.cpp) ----
    enum class HangarCamMode : int32_t {
        HANGAR = 0,
        SUPPLY_PLANE = 1,
        SUPPLY_CRATES = 2,
    };
    engine::Ref<AircraftBase> mHangarAircraft;  // the aircraft shown in the hangar, or none
    HangarAircraftData mHangerData;             // the hangar display request

    AircraftBase* HangarAircraft() const;
    // Loads the aircraft's two templates and reports to the callback; true when the request has
    // finished already (always, without bundles). The same uuid again, loaded in full, completes
    // through the earlier callback (the new one when that was forgotten). A record without a
    // loadable aircraft template shows the default aircraft (true); a uuid without a record shows
    // the default aircraft and reports false; a missing default or locked template reports false.
    // A failed request's callback is told once and forgotten, so a waiting screen always hears
    // back and never hears a late true.
    bool LoadHangarAircraftAsync(uint32_t uuid, HangarAircraftData::LoadComplete callback);
    uint32_t GetHangarAircraftUuid() const { return mHangerData.mUuid; }
    void ShowHangarAircraftLoaded();
    void ShowHangarLocked(bool showCamoNet);
    void FadeHangarLocked();
    void DestroyHangarAircraft();
    void SetHangarCameraMode(HangarCamMode mode);
    void LaunchHangarCrates();
    void EnableTouchOrbit(bool enable);
    // Asks the bundle manager for the mission's first scene out of its bundle; the pending request,
    // or none without a bundle manager.
    std::shared_ptr<BundleAsset> LoadSceneFromBundleAsync(const MissionInfo* mission);
    // The bundle manager's completion of the hangar's two pending loads.
    void OnLoadBundleAssetComplete(bool success, const std::shared_ptr<BundleAsset>& asset);
    // Shows a template of a bundle once it is ready, in place of the first aircraft of the scene;
    // a routine no code starts.
    engine::Routine LoadAircraft(std::shared_ptr<Bundle> bundle, std::string name);

    // ---- start-up, worlds and missions (GameLogicStartup.cpp) ----
    // How a mission ended; declared for the screens and missions, read by no controller operation.
    enum class MissionEndMode : int32_t {
        SUCCESS = 0,
        ABORT = 1,
        CRASH = 2,
        DESTORYED = 3,
        WANDERED = 4,
        NONE = 5,
    };
    // Scenes of the hangar world and the names of the two worlds.
    static constexpr const char* HANGAR_SCENE = "Hangar";
    static constexpr const char* HANGAR_ENVIRONMENT_SCENE = "EnvHangarDayClear";
    static constexpr const char* HANGAR_HD_SCENE = "HangarHD";
    static constexpr const char* HANGAR_WORLD = "HangarWorld";
    static constexpr const char* MISSION_WORLD = "MissionWorld";

    // Registers this block's editor values, for the controller's registration block to call.
    static void DescribeStartupFields(engine::TypeBuilder<GameLogic>& type);
    // The start order runs when the controller starts (set in the main scene; a controller built
    // by hand, as the tests build theirs, is set up by its maker instead).
    bool mRunStartOrder = false;
    std::string mWorldToLoad;                           // not read
    std::string mPlayerStartPointName;                  // not read
    int32_t mToNextLevel = 0;                           // not read
    bool mMusicOn = true;                               // written by the settings screen; not read here
    bool mSFXOn = true;                                 // written by the settings screen; not read here
    std::vector<engine::Sprite> mRankSprites;           // rank insignia by rank index, for the screens
    engine::Ref<GameServices> mGameServices;            // the backend client
    engine::Ref<engine::GameObject> mCamBombFollower;   // not read
    engine::Ref<engine::GameObject> mCamBombFollower2;  // not read
    bool mFbIsPosting = false;                          // not read
    float mSavedTimeScale = 0;            // the scale in force before the pause; 0 when none is kept
    Zenn::WorldGroup mCurrentWorldGroup;  // the group of the last world load
    bool mMissionReady = false;           // the loaded mission is prepared

    const MissionInfo* CurMissionInfo() const { return mCurMissionInfo; }
    void SetCurMissionInfo(const MissionInfo* mission) { mCurMissionInfo = mission; }
    const AircraftInfo* CurAircraftInfo() const { return mCurAircraftInfo; }
    void SetCurAircraftInfo(const AircraftInfo* aircraft) { mCurAircraftInfo = aircraft; }
    bool MissionReady() const { return mMissionReady; }
    void SetMissionReady(bool ready) { mMissionReady = ready; }

    // The start order: screen, backend client, camera, save folder, profile, catalogues (built-in,
    // then the cached ones), backend subscription, owned items, message subscriptions, ad settings,
    // cloud connection, each step announced on the start-up screen.
    void Start() override;
    // True when the object is on layer 4 (water) or 8 (terrain).
    static bool LayerTerrainOrWater(const engine::GameObject* object);
    // World loading through the world manager: the current mission's scenes as "MissionWorld" (its
    // high-detail scenes when the profile asks for them), the hangar as "HangarWorld".
    void LoadMissionWorldAsync();
    void LoadHangarWorldAsync();
    // The mission's high-detail world scene, loaded at once into "MissionWorld" / destroyed.
    void LoadHDWorld();
    void DestroyHDWorld();
    // Readies a loaded mission: clouds, terrain, the player aircraft, tilt, statistics, scramble
    // rules, environment map, mission counters and the camera director.
    void PrepMission();
    // Shows or hides every loaded world.
    void EnableBackgroundScene(bool enable);
    // Shows or hides every object tagged "Cloud", active or not.
    void SetCloudState(bool enable);
    // Pause stops the player aircraft's physics and the game clock, remembering the scale in force;
    // a second pause keeps the first one's scale. Resume restores it once (1 after no pause).
    void PauseWorld();
    void ResumeWorld();
    void SetHDSceneryState(bool) {}
    // The backend client's responses: registered at start, every one ignored.
    void OnMessageHandler(int code, const GameServices::GameServicesData* data);
    // ---- screens around a flight: save outcome (ui/launch, ui/results) ----
    bool mProfileSaveFailed = false;  // the last SaveProfile could not write the save file

    // ---- reward clocks, ads, rate-us, cloud save and referral gold (GameLogicRewards.cpp,
    // GameLogicCloud.cpp, GameLogicReferral.cpp) ----
    static constexpr int32_t MAX_DAILY_REWARDS = 5;  // length of the daily reward cycle
    // The cloud copy's one saved-game slot, and the data size below which a copy counts as empty.
    static constexpr const char* CLOUD_SLOT = "saveData3";
    static constexpr size_t CLOUD_MIN_COPY_BYTES = 1000;
    using CloudCallback = std::function<void(bool)>;  // completion of a connect, pull or push
    using DeviceTime = std::chrono::system_clock::time_point;

    int32_t mNeedAward = 0;                // pending daily-reward day 1..5, 0 when none
    float mAdFrequency = 50;               // interstitial when this is <= a roll of 0..99
    float mAdMinTime = 180;                // seconds of game time between interstitials
    float mAdRewardTime = 600;             // seconds between ad-for-gold rewards
    int32_t mReferFriendReward = 100;      // gold for a referral
    bool mHasStartedMissionForAd = false;  // a mission was prepared since the last ad
    bool mRequestShowRateUs = false;       // a screen asked for the rate-us prompt

    bool mCloudAuthenticated = false;                   // signed in to the game service
    engine::SavedGameClient* mGpsGameClient = nullptr;  // the service's saved-game client, after sign-in
    CloudCallback mGpsConnectCallback;                  // completion of the last connect
    CloudCallback mGpsPullSaveCallback;                 // completion of the running pull
    CloudCallback mGpsPushCallback;                     // completion of the running push
    bool mGpsPushingData = false;                       // a push is under way
    bool mGpsPullingData = false;                       // a pull is under way (or waits for a push)

    // Daily reward: the pending day from the device's local calendar (see the .cpp).
    void CheckDailyReward();
    int32_t ReadyForDailyReward() const { return mNeedAward; }
    // Claims the pending day: the claim date is today's local midnight; saved with push.
    void GotDailyReward();
    // A multi-line debug text of the reward clock.
    std::string DailyRewardString();
    // Ad for gold: allowed when none was claimed yet or mAdRewardTime seconds have passed since.
    bool CheckAdForGoldTime();
    float GetTimeBetweenAds() const { return mAdRewardTime; }
    void GotAdForGoldReward();
    // The device time (GameServices::GetDeviceTime).
    static DeviceTime GetDeviceTime();
    // 1970-01-01 00:00:00 UTC plus the milliseconds.
    static DeviceTime CalcDateTime(int64_t milliseconds);
    // The interstitial decision when a mission list opens: two missions completed, one prepared
    // since the last ad, memory, no ads item, the ad manager's minimum interval (false without an ad
    // manager), then a roll of 0..99 at or above mAdFrequency.
    bool CheckForAds();
    void OnWatchedAd() { mHasStartedMissionForAd = false; }
    // Rate-us prompt.
    void RequestShowRateUs(bool show) { mRequestShowRateUs = show; }
    bool NeedShowRateUs() const;
    // "RATE_RESPONSE": an accept or a decline stops the prompt for good (saved with push).
    void OnRateResponse(const engine::Message& msg);

    // Cloud save through the platform's saved game (GameLogicCloud.cpp).
    void CloudConnect(CloudCallback callback = nullptr) { GpsConnect(std::move(callback)); }
    // Signs in; on success takes the saved-game client and pulls. The callback gets whether signed in.
    void GpsConnect(CloudCallback callback = nullptr);
    void CloudPullSave(CloudCallback callback = nullptr) { GpsPullSave(std::move(callback)); }
    // Reads the slot and adopts the cloud profile when its save counter is higher; the local
    // profile is then saved with push. A pull asked for during a push starts when the push ends.
    // The callback gets false when the open or the read failed.
    void GpsPullSave(CloudCallback callback = nullptr);
    // While signed in: GpsPushSave; otherwise nothing (the callback is not called).
    void CloudPushSave(CloudCallback callback = nullptr);
    // Writes the profile to the slot; skipped (callback not called) while a push or pull is under way.
    void GpsPushSave(CloudCallback callback = nullptr);
    void CloudDisconnect() {}
    void GpsDisconnect() {}
    void iCloudDisconnect() {}
    // Which copy a conflict keeps.
    enum class CloudChoice { BASE, UNMERGED };
    // The conflict rule: a copy shorter than CLOUD_MIN_COPY_BYTES loses to the other; else the
    // higher save counter, the base copy on a tie. A copy that does not read as a profile loses.
    static CloudChoice ChooseCloudCopy(const std::vector<uint8_t>& baseData,
                                       const std::vector<uint8_t>& unmergedData);
    // The saved game's bytes of a profile text: ASCII, characters beyond it written as JSON escapes.
    static std::vector<uint8_t> CloudBytes(const std::string& profileJson);
    // The service's answers.
    void OnOpenCloudDataConflict(engine::ConflictResolver resolver, const engine::SavedGameMetadata& baseMeta,
                                 const std::vector<uint8_t>& baseData,
                                 const engine::SavedGameMetadata& unmergedMeta,
                                 const std::vector<uint8_t>& unmergedData);
    void OnOpenCloudDataComplete(engine::SavedGameRequestStatus status,
                                 const engine::SavedGameMetadata& meta);
    void OnReadBinaryFromCloud(engine::SavedGameRequestStatus status, const std::vector<uint8_t>& data);
    void OnOpenCloudDataForSave(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& meta);
    void OnSaveCloudDataResult(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& meta);

    // "REFER_GOLD": pays mReferFriendReward gold (no analytics), marks an accepted friend's code,
    // saves with push and sends "PROFILE_CHANGED" (GameLogicReferral.cpp).
    void HandleReferGold(const engine::Message& msg);

private:
    // Opens the cloud slot with the conflict answer and then onOpen (pull or push).
    using OnCloudSlotOpen = void (GameLogic::*)(engine::SavedGameRequestStatus,
                                                const engine::SavedGameMetadata&);
    void OpenCloudSlot(OnCloudSlotOpen onOpen);
    void StartCloudPull();
    void FinishCloudPush(bool ok);
    void FinishCloudPull(bool ok);
    bool mGpsPullAfterPush = false;  // a pull asked for during a push waits for it

public:
    // ---- end of reward clocks, ads, rate-us, cloud save and referral gold ----

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // mCurAircraftInfo = the aircraft record of the profile's mLastAircraft (null when none).
    void SelectLastAircraft();
    // The uuid of mCurAircraftInfo (0 when none).
    uint32_t CurrentAircraftUuid() const;
    // The purchasables catalogue: the list held, else the loaded instance (null when none).
    PurchasablesInfoList* Purchasables() const;

    // The uuids walked by one unlock tree (GameLogic.cpp).
    struct UnlockWalk;
    // The unlock tree below UnlockItems: each item is walked once per tree, and a link back to an
    // item whose walk is running is logged and skipped.
    void UnlockItems(const PurchasablesInfo& item, UnlockWalk& walk);
    // The ranks catalogue: the list held, else the loaded instance (null when none).
    RanksInfoList* Ranks() const;
    // The missions catalogue: the list held, else the loaded instance (null when none).
    MissionInfoList* Missions() const;
    // The outcome of a purchase with the prices asked for.
    int32_t TryPurchase(uint32_t uuid, int32_t& shortfall, bool paySilver, bool payGold);

    std::unique_ptr<Profile> mProfile;  // the player's profile
};

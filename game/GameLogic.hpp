#pragma once
// GameLogic: the game controller, one component on the controller object of the main scene. Menus
// and missions find it and call it for everything that touches the player's data, the loaded
// worlds and the player aircraft.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Profile;
class AircraftInfo;
class MissionInfo;
class PurchasablesInfo;
class RanksInfoList;
class MissionInfoList;
class AircraftInfoList;
class PurchasablesInfoList;
class MixerChannelManager;
class AircraftControllerAccelerometer;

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
    // A link back to an item being unlocked is logged and skipped. No save.
    void UnlockItems(const PurchasablesInfo& item);

    // Device memory gates: above 700 MB (HD scenery, ads) and above 1600 MB (trees).
    static bool EnoughMemForHD();
    static bool EnoughMemForAds();
    static bool EnoughMemForTrees();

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

    std::vector<const PurchasablesInfo*> mUnlocking;  // items whose unlock tree is running, outermost first

    std::unique_ptr<Profile> mProfile;  // the player's profile
};

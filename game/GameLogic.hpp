#pragma once
// GameLogic: the game controller, one component on the controller object of the main scene. Menus
// and missions find it and call it for everything that touches the player's data, the loaded
// worlds and the player aircraft.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"

class Profile;
class AircraftInfo;
class MissionInfo;
class PurchasablesInfo;
class RanksInfoList;
class MissionInfoList;
class AircraftInfoList;
class PurchasablesInfoList;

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

    // Profile and save files.
    void LoadProfile();
    void SaveProfile(bool pushToServer);
    void ClearProfile();
    // Sends the profile to the backend (when pushes are allowed) and to the cloud saved game (when
    // signed in).
    void PushProfile();
    static std::string GetSavePath();
    static std::optional<std::string> LoadDatabaseFromFile(const std::string& name);
    static void SaveDatabaseToFile(const std::string& json, const std::string& name);
    void OnReceivePurchaseableDatabase(const std::string& json);
    void OnReceiveAircraftDatabase(const std::string& json);
    void OnReceiveMissionsDatabase(const std::string& json);
    static bool EnoughMemForHD();
    static bool EnoughMemForAds();
    static bool EnoughMemForTrees();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Profile> mProfile;  // the player's profile
};

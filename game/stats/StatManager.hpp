#pragma once
// StatManager: the achievements, one component on the controller object next to GameLogic and
// PlayerStat. While a mission runs it tests the achievements catalogue every mTimeToCheck seconds
// of the engine's frame time (which stops while the world is paused); the mission commit and the
// screens' purchase confirmations test it at once. Each newly earned achievement is flagged in the
// profile, saved with a push the moment it is found, and announced with "ACH_SHOW".
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AchievementInfo;
class AchievementInfoList;
class GameLogic;
class PlayerStat;
class Profile;
class PurchasablesInfoList;
namespace engine {
struct Message;
}

class StatManager : public engine::Component {
public:
    // What each achievement type tests (AchievementInfo::mAchType).
    enum AchType : int32_t {
        MISSIONS_COMPLETED = 0,
        BOMBS_DROPPED = 1,
        PLANES_OWNED = 2,
        MINUTES_IN_MISSION = 3,
        MINUTES_FLOWN = 4,
        AIR_TARGETS = 5,
        SEA_TARGETS = 6,
        GROUND_TARGETS = 7,
        TOTAL_STARS = 8,
        RINGS = 9,
        GOLD_PLANES_OWNED = 10,
        BULLETS_FIRED = 11,
        SILVER_BALANCE = 12,
        SUPPLY_DROPS = 13,
        ITEMS_SPOTTED = 14,
        BIRDS = 15,
    };
    static constexpr int MACH1_ACHIEVEMENT_INDEX = 20;  // catalogue index of the sound-barrier medal

    // The running instance, set when it starts; null before.
    static StatManager* Instance();

    float mTimeToCheck = 5.0f;                       // seconds between checks during a mission
    engine::Ref<PlayerStat> mPlayerStat;             // the flight statistics of the same object
    engine::Ref<GameLogic> mGame;                    // the controller of the same object
    AchievementInfoList* mAchInfoList = nullptr;     // "Databases/Achievements"
    PurchasablesInfoList* mPurchInfoList = nullptr;  // "Databases/Purchasable"
    bool mIsChecking = false;                        // the periodic check runs
    float mTimer = 0;                                // seconds to the next periodic check

    // Starts the periodic check (a mission started): the first one comes mTimeToCheck from now.
    void BeginCheckingForAchievements();
    // Stops it (the mission shut down).
    void EndChecking();
    // Tests every achievement not yet earned, in catalogue order; each one earned is flagged, saved
    // with a push and shown before the next is tested. The current flight's counters are added to
    // the profile's until the commit has moved them into the profile.
    void CheckForAchievements();
    // Sends "ACH_SHOW" with the achievement, at once.
    void ShowAchievement(const AchievementInfo& info);
    // Awards the sound-barrier achievement when it is not earned yet. No code subscribes it.
    void HandlePlayerAtMach1(const engine::Message& msg);

    void Update() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Finds what Start finds, for calls that come before the first frame.
    void Bind();
    // Whether the record's test holds for the profile and, when counted, the flight.
    bool IsEarned(const AchievementInfo& info, const Profile& profile, const PlayerStat* flight) const;
    // Flags the achievement, saves with a push and shows it.
    void Award(const AchievementInfo& info, Profile& profile);
};

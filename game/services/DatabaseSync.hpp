#pragma once
// DatabaseSync: what the catalogue-sync screen does, as a plain object the screen owns while it is
// open. Opening asks the backend for the purchasables, aircraft and missions catalogues of this app
// version (and the cloud profile when the controller says a profile sync is due), authenticating
// first when the client is not yet initialised. Catalogue answers go to the controller; a cloud
// profile newer than the local one is merged in and saved without a push. The sync ends when all
// four answers are in and at least MIN_OPEN_TIME has passed, or when the time-out runs out; it then
// stores its error code in the controller and, unless a profile confirmation is to follow, runs the
// daily-reward check, records the sync date, saves with a push and opens profile pushes.
//
// Time advances only through Update (seconds of the UI clock, which runs while the world is
// paused), so the screen drives it and tests step it exactly.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/services/GameServices.hpp"

class GameLogic;

class DatabaseSync {
public:
    static constexpr float TIMEOUT = 8.0f;          // seconds to wait for the answers
    static constexpr float AUTH_EXTRA_TIME = 8.0f;  // added when authentication comes first
    static constexpr float MIN_OPEN_TIME = 1.5f;    // the sync never ends sooner (seconds)
    // Error bits of the result code, and the code of a time-out.
    static constexpr int32_t ERROR_PROFILE = 1;
    static constexpr int32_t ERROR_PURCHASABLES = 2;
    static constexpr int32_t ERROR_AIRCRAFT = 4;
    static constexpr int32_t ERROR_MISSIONS = 8;
    static constexpr int32_t ERROR_TIMEOUT = 9;

    DatabaseSync(GameServices& services, GameLogic& logic);
    ~DatabaseSync();  // unsubscribes
    DatabaseSync(const DatabaseSync&) = delete;
    DatabaseSync& operator=(const DatabaseSync&) = delete;

    // Clears the error bits, arms the time-out, subscribes and sends the queries (or authenticates).
    void Open();
    // Advances the sync by dt seconds; true once it has ended.
    bool Update(float dt);
    bool IsOpen() const { return mOpen; }
    bool IsFinished() const { return mFinished; }
    int32_t GetErrorCode() const { return mErrorCode; }
    float GetTimeLeft() const { return mTimeout - mElapsed; }

    // The screen's two buttons: push the profile with its version raised or lowered by one (not
    // below 0).
    void PushProfileVersionUp();
    void PushProfileVersionDown();

    // Hooks of the screens and the controller. Empty hooks do nothing (a confirmation: none follows).
    std::function<bool()> mProfileConfirmationFollows;  // a profile confirmation screen comes next
    std::function<void()> mCheckDailyReward;            // the controller's daily-reward check

    // Merges the cloud profile of the record into the controller's profile when its version is
    // above the local one, and saves without a push. A text that the profile refuses changes
    // nothing (logged). True when merged.
    static bool MergeNewerCloudProfile(GameLogic& logic, const GameServices::GameServicesData& data);

    // The main menu's decision: true when the sync screen must run (no sync date, a device time
    // past the end of the sync date's day, or a profile sync pending).
    static bool SyncIsDue(const std::string& lastSyncDate, GameServices::DeviceTime now,
                          bool needsProfileSync);

    // A device time as the profile's date text ("MM/dd/yyyy HH:mm:ss", local time).
    static std::string DateText(GameServices::DeviceTime when);
    // The start of the calendar day after a sync date, as date text; "" for an unreadable date.
    static std::string NextSyncDateText(const std::string& lastSyncDate);

private:
    void OnResponse(GameServices::RESPONSE response, const GameServices::GameServicesData* data);
    void SendQueries();
    void Finish(int32_t code);

    engine::Ref<GameServices> mServices;  // the backend client
    engine::Ref<GameLogic> mLogic;        // the controller
    int mSubscription = 0;                // id in mMessageHandler, 0 = none
    bool mOpen = false;                   // Open ran and the sync has not ended
    bool mFinished = false;               // the sync has ended
    bool mWaitingForAuth = false;         // the queries wait for AUTH_SUCCESS
    bool mAskedProfile = false;           // the profile query was sent
    uint32_t mAnswered = 0;               // error-bit mask of the parts answered
    int32_t mErrors = 0;                  // error bits so far
    int32_t mErrorCode = 0;               // the result once finished
    float mElapsed = 0;                   // seconds since Open
    float mTimeout = TIMEOUT;             // seconds allowed
};

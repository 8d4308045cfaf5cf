/*
 * Runs one timed exchange with the backend for the catalogues and, when due, the player's profile.
 * Open subscribes to the messages and sends the queries, after authentication if that is still to
 * come; OnResponse records what came back, and Update, called with the time passed, closes the
 * sync through Finish. Each part has one ERROR_ bit used in two masks: in mAnswered it means the
 * answer is in, in mErrors that the part failed. The remaining functions merge or push the profile
 * and work out by local calendar day when the next sync is due.
 */
#include "game/services/DatabaseSync.hpp"

#include <ctime>

#include "engine/base/Log.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileCheck.hpp"
#include "game/services/CustomerServiceGrants.hpp"

using engine::Log;

namespace {

constexpr uint32_t ALL_PARTS = DatabaseSync::ERROR_PROFILE | DatabaseSync::ERROR_PURCHASABLES |
                               DatabaseSync::ERROR_AIRCRAFT | DatabaseSync::ERROR_MISSIONS;

std::tm LocalTime(GameServices::DeviceTime when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

Profile::DateTime ToProfileDate(GameServices::DeviceTime when) {
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    const std::tm local = LocalTime(when);
    return Profile::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

DatabaseSync::DatabaseSync(GameServices& services, GameLogic& logic) : mServices(&services), mLogic(&logic) {}

DatabaseSync::~DatabaseSync() {
    // The handler holds a bare this pointer, so it must not outlive the object. After Finish the
    // id is 0 and nothing is left to remove.
    if (GameServices* gs = mServices.Get(); gs && mSubscription) gs->mMessageHandler.Remove(mSubscription);
}

void DatabaseSync::Open() {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) {
        Log::Error("DatabaseSync: no backend client or controller; the sync ends at once");
        mFinished = true;
        return;
    }
    // Every request flag starts cleared, so nothing an earlier opening left behind can end this one.
    mErrors = 0;
    mAnswered = 0;
    mWaitingForAuth = false;
    mAskedProfile = false;
    mElapsed = 0;
    mTimeout = TIMEOUT;
    mOpen = true;
    mFinished = false;
    // A second Open during a running sync keeps the one handler; two would process each answer
    // twice. It is added before any query goes out, so an early answer is not missed.
    if (!mSubscription)
        mSubscription = gs->mMessageHandler.Add(
            [this](GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
                OnResponse(response, data);
            });
    if (gs->mInitialized) {
        SendQueries();
    } else {
        // Set before the call, so that OnResponse recognises an answer that comes at once.
        mWaitingForAuth = true;
        mTimeout += AUTH_EXTRA_TIME;
        gs->DeviceAuthAsync();
    }
}

void DatabaseSync::SendQueries() {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) return;
    gs->PullPurchDataAsync();
    gs->PullAircraftDataAsync();
    gs->PullMissionDataAsync();
    mAskedProfile = logic->NeedsProfileSync();
    if (mAskedProfile) {
        gs->PullPlayerDataAsync();
    } else {
        mAnswered |= ERROR_PROFILE;  // nothing to wait for
    }
}

void DatabaseSync::OnResponse(GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
    if (!mOpen) return;
    GameLogic* logic = mLogic.Get();
    if (!logic) return;
    switch (response) {
        case GameServices::AUTH_SUCCESS:
            if (mWaitingForAuth) {
                mWaitingForAuth = false;
                SendQueries();
            }
            break;
        case GameServices::AUTH_USER_INVALID:
            if (mWaitingForAuth) {
                // Nothing can be asked: the catalogues failed, and the profile too when it was due;
                // a profile that was not due counts as answered, so the sync ends now with this
                // code instead of waiting out the time-out.
                mWaitingForAuth = false;
                mErrors |= ERROR_PURCHASABLES | ERROR_AIRCRAFT | ERROR_MISSIONS;
                if (logic->NeedsProfileSync()) mErrors |= ERROR_PROFILE;
                mAnswered = ALL_PARTS;
            }
            break;
        case GameServices::PURCHDB_QUERY_SUCCESS:
            if (data) logic->OnReceivePurchaseableDatabase(data->purchaseDbJson);
            mAnswered |= ERROR_PURCHASABLES;
            break;
        case GameServices::AIRCRAFTDB_QUERY_SUCCESS:
            if (data) logic->OnReceiveAircraftDatabase(data->aircraftDbJson);
            mAnswered |= ERROR_AIRCRAFT;
            break;
        case GameServices::MISSIONDB_QUERY_SUCCESS:
            if (data) logic->OnReceiveMissionsDatabase(data->missionDbJson);
            mAnswered |= ERROR_MISSIONS;
            break;
        case GameServices::PLAYER_QUERY_SUCCESS:
            if (data && mAskedProfile) {
                // A newer copy that the profile refuses is a failed part, not a success.
                const bool newer = data->profileVersion > logic->GetProfile().mVersion;
                // With cloud and local version both 7, nothing is merged and no error is set; with
                // 8 against 7, a false return means the copy was refused.
                if (!MergeNewerCloudProfile(*logic, *data) && newer) mErrors |= ERROR_PROFILE;
            }
            mAnswered |= ERROR_PROFILE;
            break;
        case GameServices::PURCHDB_QUERY_FAILED:
            mErrors |= ERROR_PURCHASABLES;
            // A failed part counts as answered too; with the error bit alone, Update would wait
            // for the time-out.
            mAnswered |= ERROR_PURCHASABLES;
            break;
        case GameServices::AIRCRAFTDB_QUERY_FAILED:
            mErrors |= ERROR_AIRCRAFT;
            mAnswered |= ERROR_AIRCRAFT;
            break;
        case GameServices::MISSIONDB_QUERY_FAILED:
            mErrors |= ERROR_MISSIONS;
            mAnswered |= ERROR_MISSIONS;
            break;
        case GameServices::PLAYER_QUERY_FAILED:
            if (mAskedProfile) mErrors |= ERROR_PROFILE;
            mAnswered |= ERROR_PROFILE;
            break;
        default:
            break;
    }
}

bool DatabaseSync::Update(float dt) {
    if (!mOpen) return mFinished;
    if (dt > 0) mElapsed += dt;
    // The full set of answers is tested first, so it wins over a time-out in the same frame and
    // reports its own error bits. Answers that are in before MIN_OPEN_TIME wait until it has
    // passed.
    if (mAnswered == ALL_PARTS && mElapsed >= MIN_OPEN_TIME) {
        Finish(mErrors);
    } else if (mElapsed >= mTimeout) {
        Log::Warning("DatabaseSync: the catalogue sync timed out");
        Finish(ERROR_TIMEOUT);
    }
    return mFinished;
}

void DatabaseSync::Finish(int32_t code) {
    mOpen = false;
    mFinished = true;
    mErrorCode = code;
    if (GameServices* gs = mServices.Get(); gs && mSubscription) gs->mMessageHandler.Remove(mSubscription);
    // The cleared id lets the next Open subscribe again.
    mSubscription = 0;
    GameLogic* logic = mLogic.Get();
    if (!logic) return;
    logic->SetLastSyncCode(code);
    // When a confirmation follows, the steps below are left undone: the daily reward check, the
    // sync date, the save, clearing the need for a profile sync and allowing saves to the backend.
    if (mProfileConfirmationFollows && mProfileConfirmationFollows()) return;
    if (mCheckDailyReward) mCheckDailyReward();
    // The date is set before SaveProfile, so that it is part of what gets saved.
    logic->GetProfile().SetLastSyncDate(ToProfileDate(GameServices::GetDeviceTime()));
    logic->SaveProfile(true);
    logic->ClearNeedProfileSync();
    logic->SetAllowSavesToBackend(true);
}

void DatabaseSync::PushProfileVersionUp() {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) return;
    Profile& profile = logic->GetProfile();
    // Version 7 is pushed as 8. At INT32_MAX adding 1 would overflow, so the profile goes out with
    // its version unchanged.
    if (profile.mVersion < INT32_MAX) profile.mVersion += 1;
    gs->PushSaveDataAsync(profile.ToJsonString(), profile.mVersion);
}

void DatabaseSync::PushProfileVersionDown() {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) return;
    Profile& profile = logic->GetProfile();
    // Version 7 is pushed as 6; 0 is the floor and stays 0.
    if (profile.mVersion > 0) profile.mVersion -= 1;
    gs->PushSaveDataAsync(profile.ToJsonString(), profile.mVersion);
}

bool DatabaseSync::MergeNewerCloudProfile(GameLogic& logic, const GameServices::GameServicesData& data) {
    Profile& profile = logic.GetProfile();
    if (data.profileVersion <= profile.mVersion) return false;
    if (!ProfileCheck::MergeChecked(profile, data.profileJson, CustomerServiceGrants::KnownCatalogueItem())) {
        Log::Error("DatabaseSync: the cloud profile was refused; the local profile stays as it was");
        return false;
    }
    Log::Info("DatabaseSync: a newer cloud profile was merged");
    logic.SaveProfile(false);
    return true;
}

std::string DatabaseSync::DateText(GameServices::DeviceTime when) {
    return Profile::FormatDateTime(ToProfileDate(when));
}

namespace {

// The start of the calendar day after the date, in local time; false for an unreadable date.
bool NextDayStart(const std::string& lastSyncDate, std::time_t& out) {
    Profile::DateTime last;
    if (!Profile::ParseDateTime(lastSyncDate, last)) return false;
    std::tm next{};
    next.tm_year = last.year - 1900;
    next.tm_mon = last.month - 1;
    // mktime carries a day past the month's end: 31 January gives day 32, which becomes 1
    // February. The zeroed time fields make it 00:00.
    next.tm_mday = last.day + 1;
    // With -1, mktime itself finds out whether daylight saving time applies on that day.
    next.tm_isdst = -1;
    out = std::mktime(&next);
    return true;
}

}  // namespace

std::string DatabaseSync::NextSyncDateText(const std::string& lastSyncDate) {
    std::time_t next = 0;
    if (!NextDayStart(lastSyncDate, next)) return "";
    return DateText(std::chrono::system_clock::from_time_t(next));
}

bool DatabaseSync::SyncIsDue(const std::string& lastSyncDate, GameServices::DeviceTime now,
                             bool needsProfileSync) {
    std::time_t nextDay = 0;
    // A date that cannot be read makes the sync due, so a damaged one cannot hold it back.
    if (needsProfileSync || !NextDayStart(lastSyncDate, nextDay)) return true;
    // After a sync on 31 January at 18:40 the result stays false up to 1 February 00:00:00 and is
    // true from the next second.
    return std::chrono::system_clock::to_time_t(now) > nextDay;
}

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
    const std::tm local = LocalTime(when);
    return Profile::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

DatabaseSync::DatabaseSync(GameServices& services, GameLogic& logic) : mServices(&services), mLogic(&logic) {}

DatabaseSync::~DatabaseSync() {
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
    mErrors = 0;
    mAnswered = 0;
    mElapsed = 0;
    mTimeout = TIMEOUT;
    mOpen = true;
    mFinished = false;
    if (!mSubscription)
        mSubscription = gs->mMessageHandler.Add(
            [this](GameServices::RESPONSE response, const GameServices::GameServicesData* data) {
                OnResponse(response, data);
            });
    if (gs->mInitialized) {
        SendQueries();
    } else {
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
                mWaitingForAuth = false;
                mErrors |= static_cast<int32_t>(ALL_PARTS);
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
            if (data && mAskedProfile) MergeNewerCloudProfile(*logic, *data);
            mAnswered |= ERROR_PROFILE;
            break;
        case GameServices::PURCHDB_QUERY_FAILED:
            mErrors |= ERROR_PURCHASABLES;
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
    mSubscription = 0;
    GameLogic* logic = mLogic.Get();
    if (!logic) return;
    logic->SetLastSyncCode(code);
    if (mProfileConfirmationFollows && mProfileConfirmationFollows()) return;
    if (mCheckDailyReward) mCheckDailyReward();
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
    if (profile.mVersion < INT32_MAX) profile.mVersion += 1;
    gs->PushSaveDataAsync(profile.ToJsonString(), profile.mVersion);
}

void DatabaseSync::PushProfileVersionDown() {
    GameServices* gs = mServices.Get();
    GameLogic* logic = mLogic.Get();
    if (!gs || !logic) return;
    Profile& profile = logic->GetProfile();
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

bool DatabaseSync::SyncIsDue(const std::string& lastSyncDate, GameServices::DeviceTime now,
                             bool needsProfileSync) {
    Profile::DateTime last;
    if (needsProfileSync || !Profile::ParseDateTime(lastSyncDate, last)) return true;
    // The start of the calendar day after the sync date, in local time.
    std::tm next{};
    next.tm_year = last.year - 1900;
    next.tm_mon = last.month - 1;
    next.tm_mday = last.day + 1;
    next.tm_isdst = -1;
    const std::time_t nextDay = std::mktime(&next);
    return std::chrono::system_clock::to_time_t(now) > nextDay;
}

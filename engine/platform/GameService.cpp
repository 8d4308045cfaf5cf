/*
 * Runs sign-in and saved-game requests as queued tasks over a SavedGameStore. Each client call
 * captures its arguments and posts a task; the task looks for a scripted failure, then checks
 * sign-in, and only then touches the store. An open that meets a conflict waits in a shared
 * ConflictResolver::State until a copy is chosen, then finishes or starts over. Configure and
 * Activate must come before Authenticate, and SavedGame gives null until a sign-in has been
 * answered with success.
 */
#include "engine/platform/GameService.hpp"

#include <chrono>

#include "engine/base/Log.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/PlatformQueue.hpp"
#include "engine/platform/PlatformSettings.hpp"

namespace engine {

using Status = SavedGameRequestStatus;

// Held by shared pointer from the queued open and from each copy of the resolver, so the callbacks
// stay alive however long the choice takes.
struct ConflictResolver::State {
    std::string filename;  // the slot being opened
    DataSource source = DataSource::ReadCacheOrNetwork;
    bool prefetch = true;  // hand both copies' data to the conflict callback
    SavedGameClient::ConflictCallback onConflict;
    SavedGameClient::OpenCallback onComplete;
    bool chosen = false;  // a copy was chosen
};

namespace {

void RunOpen(std::shared_ptr<ConflictResolver::State> state);

// The one way an open ends, whether it worked or failed, so the log line and the check for an
// empty onComplete are needed only here.
void FinishOpen(const std::shared_ptr<ConflictResolver::State>& state, Status status,
                const SavedGameMetadata& m) {
    GameService::Instance().DebugLog("open '" + state->filename + "': " + SavedGameStatusName(status));
    if (state->onComplete) state->onComplete(status, m);
}

// One attempt at the open, used for the first try and again after a stale choice. Each attempt can
// use up a scripted failure and checks sign-in afresh.
void RunOpen(std::shared_ptr<ConflictResolver::State> state) {
    GameService& service = GameService::Instance();
    Status failure;
    // Comes before the sign-in check, so a scripted status is reported even when signed out.
    if (service.TakeScriptedFailure(SavedGameOperation::Open, failure)) {
        FinishOpen(state, failure, {});
        return;
    }
    if (!service.IsAuthenticated()) {
        FinishOpen(state, Status::AuthenticationError, {});
        return;
    }
    SavedGameStore::OpenResult r = service.Store().Open(state->filename);
    if (r.status != Status::Success || !r.conflict) {
        FinishOpen(state, r.status, r.metadata);
        return;
    }
    service.DebugLog("open '" + state->filename + "': conflict");
    // A repeated open reuses the same state, where chosen is still true from the last round;
    // without this the new resolver would ignore its choice.
    state->chosen = false;
    if (!state->onConflict) {
        Log::Error("SavedGames: conflict on '" + state->filename + "' with no conflict callback");
        FinishOpen(state, Status::InternalError, {});
        return;
    }
    if (!state->prefetch) {
        // The callback still gets both copies' metadata, with empty vectors in place of their
        // data.
        r.baseData.clear();
        r.unmergedData.clear();
    }
    // onComplete is not called here. The open stays pending until ChooseMetadata is called on this
    // resolver or a copy of it.
    state->onConflict(ConflictResolver(state), r.metadata, r.baseData, r.unmerged, r.unmergedData);
}

}  // namespace

void ConflictResolver::ChooseMetadata(const SavedGameMetadata& chosen) {
    // The flag lives in the shared state, so a choice made through one copy of the resolver also
    // closes the others.
    if (!mState || mState->chosen) return;
    mState->chosen = true;
    // The task holds the state itself, so the resolver may be destroyed before the task runs.
    std::shared_ptr<State> state = mState;
    PlatformQueue::Post(
        [state, chosen] {
            if (!chosen.isOpen || chosen.filename != state->filename) {
                Log::Error("SavedGames: conflict on '" + state->filename +
                           "' settled with a copy it did not offer");
                FinishOpen(state, Status::BadInputError, {});
                return;
            }
            // The name and open flag were checked above, so BadInputError from the store is taken
            // to mean a stale copy. The open then runs again and may report a new conflict.
            SavedGameStore::OpenResult r = GameService::Instance().Store().Resolve(chosen);
            if (r.status == Status::BadInputError) {  // the slot moved on meanwhile: open it again
                RunOpen(state);
                return;
            }
            FinishOpen(state, r.status, r.metadata);
        },
        GameService::Instance().AnswerDelay());
}

void SavedGameClient::OpenWithManualConflictResolution(const std::string& filename, DataSource source,
                                                       bool prefetchDataOnConflict,
                                                       ConflictCallback onConflict, OpenCallback onComplete) {
    auto state = std::make_shared<ConflictResolver::State>();
    state->filename = filename;
    state->source = source;
    state->prefetch = prefetchDataOnConflict;
    state->onConflict = std::move(onConflict);
    state->onComplete = std::move(onComplete);
    GameService::Instance().DebugLog("open '" + filename + "'");
    // The delay is read when the request is posted; changing it later does not move answers
    // already queued.
    PlatformQueue::Post([state] { RunOpen(state); }, GameService::Instance().AnswerDelay());
}

void SavedGameClient::ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback onComplete) {
    GameService::Instance().DebugLog("read '" + metadata.filename + "'");
    // The metadata is captured by value because the caller's object may be gone when the task
    // runs.
    PlatformQueue::Post(
        [metadata, onComplete = std::move(onComplete)] {
            GameService& service = GameService::Instance();
            // Set only when TakeScriptedFailure returns true, and read only in that case.
            Status status;
            SavedGameStore::ReadResult r;
            if (service.TakeScriptedFailure(SavedGameOperation::Read, status))
                r.status = status;
            else if (!service.IsAuthenticated())
                r.status = Status::AuthenticationError;
            else
                r = service.Store().Read(metadata);
            service.DebugLog("read '" + metadata.filename + "': " + SavedGameStatusName(r.status));
            if (onComplete)
                onComplete(r.status, r.status == Status::Success ? r.data : std::vector<uint8_t>{});
        },
        GameService::Instance().AnswerDelay());
}

void SavedGameClient::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                   std::vector<uint8_t> data, CommitCallback onComplete) {
    GameService::Instance().DebugLog("commit '" + metadata.filename + "'");
    // The bytes are moved into the task, so the caller's parameter gives them up at once.
    PlatformQueue::Post(
        [metadata, update, data = std::move(data), onComplete = std::move(onComplete)] {
            GameService& service = GameService::Instance();
            Status status;
            SavedGameStore::CommitResult r;
            if (service.TakeScriptedFailure(SavedGameOperation::Commit, status)) {
                r.status = status;
            } else if (!service.IsAuthenticated()) {
                r.status = Status::AuthenticationError;
            } else {
                // The commit is stamped in milliseconds since 1970 when the task runs, not when it
                // was requested. The time comes from DeviceClock, so a replaced clock also sets
                // the save times.
                const int64_t now = DeviceClock::Now().time_since_epoch().count();
                r = service.Store().Commit(metadata, update, data, now);
            }
            service.DebugLog("commit '" + metadata.filename + "': " + SavedGameStatusName(r.status));
            if (onComplete) onComplete(r.status, r.metadata);
        },
        GameService::Instance().AnswerDelay());
}

GameService& GameService::Instance() {
    static GameService service;
    return service;
}

void GameService::Configure(const GameServiceConfig& config) {
    mConfig = config;
    mConfigured = true;
}

void GameService::SetDebugLog(bool on) {
    mDebugLog = on;
}

void GameService::Activate() {
    mActive = true;
}

void GameService::DebugLog(const std::string& line) const {
    if (mDebugLog) Log::Debug("GameService: " + line);
}

void GameService::Authenticate(std::function<void(bool)> onComplete) {
    const bool ready = mConfigured && mActive;
    if (!ready) Log::Error("GameService: sign-in before the service was configured and made active");
    // The outcome is fixed at the call. Configuring, activating or scripting while the answer is
    // queued does not change it.
    const bool succeed = ready && mSignInSucceeds;
    DebugLog("authenticate");
    PlatformQueue::Post(
        [this, succeed, onComplete = std::move(onComplete)] {
            // A failed attempt does not sign out an earlier success, though onComplete still
            // reports this attempt's own result.
            mAuthenticated = mAuthenticated || succeed;
            DebugLog(std::string("authenticate: ") + (succeed ? "signed in" : "failed"));
            if (onComplete) onComplete(succeed);
        },
        mSignInDelay);
}

SavedGameClient* GameService::SavedGame() {
    // Both conditions are tested only when the pointer is handed out. The client's tasks check
    // sign-in again, but not enableSavedGames.
    return mAuthenticated && mConfig.enableSavedGames ? &mClient : nullptr;
}

SavedGameStore& GameService::Store() {
    // The folder is read once; a later change in the platform settings is picked up only after
    // ResetForTests has dropped the store.
    if (!mStore) mStore = std::make_unique<SavedGameStore>(PlatformSettings::Current().SavedGamesFolder());
    return *mStore;
}

void GameService::ScriptSignIn(bool succeed, double delaySeconds) {
    mSignInSucceeds = succeed;
    mSignInDelay = delaySeconds;
}

void GameService::ScriptAnswerDelay(double seconds) {
    mAnswerDelay = seconds;
}

void GameService::ScriptNextFailure(SavedGameOperation operation, SavedGameRequestStatus status) {
    mFailures.emplace_back(operation, status);
}

// Takes the oldest entry for this operation and leaves the others in order. With a Read failure
// queued before an Open one, an open takes the second and the first waits for a read. When nothing
// matches, status is left untouched.
bool GameService::TakeScriptedFailure(SavedGameOperation operation, SavedGameRequestStatus& status) {
    for (auto it = mFailures.begin(); it != mFailures.end(); ++it) {
        if (it->first != operation) continue;
        status = it->second;
        mFailures.erase(it);
        return true;
    }
    return false;
}

void GameService::ResetForTests() {
    GameService& s = Instance();
    s.mConfig = {};
    s.mConfigured = s.mActive = s.mDebugLog = s.mAuthenticated = false;
    s.mSignInSucceeds = true;
    s.mSignInDelay = s.mAnswerDelay = 0;
    s.mFailures.clear();
    // Destroys the store, so references obtained from Store() must not be used after this.
    s.mStore.reset();
}

}  // namespace engine

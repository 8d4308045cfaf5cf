#pragma once
// GameService: the platform's game service as the game uses it. Configure it (saved games on or
// off), make it the active platform, authenticate with a completion; once signed in, SavedGame()
// hands out the saved-game client, whose open (by name, with manual conflict resolution), read
// and commit answer through callbacks on the main thread (PlatformQueue), never inside the call.
// The saved games live in a SavedGameStore on the folder the platform settings name, so two game
// processes sharing that folder meet each other's commits and conflicts for real.
//
// Scriptable for tests: the sign-in outcome (succeed or fail) and its delay, a delay for every
// saved-game answer, and a failure status for the next open, read or commit. By default sign-in
// succeeds and every answer comes at the next pump.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SavedGameStore.hpp"

namespace engine {

// Settles a conflict reported by an open: choose one of the two copies' metadata (once; later
// calls are ignored). May be kept and used after the conflict callback returns; the open waits.
class ConflictResolver {
public:
    struct State;
    explicit ConflictResolver(std::shared_ptr<State> state) : mState(std::move(state)) {}
    void ChooseMetadata(const SavedGameMetadata& chosen);

private:
    std::shared_ptr<State> mState;  // the open this resolver settles
};

// Where an open may read from. The store has no cache apart from the folder, so both read it.
enum class DataSource {
    ReadCacheOrNetwork,  // the cached copy when there is one, else the service
    ReadNetworkOnly,     // always the service
};

class SavedGameClient {
public:
    // resolver, base (the slot's copy), its data, the unmerged copy, its data.
    using ConflictCallback =
        std::function<void(ConflictResolver, const SavedGameMetadata&, const std::vector<uint8_t>&,
                           const SavedGameMetadata&, const std::vector<uint8_t>&)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    // Opens the slot. A pending conflict goes to onConflict (with both copies' data when
    // prefetchDataOnConflict); once a copy is chosen the open finishes with it. onComplete gets the
    // open copy or a failure.
    void OpenWithManualConflictResolution(const std::string& filename, DataSource source,
                                          bool prefetchDataOnConflict, ConflictCallback onConflict,
                                          OpenCallback onComplete);
    void ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback onComplete);
    // Writes data with the metadata update. A commit on a copy the slot has moved past succeeds
    // and leaves a conflict for the next open.
    void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                      std::vector<uint8_t> data, CommitCallback onComplete);
};

// The service's operations, for scripting a failure.
enum class SavedGameOperation {
    Open,    // OpenWithManualConflictResolution
    Read,    // ReadBinaryData
    Commit,  // CommitUpdate
};

struct GameServiceConfig {
    bool enableSavedGames = false;  // the saved-game client is handed out only when on
};

class GameService {
public:
    static GameService& Instance();

    void Configure(const GameServiceConfig& config);
    // The service logs every request at debug level when on.
    void SetDebugLog(bool on);
    // Makes it the active social platform (required before Authenticate).
    void Activate();
    // Signs in; onComplete(true/false) on the main thread. Not configured or not active: fails.
    void Authenticate(std::function<void(bool)> onComplete);
    bool IsAuthenticated() const { return mAuthenticated; }
    // The saved-game client: null until signed in with saved games enabled.
    SavedGameClient* SavedGame();
    // The store behind the client (the folder of the platform settings at first use).
    SavedGameStore& Store();

    // Scripting.
    void ScriptSignIn(bool succeed, double delaySeconds = 0);
    void ScriptAnswerDelay(double seconds);
    void ScriptNextFailure(SavedGameOperation operation, SavedGameRequestStatus status);

    // Signed out, unconfigured, no scripts, store forgotten. Answers still queued stay there
    // (Platform::ResetForTests empties the queue too).
    static void ResetForTests();

    // Internals shared with the client.
    double AnswerDelay() const { return mAnswerDelay; }
    bool TakeScriptedFailure(SavedGameOperation operation, SavedGameRequestStatus& status);
    void DebugLog(const std::string& line) const;

private:
    GameService() = default;

    GameServiceConfig mConfig;    // as configured
    bool mConfigured = false;     // Configure was called
    bool mActive = false;         // Activate was called
    bool mDebugLog = false;       // log each request
    bool mAuthenticated = false;  // signed in
    bool mSignInSucceeds = true;  // scripted sign-in outcome
    double mSignInDelay = 0;      // scripted sign-in delay (real seconds)
    double mAnswerDelay = 0;      // scripted delay of every saved-game answer (real seconds)
    std::vector<std::pair<SavedGameOperation, SavedGameRequestStatus>> mFailures;  // next failures, in order
    SavedGameClient mClient;                                                       // the saved-game client
    std::unique_ptr<SavedGameStore> mStore;                                        // made at first use
};

}  // namespace engine

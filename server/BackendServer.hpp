#pragma once
// BackendServer: the game backend's server logic, as the transports call it. It speaks the
// log-event protocol (device authentication, profile push and pull, catalogue queries by version
// key, customer-service grants, referral codes, server time, scores, the leaderboard, analytics
// events and downloadable addresses), keeps everything in a BackendStore, and validates what it
// stores. A player's identity is the session token the transport carries, never an attribute of
// the request. Handle is safe to call from several threads at once (calls are serialised).
//
// An answer is a JSON object: "scriptData" (an object, for log events), "error" (an object naming
// what went wrong; absent on success), and for device authentication "userId", "authToken" and
// "newPlayer".
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/json/Json.hpp"
#include "server/BackendStore.hpp"

namespace server {

struct BackendServerOptions {
    std::string databasePath = ":memory:";  // SQLite file, or ":memory:"
    std::string downloadsDir;               // folder of the downloadable files (empty: none)
    // Address prefix of a downloadable: the address is this, "/" and the file name. Empty: a
    // "file://" address into downloadsDir.
    std::string downloadsBaseUrl;
    size_t maxProfileBytes = 256 * 1024;         // largest profile text stored
    size_t maxCatalogueBytes = 4 * 1024 * 1024;  // largest catalogue text stored
    // Server time, milliseconds since the Unix epoch (default: the system clock).
    std::function<int64_t()> nowMs;
};

class BackendServer {
public:
    // Catalogue kinds and the file names they are seeded from.
    static constexpr const char* KIND_AIRCRAFT = "aircraft";
    static constexpr const char* KIND_MISSIONS = "missions";
    static constexpr const char* KIND_PURCHASABLES = "purchasables";

    // Opens the store; null when it cannot be opened (logged).
    static std::unique_ptr<BackendServer> Open(BackendServerOptions options);

    // Answers one request of the given kind with the session token the transport carried (empty:
    // none).
    engine::Json Handle(const std::string& kind, const engine::Json& data, const std::string& sessionToken);
    // Answers a request as the HTTP transport posts it (JSON text {"kind", "data", "authToken"});
    // returns the answer as JSON text.
    std::string HandleEnvelope(const std::string& body);

    // Operator side. Each validates and logs what it refuses.
    // Stores a catalogue (a JSON array of objects) for a kind and a version key ("2_15").
    bool PutCatalogue(const std::string& kind, const std::string& versionKey, const engine::Json& catalogue);
    // Stores the shipped catalogues of a folder (Aircraft.json, Missions.json, Purchasable.json)
    // under the version key; returns how many were stored.
    int SeedCatalogues(const std::string& folder, const std::string& versionKey);
    // Adds one customer-service grant object for a player.
    bool AddGrant(const std::string& userId, const engine::Json& grant);

    // What the store holds, for tools and tests.
    std::string UserForDevice(const std::string& deviceId);
    std::vector<StoredEvent> AnalyticsEvents();
    int PendingGrants(const std::string& userId);

    // The version key of an app version: its first two dot-separated parts joined by "_".
    static std::string VersionKey(const std::string& appVersion);

private:
    BackendServer(BackendServerOptions options, std::unique_ptr<BackendStore> store);
    engine::Json HandleLocked(const std::string& kind, const engine::Json& data,
                              const std::string& sessionToken);
    engine::Json Authenticate(const engine::Json& data);
    engine::Json LogEvent(const std::string& userId, const engine::Json& data);
    engine::Json Analytics(const std::string& userId, const engine::Json& data);
    engine::Json Leaderboard(const engine::Json& data);
    engine::Json DownloadableUrl(const engine::Json& data);
    engine::Json StorePlayer(const std::string& userId, const engine::Json& data);
    engine::Json CatalogueQuery(const std::string& kind, const char* answerKey, const engine::Json& data);
    engine::Json CheckReferral(const std::string& userId, const std::string& code);
    engine::Json RequestReferral(const std::string& userId, const std::string& code);
    bool PutCatalogueLocked(const std::string& kind, const std::string& versionKey,
                            const engine::Json& catalogue);
    int64_t Now() const;
    std::string NewToken(size_t hexDigits);

    BackendServerOptions mOptions;         // as opened
    std::unique_ptr<BackendStore> mStore;  // the SQLite store
    std::mutex mMutex;                     // serialises every call
};

}  // namespace server

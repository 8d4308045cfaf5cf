#pragma once
// BackendStore: the backend server's SQLite store. Players (device id to user id), their sessions,
// profiles, catalogues by kind and version key, customer-service grants, referral codes and their
// uses, scores and analytics events. Every statement is prepared once when the store opens and
// values are bound, never pasted into SQL. The store checks nothing about the meaning of what it
// is given (BackendServer validates); it is not thread-safe (BackendServer serialises calls).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One stored customer-service grant entry.
struct StoredGrant {
    int64_t id = 0;     // row id, in the order the grants were added
    std::string entry;  // the grant object as JSON text
};

// One recorded analytics event.
struct StoredEvent {
    std::string userId;    // the session's user, empty when the event came before any session
    std::string eventKey;  // event name as sent
    std::string data;      // attribute object as JSON text, empty when the event had none
    int64_t atMs = 0;      // server time it was recorded, milliseconds since the Unix epoch
};

class BackendStore {
public:
    // Opens (creating when missing) the database file; ":memory:" keeps it in memory. Null when
    // the file cannot be opened or its tables made (logged).
    static std::unique_ptr<BackendStore> Open(const std::string& path);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Players and sessions.
    std::optional<std::string> UserForDevice(const std::string& deviceId);
    bool PlayerExists(const std::string& userId);
    bool AddPlayer(const std::string& userId, const std::string& deviceId, int64_t nowMs);
    bool AddSession(const std::string& token, const std::string& userId, int64_t nowMs);
    std::optional<std::string> UserForSession(const std::string& token);

    // Profiles: the last stored text and version.
    bool PutProfile(const std::string& userId, const std::string& data, int64_t version, int64_t nowMs);
    struct Profile {
        std::string data;     // profile JSON text
        int64_t version = 0;  // its version
    };
    std::optional<Profile> GetProfile(const std::string& userId);

    // Catalogues (JSON array text) by kind and version key.
    bool PutCatalogue(const std::string& kind, const std::string& versionKey, const std::string& data);
    std::optional<std::string> GetCatalogue(const std::string& kind, const std::string& versionKey);

    // Customer-service grants: pending, delivered (sent by a check), acknowledged.
    bool AddGrant(const std::string& userId, const std::string& entry);
    // Every grant not yet acknowledged, oldest first; they are marked delivered.
    std::vector<StoredGrant> DeliverGrants(const std::string& userId);
    // Marks every delivered grant acknowledged; returns how many.
    int AcknowledgeGrants(const std::string& userId);
    int CountUnacknowledgedGrants(const std::string& userId);

    // Referral codes and their uses (one use per device: the user id is the key of a use).
    std::optional<std::string> CodeOwner(const std::string& code);
    bool AddCode(const std::string& code, const std::string& ownerUserId);
    bool HasUsedReferral(const std::string& userId);
    bool AddReferralUse(const std::string& userId, const std::string& code, int64_t nowMs);
    // Claims one unclaimed use of a code owned by the user; false when there is none.
    bool ClaimReferralUse(const std::string& ownerUserId);

    // Scores: the best per player.
    bool PutScore(const std::string& userId, int64_t score, int64_t nowMs);
    struct ScoreRow {
        std::string userId;  // the player
        int64_t score = 0;   // the player's best score
    };
    std::vector<ScoreRow> TopScores(int count);

    // Analytics events.
    bool AddEvent(const StoredEvent& event);
    std::vector<StoredEvent> Events();

private:
    class Statement;
    struct Done;
    explicit BackendStore(sqlite3* db);
    bool Prepare();
    sqlite3* mDb = nullptr;                               // the open database
    std::vector<std::unique_ptr<Statement>> mStatements;  // every prepared statement, by StatementId
};

}  // namespace server

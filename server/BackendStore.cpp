/*
 * Keeps the backend's data in one SQLite connection and serves each store operation with
 * statements compiled at opening. Open creates the tables, then Prepare compiles kStatementSql in
 * order, so a StatementId is also the index of its statement in mStatements. An operation declares
 * a Done, calls Start, binds its values in the order of the ?N parameters, and ends with Step for
 * rows or Exec for writes. Done resets the statements once the result has been copied out.
 * Operations share the statements and the connection, so two of them must not overlap.
 */
#include "server/BackendStore.hpp"

#include <sqlite3.h>

#include "engine/base/Log.hpp"

namespace server {

using engine::Log;

namespace {

// Runs at each Open, so it has to be repeatable. IF NOT EXISTS leaves an existing table as it is,
// so a column added here does not reach a database file made earlier. foreign_keys is a setting of
// the connection, not of the file, and the REFERENCES clauses are enforced only while it is on.
// The keys carry rules that the methods rely on: one player per device, one referral use per user,
// and one profile row and one score row per player.
const char* const kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS players (
    user_id TEXT PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES players(user_id),
    created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS profiles (
    user_id TEXT PRIMARY KEY REFERENCES players(user_id),
    data TEXT NOT NULL,
    version INTEGER NOT NULL CHECK (version >= 0),
    updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS catalogues (
    kind TEXT NOT NULL,
    version_key TEXT NOT NULL,
    data TEXT NOT NULL,
    PRIMARY KEY (kind, version_key));
CREATE TABLE IF NOT EXISTS grants (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL REFERENCES players(user_id),
    entry TEXT NOT NULL,
    state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS referral_codes (
    code TEXT PRIMARY KEY,
    owner TEXT NOT NULL REFERENCES players(user_id));
CREATE TABLE IF NOT EXISTS referral_uses (
    user_id TEXT PRIMARY KEY REFERENCES players(user_id),
    code TEXT NOT NULL REFERENCES referral_codes(code),
    claimed INTEGER NOT NULL DEFAULT 0,
    used_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
    user_id TEXT PRIMARY KEY REFERENCES players(user_id),
    score INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS analytics (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT,
    event_key TEXT NOT NULL,
    data TEXT,
    at_ms INTEGER NOT NULL);
)sql";

// Grant states.
constexpr int64_t kGrantPending = 0;    // added, not yet sent to the player
constexpr int64_t kGrantDelivered = 1;  // sent by a check, not yet acknowledged
constexpr int64_t kGrantAcked = 2;      // the player's client reported it applied

// Every statement the store runs, in the order of kStatementSql.
enum StatementId {
    kUserForDevice,
    kPlayerExists,
    kAddPlayer,
    kAddSession,
    kUserForSession,
    kPutProfile,
    kGetProfile,
    kPutCatalogue,
    kGetCatalogue,
    kAddGrant,
    kSelectGrants,
    kMarkGrantsDelivered,
    kAckGrants,
    kCountGrants,
    kCodeOwner,
    kAddCode,
    kHasUsedReferral,
    kAddReferralUse,
    kFindUnclaimedUse,
    kClaimUse,
    kPutScore,
    kTopScores,
    kAddEvent,
    kEvents,
    kBegin,
    kCommit,
    // Must stay last: its value is the number of statements and sizes kStatementSql.
    kStatementCount,
};

// An entry's position must equal its StatementId. The compiler rejects a surplus entry but not two
// swapped ones, which would run the wrong SQL. Neighbouring literals with no comma between them
// form one statement.
const char* const kStatementSql[kStatementCount] = {
    "SELECT user_id FROM players WHERE device_id = ?1",
    "SELECT 1 FROM players WHERE user_id = ?1",
    "INSERT INTO players (user_id, device_id, created_ms) VALUES (?1, ?2, ?3)",
    "INSERT INTO sessions (token, user_id, created_ms) VALUES (?1, ?2, ?3)",
    "SELECT user_id FROM sessions WHERE token = ?1",
    "INSERT INTO profiles (user_id, data, version, updated_ms) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (user_id) DO UPDATE SET data = excluded.data, version = excluded.version, "
    "updated_ms = excluded.updated_ms",
    "SELECT data, version FROM profiles WHERE user_id = ?1",
    "INSERT INTO catalogues (kind, version_key, data) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (kind, version_key) DO UPDATE SET data = excluded.data",
    "SELECT data FROM catalogues WHERE kind = ?1 AND version_key = ?2",
    "INSERT INTO grants (user_id, entry, state) VALUES (?1, ?2, 0)",
    "SELECT id, entry FROM grants WHERE user_id = ?1 AND state < 2 ORDER BY id",
    "UPDATE grants SET state = 1 WHERE user_id = ?1 AND state = 0",
    "UPDATE grants SET state = 2 WHERE user_id = ?1 AND state = 1",
    "SELECT COUNT(*) FROM grants WHERE user_id = ?1 AND state < 2",
    "SELECT owner FROM referral_codes WHERE code = ?1",
    "INSERT INTO referral_codes (code, owner) VALUES (?1, ?2)",
    "SELECT 1 FROM referral_uses WHERE user_id = ?1",
    "INSERT INTO referral_uses (user_id, code, claimed, used_ms) VALUES (?1, ?2, 0, ?3)",
    "SELECT u.user_id FROM referral_uses u JOIN referral_codes c ON u.code = c.code "
    "WHERE c.owner = ?1 AND u.claimed = 0 ORDER BY u.used_ms, u.user_id LIMIT 1",
    "UPDATE referral_uses SET claimed = 1 WHERE user_id = ?1 AND claimed = 0",
    "INSERT INTO scores (user_id, score, updated_ms) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (user_id) DO UPDATE SET score = excluded.score, updated_ms = excluded.updated_ms "
    "WHERE excluded.score > scores.score",
    "SELECT user_id, score FROM scores ORDER BY score DESC, updated_ms, user_id LIMIT ?1",
    "INSERT INTO analytics (user_id, event_key, data, at_ms) VALUES (?1, ?2, ?3, ?4)",
    "SELECT user_id, event_key, data, at_ms FROM analytics ORDER BY id",
    "BEGIN IMMEDIATE",
    "COMMIT",
};

// The SQL texts contain 0, 1 and 2 as literals, so renumbering a constant stops the build here as
// a reminder to change the texts with it.
static_assert(kGrantPending == 0 && kGrantDelivered == 1 && kGrantAcked == 2,
              "the grant statements spell the states out");

}  // namespace

// One prepared statement; Run binds the values, and each Step reads a row.
class BackendStore::Statement {
public:
    // Takes ownership of the statement, which the destructor finalizes; the connection is only
    // borrowed and has to outlive this object.
    Statement(sqlite3* db, sqlite3_stmt* stmt) : mDb(db), mStmt(stmt) {}
    ~Statement() { sqlite3_finalize(mStmt); }

    // Resets and binds; a value is text, a whole number or null (std::nullopt text).
    Statement& Start() {
        sqlite3_reset(mStmt);
        // sqlite3_reset keeps the old bindings. Clearing them makes a parameter that is not bound
        // this time read as NULL instead of the previous call's value.
        sqlite3_clear_bindings(mStmt);
        // SQLite numbers parameters from 1, so the first Bind after Start fills ?1, the second ?2,
        // and so on.
        mNext = 1;
        mOk = true;
        return *this;
    }
    Statement& Bind(const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // Step. A failed bind only clears mOk, which lets calls be chained; Step reports it later.
        mOk &= sqlite3_bind_text(mStmt, mNext++, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& Bind(int64_t value) {
        mOk &= sqlite3_bind_int64(mStmt, mNext++, value) == SQLITE_OK;
        return *this;
    }
    // Stores empty text as NULL. Text turns NULL back into an empty string, so the value survives
    // the round trip, but empty and absent can't be told apart afterwards.
    Statement& BindNullable(const std::string& text) {
        if (text.empty()) {
            mOk &= sqlite3_bind_null(mStmt, mNext++) == SQLITE_OK;
            return *this;
        }
        return Bind(text);
    }
    // Next row: true while there is one; false at the end or on failure (logged).
    bool Step() {
        // After a failed bind the statement is not run at all, so no row is written with a value
        // missing.
        if (!mOk) {
            Log::Error("Backend store: could not bind a value");
            return false;
        }
        int rc = sqlite3_step(mStmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            // Records the failure for Exec, because the false returned below also stands for a
            // normal end of rows.
            mOk = false;
            Log::Error(std::string("Backend store: ") + sqlite3_errmsg(mDb));
        }
        return false;
    }
    // Runs a statement that returns no rows; true on success.
    bool Exec() {
        // The result of Step is no use here: a successful write ends in SQLITE_DONE, for which
        // Step returns false. mOk is what tells success from failure.
        Step();
        return mOk;
    }
    std::string Text(int column) const {
        // The text has to be fetched before its byte count, since fetching may convert the value.
        // The pointer is valid only until the next step or reset, hence the copy.
        const unsigned char* p = sqlite3_column_text(mStmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(mStmt, column))
                 : std::string();
    }
    int64_t Whole(int column) const { return sqlite3_column_int64(mStmt, column); }
    // Counts the rows changed by the connection's latest completed insert, update or delete, not
    // by this statement in particular. Read it directly after a successful Exec, before another
    // write runs.
    int Changes() const { return sqlite3_changes(mDb); }
    void Reset() { sqlite3_reset(mStmt); }

private:
    sqlite3* mDb;         // the connection (for its error text)
    sqlite3_stmt* mStmt;  // the prepared statement
    int mNext = 1;        // index of the next value bound
    bool mOk = true;      // every bind and step so far succeeded
};

// Resets every statement when a store operation ends, so no read keeps its snapshot open.
struct BackendStore::Done {
    BackendStore* store;
    // Runs after the return value has been built, so the column text is already copied when the
    // statements are reset. It resets all of them, not just those the operation used. An operation
    // that called another one in the middle of its row loop would therefore lose its place in the
    // rows.
    ~Done() {
        for (auto& s : store->mStatements)
            s->Reset();
    }
};

BackendStore::BackendStore(sqlite3* db) : mDb(db) {}

BackendStore::~BackendStore() {
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    mStatements.clear();
    sqlite3_close(mDb);
}

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, which leaves it to the caller to
    // keep two threads from using it at once.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Backend store: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite usually hands out a connection even when opening fails, as it carries the error
        // text, so it must be closed here too. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 milliseconds for a lock held by another connection to the same file before
    // a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    // Has to come before Prepare, since compiling a statement fails when its tables do not exist.
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error("Backend store: cannot set up " + path + ": " + (error ? error : "unknown error"));
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<BackendStore> store(new BackendStore(db));
    // From here the store owns the connection, so returning null finalizes whatever was prepared
    // and closes the database.
    if (!store->Prepare()) return nullptr;
    return store;
}

bool BackendStore::Prepare() {
    for (const char* sql : kStatementSql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            Log::Error(std::string("Backend store: cannot prepare a statement: ") + sqlite3_errmsg(mDb));
            return false;
        }
        mStatements.push_back(std::make_unique<Statement>(mDb, stmt));
    }
    return true;
}

// Also returns nullopt when the read fails, so apart from the log a caller can't tell an unknown
// device from a failed query.
std::optional<std::string> BackendStore::UserForDevice(const std::string& deviceId) {
    Done done{this};
    Statement& s = mStatements[kUserForDevice]->Start().Bind(deviceId);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

bool BackendStore::PlayerExists(const std::string& userId) {
    Done done{this};
    return mStatements[kPlayerExists]->Start().Bind(userId).Step();
}

// Fails when either the user id or the device id is already taken, because both are unique in the
// table.
bool BackendStore::AddPlayer(const std::string& userId, const std::string& deviceId, int64_t nowMs) {
    Done done{this};
    return mStatements[kAddPlayer]->Start().Bind(userId).Bind(deviceId).Bind(nowMs).Exec();
}

// The player row must exist first, as the session refers to it. A user may hold several sessions
// at once; only the token is unique.
bool BackendStore::AddSession(const std::string& token, const std::string& userId, int64_t nowMs) {
    Done done{this};
    return mStatements[kAddSession]->Start().Bind(token).Bind(userId).Bind(nowMs).Exec();
}

std::optional<std::string> BackendStore::UserForSession(const std::string& token) {
    Done done{this};
    Statement& s = mStatements[kUserForSession]->Start().Bind(token);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

// Replaces the stored text and version together without comparing versions: putting version 5 over
// version 7 leaves 5. The table's CHECK refuses a negative version.
bool BackendStore::PutProfile(const std::string& userId, const std::string& data, int64_t version,
                              int64_t nowMs) {
    Done done{this};
    return mStatements[kPutProfile]->Start().Bind(userId).Bind(data).Bind(version).Bind(nowMs).Exec();
}

std::optional<BackendStore::Profile> BackendStore::GetProfile(const std::string& userId) {
    Done done{this};
    Statement& s = mStatements[kGetProfile]->Start().Bind(userId);
    if (!s.Step()) return std::nullopt;
    return Profile{s.Text(0), s.Whole(1)};
}

bool BackendStore::PutCatalogue(const std::string& kind, const std::string& versionKey,
                                const std::string& data) {
    Done done{this};
    return mStatements[kPutCatalogue]->Start().Bind(kind).Bind(versionKey).Bind(data).Exec();
}

std::optional<std::string> BackendStore::GetCatalogue(const std::string& kind,
                                                      const std::string& versionKey) {
    Done done{this};
    Statement& s = mStatements[kGetCatalogue]->Start().Bind(kind).Bind(versionKey);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

bool BackendStore::AddGrant(const std::string& userId, const std::string& entry) {
    Done done{this};
    return mStatements[kAddGrant]->Start().Bind(userId).Bind(entry).Exec();
}

// Returns grants in state 0 or 1, so one that was sent but never acknowledged is sent again. For
// example, grants 1 and 2 are delivered, then grant 3 is added; AcknowledgeGrants returns 2, and
// the next call here returns only grant 3.
std::vector<StoredGrant> BackendStore::DeliverGrants(const std::string& userId) {
    Done done{this};
    std::vector<StoredGrant> grants;
    // Takes the write lock before reading, so another connection can't add a grant between the
    // select and the update and have it marked delivered without being in the list.
    mStatements[kBegin]->Start().Exec();
    Statement& s = mStatements[kSelectGrants]->Start().Bind(userId);
    while (s.Step())
        grants.push_back({s.Whole(0), s.Text(1)});
    mStatements[kMarkGrantsDelivered]->Start().Bind(userId).Exec();
    mStatements[kCommit]->Start().Exec();
    return grants;
}

// Moves only state 1 to state 2. A grant added since the last delivery stays pending, and a
// repeated acknowledgement returns 0.
int BackendStore::AcknowledgeGrants(const std::string& userId) {
    Done done{this};
    Statement& s = mStatements[kAckGrants]->Start().Bind(userId);
    return s.Exec() ? s.Changes() : 0;
}

int BackendStore::CountUnacknowledgedGrants(const std::string& userId) {
    Done done{this};
    Statement& s = mStatements[kCountGrants]->Start().Bind(userId);
    return s.Step() ? static_cast<int>(s.Whole(0)) : 0;
}

std::optional<std::string> BackendStore::CodeOwner(const std::string& code) {
    Done done{this};
    Statement& s = mStatements[kCodeOwner]->Start().Bind(code);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

bool BackendStore::AddCode(const std::string& code, const std::string& ownerUserId) {
    Done done{this};
    return mStatements[kAddCode]->Start().Bind(code).Bind(ownerUserId).Exec();
}

bool BackendStore::HasUsedReferral(const std::string& userId) {
    Done done{this};
    return mStatements[kHasUsedReferral]->Start().Bind(userId).Step();
}

// Fails when the user already has a use, whatever the code, or when the code is not in
// referral_codes.
bool BackendStore::AddReferralUse(const std::string& userId, const std::string& code, int64_t nowMs) {
    Done done{this};
    return mStatements[kAddReferralUse]->Start().Bind(userId).Bind(code).Bind(nowMs).Exec();
}

// Picks the oldest unclaimed use and claims just that one. With uses at times 100 and 200, the
// first call claims the use at 100, the second the one at 200, and the third returns false.
bool BackendStore::ClaimReferralUse(const std::string& ownerUserId) {
    Done done{this};
    Statement& find = mStatements[kFindUnclaimedUse]->Start().Bind(ownerUserId);
    if (!find.Step()) return false;
    std::string user = find.Text(0);
    Statement& claim = mStatements[kClaimUse]->Start().Bind(user);
    return claim.Exec() && claim.Changes() == 1;
}

// Returns true also when the score does not beat the stored one: the upsert then changes nothing
// and still succeeds. Equal scores keep the earlier time, which TopScores uses to break ties.
bool BackendStore::PutScore(const std::string& userId, int64_t score, int64_t nowMs) {
    Done done{this};
    return mStatements[kPutScore]->Start().Bind(userId).Bind(score).Bind(nowMs).Exec();
}

// Orders by score, then by the earlier time, then by user id. If A reached 500 at time 10 and B at
// time 20, A comes first, even if A sends 500 again at 30. SQLite reads a negative limit as no
// limit.
std::vector<BackendStore::ScoreRow> BackendStore::TopScores(int count) {
    Done done{this};
    std::vector<ScoreRow> rows;
    Statement& s = mStatements[kTopScores]->Start().Bind(static_cast<int64_t>(count));
    while (s.Step())
        rows.push_back({s.Text(0), s.Whole(1)});
    return rows;
}

bool BackendStore::AddEvent(const StoredEvent& event) {
    Done done{this};
    return mStatements[kAddEvent]
        ->Start()
        .BindNullable(event.userId)
        .Bind(event.eventKey)
        .BindNullable(event.data)
        .Bind(event.atMs)
        .Exec();
}

std::vector<StoredEvent> BackendStore::Events() {
    Done done{this};
    std::vector<StoredEvent> events;
    Statement& s = mStatements[kEvents]->Start();
    while (s.Step())
        events.push_back({s.Text(0), s.Text(1), s.Text(2), s.Whole(3)});
    return events;
}

}  // namespace server

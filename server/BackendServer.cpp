/*
 * Answers the game client's JSON requests from a BackendStore. A request enters through Handle or
 * HandleEnvelope, is dispatched by kind in HandleLocked and, for log events, by event key in
 * LogEvent; the handlers check their fields with the helpers at the top before they touch the
 * store. A client first authenticates by device id and then sends the session token it got, which
 * HandleLocked turns into the user id to work for. Catalogues and grants come in through separate
 * methods. One mutex, taken at the public entry points, keeps store calls from overlapping.
 */
#include "server/BackendServer.hpp"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "engine/base/Log.hpp"

namespace server {

using engine::Json;
using engine::JsonParseResult;
using engine::Log;

namespace {

constexpr size_t kMaxDeviceIdLength = 128;      // longest device id accepted
constexpr size_t kMinDeviceIdLength = 8;        // shortest device id accepted
constexpr size_t kMaxEventKeyLength = 64;       // longest analytics event or attribute name
constexpr size_t kMaxAnalyticsAttributes = 32;  // most attributes of one analytics event
constexpr size_t kMaxAnalyticsString = 256;     // longest analytics string value, bytes
constexpr size_t kMaxCatalogueRecords = 10000;  // most records of one catalogue
constexpr int64_t kMaxCurrency = 1000000000;    // largest gold or silver a grant may raise to
constexpr int64_t kMaxGrantQuantity = 1000000;  // largest quantity a grant may set
constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();  // largest score accepted
constexpr int kMaxLeaderboardEntries = 100;                         // most entries of one leaderboard answer
constexpr size_t kMaxShortCodeLength = 128;                         // longest downloadable short code
constexpr const char* kReferralAlphabet = "ABCDEFGHIJKLMNPQRSTUVWXYZ";  // referral code letters
constexpr size_t kReferralCodeLength = 4;                               // letters of a referral code
constexpr const char* kLeaderboard = "LEVEL1_LEADERBOARD";              // the only leaderboard

// Referral answers ("valid").
constexpr int kReferralOk = 1;        // registered, accepted or a use claimed
constexpr int kReferralInvalid = -1;  // not registered, no such code (or already used), no use
constexpr int kReferralOwnCode = -2;  // the player entered the player's own code

// Builds {"error": {field: reason}}, for example {"error": {"VERSION": "INVALID"}}. Callers that
// use it directly, as after a failed store write, add no warning to the log; Refuse does.
Json ErrorAnswer(const std::string& field, const std::string& reason) {
    Json errors = Json::Object();
    errors.Set(field, reason);
    Json answer = Json::Object();
    answer.Set("error", std::move(errors));
    return answer;
}

// Wraps a payload as {"scriptData": {...}}. Log events and analytics answer this way;
// authentication, leaderboard and download answers are plain objects without the wrapper.
Json Answer(Json scriptData) {
    Json answer = Json::Object();
    answer.Set("scriptData", std::move(scriptData));
    return answer;
}

Json Refuse(const std::string& what, const std::string& why, const std::string& field,
            const std::string& reason) {
    Log::Warning("Backend server: refused " + what + ": " + why);
    return ErrorAnswer(field, reason);
}

// A whole number, also when written as a real without fraction.
bool ReadWhole(const Json* v, int64_t& out) {
    if (!v) return false;
    if (v->IsWhole()) return v->GetWhole(out);
    double d = 0;
    // The 9.0e15 bound stays under 2^53 (about 9.007e15), where a double still holds whole numbers
    // exactly, so the cast below neither rounds nor overflows. 5.0 gives 5, while 5.5, NaN and
    // infinities are refused.
    if (!v->IsReal() || !v->GetReal(d) || !std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return false;
    out = static_cast<int64_t>(d);
    return true;
}

bool ReadString(const Json* v, std::string& out) {
    return v && v->GetString(out);
}

// Accepts 1 to maxLength bytes of printable ASCII, space included. Bytes from 0x80 up fail whether
// or not char is signed: as negative values they are below 0x20, otherwise above 0x7e.
bool IsPrintableName(const std::string& s, size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    for (char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

bool IsDeviceId(const std::string& s) {
    if (s.size() < kMinDeviceIdLength || s.size() > kMaxDeviceIdLength) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != ':')
            return false;
    return true;
}

// The form is digits, one underscore, digits, at most 16 characters. "1_12" passes; "_1", "1_" and
// "1_2_3" do not, the last because the loop excuses only the first underscore. VersionKey builds
// this form from a numeric app version such as "1.12".
bool IsVersionKey(const std::string& s) {
    size_t bar = s.find('_');
    if (bar == std::string::npos || bar == 0 || bar + 1 == s.size() || s.size() > 16) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != bar && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool IsReferralCode(const std::string& s) {
    if (s.size() != kReferralCodeLength) return false;
    // strchr counts the terminator as part of the string, so a zero byte inside the code would be
    // found in the alphabet; hence the separate test. Lower-case letters are refused, not
    // converted.
    for (char c : s)
        if (c == '\0' || !std::strchr(kReferralAlphabet, c)) return false;
    return true;
}

// With no separator and no leading dot allowed, the name cannot be ".." or a longer path, so
// DownloadableUrl can join it to the downloads folder as a single component.
bool IsSafeFileName(const std::string& s) {
    if (s.empty() || s.size() > kMaxShortCodeLength || s[0] == '.') return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

Json ReferralAnswer(int valid) {
    Json data = Json::Object();
    data.Set("valid", valid);
    return Answer(std::move(data));
}

// Checks one grant object; empty when it is fine, else why not.
std::string GrantProblem(const Json& grant) {
    if (!grant.IsObject() || grant.Empty()) return "a grant is a non-empty object";
    for (const auto& member : grant.Members()) {
        const std::string& key = member.key;
        int64_t v = 0;
        if (key == "uuid") {
            if (!ReadWhole(&member.value, v) || v <= 0 || v > std::numeric_limits<uint32_t>::max())
                return "\"uuid\" is an item id";
        } else if (key == "qty") {
            if (!ReadWhole(&member.value, v) || v < 0 || v > kMaxGrantQuantity)
                return "\"qty\" is out of range";
            // The dependency runs one way: {"uuid": 5} passes alone, {"qty": 3} does not. Member
            // order is free, because Contains looks at the whole grant.
            if (!grant.Contains("uuid")) return "\"qty\" comes with \"uuid\"";
        } else if (key == "gold" || key == "silver") {
            if (!ReadWhole(&member.value, v) || v < 0 || v > kMaxCurrency)
                return "\"" + key + "\" is out of range";
        } else if (key != "profile") {
            return "unknown key \"" + key + "\"";
        }
    }
    return {};
}

// Checks one analytics attribute object; empty when it is fine, else why not.
std::string AttributesProblem(const Json& data) {
    if (!data.IsObject()) return "the attributes are not an object";
    if (data.Size() > kMaxAnalyticsAttributes) return "too many attributes";
    for (const auto& member : data.Members()) {
        if (!IsPrintableName(member.key, kMaxEventKeyLength))
            return "an attribute name is not printable text";
        const Json& v = member.value;
        double d = 0;
        // Null, arrays and nested objects match none of these tests and reach the refusal, so the
        // attributes of a stored event are a flat object of simple values.
        if (v.IsBool() || v.IsWhole()) continue;
        if (v.IsReal() && v.GetReal(d) && std::isfinite(d)) continue;
        if (v.IsString() && v.StringPtr()->size() <= kMaxAnalyticsString) continue;
        return "attribute \"" + member.key + "\" is not a number, a short string or a boolean";
    }
    return {};
}

}  // namespace

BackendServer::BackendServer(BackendServerOptions options, std::unique_ptr<BackendStore> store)
    : mOptions(std::move(options)), mStore(std::move(store)) {}

// The store is opened first because `options` is moved into the server afterwards. A database that
// cannot be opened gives a null pointer, never a server without a store.
std::unique_ptr<BackendServer> BackendServer::Open(BackendServerOptions options) {
    auto store = BackendStore::Open(options.databasePath);
    if (!store) return nullptr;
    return std::unique_ptr<BackendServer>(new BackendServer(std::move(options), std::move(store)));
}

// Milliseconds since the Unix epoch, taken from the nowMs callback when one is set, so a fixed
// callback gives repeatable times. The same clock stamps what goes into the store and answers
// QUERY_DATETIME.
int64_t BackendServer::Now() const {
    if (mOptions.nowMs) return mOptions.nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Each 32-bit draw yields eight hex digits, lowest four bits first. Authenticate asks for 24
// digits for a user id (three draws, 96 bits) and 40 for a session token (five draws, 160 bits).
std::string BackendServer::NewToken(size_t hexDigits) {
    std::random_device rd;
    std::string token;
    while (token.size() < hexDigits) {
        uint32_t bits = rd();
        for (int i = 0; i < 8 && token.size() < hexDigits; ++i, bits >>= 4)
            token += "0123456789abcdef"[bits & 15];
    }
    return token;
}

// Keeps major and minor and drops the rest: "2.14.3" gives "2_14" and "2" gives "2_0". The parts
// are not checked here, so "2.x" gives "2_x", which IsVersionKey refuses.
std::string BackendServer::VersionKey(const std::string& appVersion) {
    size_t first = appVersion.find('.');
    if (first == std::string::npos) return appVersion + "_0";
    size_t second = appVersion.find('.', first + 1);
    std::string minor =
        appVersion.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return appVersion.substr(0, first) + "_" + minor;
}

Json BackendServer::Handle(const std::string& kind, const Json& data, const std::string& sessionToken) {
    std::lock_guard lock(mMutex);
    return HandleLocked(kind, data, sessionToken);
}

std::string BackendServer::HandleEnvelope(const std::string& body) {
    std::lock_guard lock(mMutex);
    JsonParseResult parsed = Json::Parse(body);
    std::string kind;
    std::string token;
    const Json* data = parsed.ok ? parsed.value.Find("data") : nullptr;
    // A "data" member of the wrong type, such as a number, passes here and gets "INVALID" from
    // HandleLocked, while an absent one gets "MALFORMED".
    if (!parsed.ok || !parsed.value.IsObject() || !ReadString(parsed.value.Find("kind"), kind) || !data)
        return Refuse("a request", "it is not a request object", "request", "MALFORMED").Dump();
    // An absent or null token leaves `token` empty and the request goes on without a session; a
    // token of another type, such as a number, is refused.
    if (const Json* t = parsed.value.Find("authToken"); t && !t->IsNull() && !t->GetString(token))
        return Refuse("a request", "its session token is not text", "authentication", "NOTAUTHORIZED").Dump();
    return HandleLocked(kind, *data, token).Dump();
}

// The caller must hold mMutex. The order of the tests matters: authentication comes before the
// session lookup because it is how a client gets a token, analytics is let through with an empty
// user id, and an unknown kind is reported as such with or without a session. The kinds left after
// that need a known user, and an unknown token counts as none.
Json BackendServer::HandleLocked(const std::string& kind, const Json& data, const std::string& sessionToken) {
    if (!data.IsObject()) return Refuse(kind, "its data is not an object", "request", "INVALID");
    if (kind == "DeviceAuthenticationRequest") return Authenticate(data);
    std::string userId;
    if (!sessionToken.empty()) {
        if (auto user = mStore->UserForSession(sessionToken)) userId = *user;
    }
    if (kind == "AnalyticsRequest") return Analytics(userId, data);
    if (kind != "LogEventRequest" && kind != "LeaderboardDataRequest" && kind != "GetDownloadableUrlRequest")
        return Refuse("a request", "unknown kind", "kind", "UNKNOWN");
    if (userId.empty()) return ErrorAnswer("authentication", "NOTAUTHORIZED");
    if (kind == "LeaderboardDataRequest") return Leaderboard(data);
    if (kind == "GetDownloadableUrlRequest") return DownloadableUrl(data);
    return LogEvent(userId, data);
}

// A known device id gets its existing user id, an unknown one a new player, and `newPlayer` tells
// the client which. Either way a fresh session token is stored and returned; nothing here ends
// earlier sessions.
Json BackendServer::Authenticate(const Json& data) {
    std::string deviceId;
    if (!ReadString(data.Find("deviceId"), deviceId) || !IsDeviceId(deviceId))
        return Refuse("a device authentication", "the device id is missing or malformed", "deviceId",
                      "INVALID");
    bool newPlayer = false;
    std::string userId;
    if (auto user = mStore->UserForDevice(deviceId)) {
        userId = *user;
    } else {
        userId = NewToken(24);
        if (!mStore->AddPlayer(userId, deviceId, Now())) return ErrorAnswer("store", "FAILED");
        newPlayer = true;
    }
    std::string token = NewToken(40);
    if (!mStore->AddSession(token, userId, Now())) return ErrorAnswer("store", "FAILED");
    Log::Debug("Backend server: device authenticated as " + userId);
    Json answer = Json::Object();
    answer.Set("userId", userId);
    answer.Set("authToken", token);
    answer.Set("newPlayer", newPlayer);
    return answer;
}

Json BackendServer::LogEvent(const std::string& userId, const Json& data) {
    std::string key;
    if (!ReadString(data.Find("eventKey"), key))
        return Refuse("a log event", "no event key", "eventKey", "REQUIRED");
    if (key == "STORE_PLAYER") return StorePlayer(userId, data);
    if (key == "PLAYER_DATA_QUERY") {
        Json out = Json::Object();
        // A player with no stored profile gets an empty scriptData, not an error.
        if (auto profile = mStore->GetProfile(userId)) {
            out.Set("playerData", profile->data);
            out.Set("version", profile->version);
        }
        return Answer(std::move(out));
    }
    if (key == "AIRCRAFT_VERSION_QUERY") return CatalogueQuery(KIND_AIRCRAFT, "aircraftData", data);
    if (key == "MISSIONS_VERSION_QUERY") return CatalogueQuery(KIND_MISSIONS, "missionData", data);
    if (key == "PURCHASABLE_VERSION_QUERY") return CatalogueQuery(KIND_PURCHASABLES, "purchData", data);
    if (key == "CUSTOMER_SERVICE") {
        // The "deviceId" attribute is not read: the grants are the session's player's.
        Json out = Json::Object();
        // Delivery and acknowledgement are separate events: this one fetches the grants,
        // CUSTOMER_SERVICE_ACK acknowledges them. An entry that does not parse is left out of the
        // list, and with no grants the "customerService" member is absent altogether.
        std::vector<StoredGrant> grants = mStore->DeliverGrants(userId);
        if (!grants.empty()) {
            Json list = Json::Array();
            for (const StoredGrant& g : grants) {
                JsonParseResult parsed = Json::Parse(g.entry);
                if (parsed.ok) list.PushBack(std::move(parsed.value));
            }
            out.Set("customerService", std::move(list));
        }
        return Answer(std::move(out));
    }
    if (key == "CUSTOMER_SERVICE_ACK") {
        mStore->AcknowledgeGrants(userId);
        return Answer(Json::Object());
    }
    if (key == "REQUEST_REFERRAL_CODE" || key == "CHECK_REFERRAL_CODE") {
        std::string code;
        // A malformed code gets the usual referral answer with -1 instead of an error object, so
        // the client reads "valid" in either case.
        if (!ReadString(data.Find("code"), code) || !IsReferralCode(code)) {
            Log::Warning("Backend server: refused " + key + ": the code is not four code letters");
            return ReferralAnswer(kReferralInvalid);
        }
        return key == "REQUEST_REFERRAL_CODE" ? RequestReferral(userId, code) : CheckReferral(userId, code);
    }
    if (key == "CHECK_REFERRAL_USED")
        return ReferralAnswer(mStore->ClaimReferralUse(userId) ? kReferralOk : kReferralInvalid);
    if (key == "QUERY_DATETIME") {
        Json out = Json::Object();
        out.Set("dateTime", Now());
        return Answer(std::move(out));
    }
    if (key == "LEVEL1_SCORE") {
        int64_t score = 0;
        if (!ReadWhole(data.Find("SCORE"), score) || score < 0 || score > kMaxScore)
            return Refuse(key, "the score is not a whole number in range", "SCORE", "INVALID");
        if (!mStore->PutScore(userId, score, Now())) return ErrorAnswer("store", "FAILED");
        return Answer(Json::Object());
    }
    // Answered as a success with nothing stored, so the client does not get the unknown-key error.
    if (key == "AWARD_ACH1") return Answer(Json::Object());
    return Refuse("a log event", "unknown event key \"" + key.substr(0, kMaxEventKeyLength) + "\"",
                  "eventKey", "UNKNOWN");
}

Json BackendServer::StorePlayer(const std::string& userId, const Json& data) {
    int64_t version = 0;
    if (!ReadWhole(data.Find("VERSION"), version) || version < 0 ||
        version > std::numeric_limits<int32_t>::max())
        return Refuse("STORE_PLAYER", "the version is not a whole number from 0", "VERSION", "INVALID");
    const Json* text = data.Find("PLAYER_DATA");
    if (!text || !text->IsString())
        return Refuse("STORE_PLAYER", "no profile text", "PLAYER_DATA", "REQUIRED");
    const std::string& profile = *text->StringPtr();
    // The size is tested before the parse, so an over-long text is never parsed. The limit counts
    // bytes, not characters.
    if (profile.size() > mOptions.maxProfileBytes)
        return Refuse("STORE_PLAYER", "the profile text is too long", "PLAYER_DATA", "TOO_LONG");
    JsonParseResult parsed = Json::Parse(profile);
    if (!parsed.ok || !parsed.value.IsObject())
        return Refuse("STORE_PLAYER", "the profile text is not a JSON object", "PLAYER_DATA", "INVALID");
    // The text is stored as received; the parse above only checks it, so member order and number
    // formatting remain the client's.
    if (!mStore->PutProfile(userId, profile, version, Now())) return ErrorAnswer("store", "FAILED");
    return Answer(Json::Object());
}

Json BackendServer::CatalogueQuery(const std::string& kind, const char* answerKey, const Json& data) {
    std::string versionKey;
    if (!ReadString(data.Find("version"), versionKey) || !IsVersionKey(versionKey))
        return Refuse("a catalogue query", "the version is not a version key", "version", "INVALID");
    Json out = Json::Object();
    // A version without a catalogue gives an empty scriptData, as does stored text that fails to
    // parse: the client sees the answerKey member missing, not an error.
    if (auto text = mStore->GetCatalogue(kind, versionKey)) {
        JsonParseResult parsed = Json::Parse(*text);
        if (parsed.ok) out.Set(answerKey, std::move(parsed.value));
    }
    return Answer(std::move(out));
}

// Asking again for a code the player already owns answers 1, so a client may repeat the request. A
// code with another owner, or a failed AddCode, answers -1.
Json BackendServer::RequestReferral(const std::string& userId, const std::string& code) {
    std::optional<std::string> owner = mStore->CodeOwner(code);
    if (owner) return ReferralAnswer(*owner == userId ? kReferralOk : kReferralInvalid);
    return ReferralAnswer(mStore->AddCode(code, userId) ? kReferralOk : kReferralInvalid);
}

Json BackendServer::CheckReferral(const std::string& userId, const std::string& code) {
    std::optional<std::string> owner = mStore->CodeOwner(code);
    if (!owner) return ReferralAnswer(kReferralInvalid);
    // Ownership is tested before earlier use, so the player's own code answers -2 even after a
    // referral was accepted; with the two tests swapped that case would answer -1.
    if (*owner == userId) return ReferralAnswer(kReferralOwnCode);
    // One accepted referral per player: a second code, or the same one again, pays nothing.
    if (mStore->HasUsedReferral(userId)) return ReferralAnswer(kReferralInvalid);
    return ReferralAnswer(mStore->AddReferralUse(userId, code, Now()) ? kReferralOk : kReferralInvalid);
}

Json BackendServer::Analytics(const std::string& userId, const Json& data) {
    std::string key;
    if (!ReadString(data.Find("key"), key) || !IsPrintableName(key, kMaxEventKeyLength))
        return Refuse("an analytics event", "the event name is missing or not short printable text", "key",
                      "INVALID");
    // An empty user id marks an event sent without a known session. The event's data starts empty
    // and stays so when the attributes are absent or null.
    StoredEvent event{userId, key, {}, Now()};
    if (const Json* attributes = data.Find("data"); attributes && !attributes->IsNull()) {
        std::string problem = AttributesProblem(*attributes);
        if (!problem.empty()) return Refuse("an analytics event", problem, "data", "INVALID");
        event.data = attributes->Dump();
    }
    if (!mStore->AddEvent(event)) return ErrorAnswer("store", "FAILED");
    return Answer(Json::Object());
}

Json BackendServer::Leaderboard(const Json& data) {
    std::string board;
    if (!ReadString(data.Find("leaderboardShortCode"), board) || board != kLeaderboard)
        return Refuse("a leaderboard read", "unknown leaderboard", "leaderboardShortCode", "UNKNOWN");
    int64_t count = 10;
    // Without an entryCount the answer holds up to 10 entries. An unreadable count becomes 0,
    // which the range test below refuses, so both kinds of bad count share one answer.
    if (const Json* n = data.Find("entryCount"); n && !ReadWhole(n, count)) count = 0;
    if (count < 1 || count > kMaxLeaderboardEntries)
        return Refuse("a leaderboard read", "the entry count is out of range", "entryCount", "INVALID");
    Json entries = Json::Array();
    int rank = 1;
    // Ranks count up from 1 in the order TopScores returns the rows, so two players with equal
    // scores still get different ranks, such as 1 and 2.
    for (const BackendStore::ScoreRow& row : mStore->TopScores(static_cast<int>(count))) {
        Json entry = Json::Object();
        entry.Set("rank", rank++);
        entry.Set("userId", row.userId);
        entry.Set("SCORE", row.score);
        entries.PushBack(std::move(entry));
    }
    Json answer = Json::Object();
    answer.Set("leaderboardShortCode", board);
    answer.Set("data", std::move(entries));
    return answer;
}

Json BackendServer::DownloadableUrl(const Json& data) {
    std::string shortCode;
    if (!ReadString(data.Find("shortCode"), shortCode) || !IsSafeFileName(shortCode))
        return Refuse("a downloadable", "the short code is not a plain file name", "shortCode", "INVALID");
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = fs::path(mOptions.downloadsDir) / shortCode;
    // Without the test for an empty downloadsDir the path would be the bare short code, looked up
    // in the working directory. The error_code overload reports a failed lookup as false instead
    // of throwing, and a folder is not a regular file, so both end in NOT_FOUND.
    if (mOptions.downloadsDir.empty() || !fs::is_regular_file(file, ec))
        return ErrorAnswer("shortCode", "NOT_FOUND");
    Json answer = Json::Object();
    answer.Set("shortCode", shortCode);
    answer.Set("url", mOptions.downloadsBaseUrl.empty() ? "file://" + fs::absolute(file, ec).string()
                                                        : mOptions.downloadsBaseUrl + "/" + shortCode);
    return answer;
}

bool BackendServer::PutCatalogue(const std::string& kind, const std::string& versionKey,
                                 const Json& catalogue) {
    std::lock_guard lock(mMutex);
    return PutCatalogueLocked(kind, versionKey, catalogue);
}

// The caller must hold mMutex. The whole catalogue is dumped only after the kind, version key,
// record count and record types have passed, and the byte limit applies to that dumped text, not
// to the source file. One record that is not an object refuses the whole catalogue.
bool BackendServer::PutCatalogueLocked(const std::string& kind, const std::string& versionKey,
                                       const Json& catalogue) {
    auto refuse = [](const std::string& why) {
        Log::Warning("Backend server: refused a catalogue: " + why);
        return false;
    };
    if (kind != KIND_AIRCRAFT && kind != KIND_MISSIONS && kind != KIND_PURCHASABLES)
        return refuse("unknown kind");
    if (!IsVersionKey(versionKey)) return refuse("the version is not a version key");
    if (!catalogue.IsArray() || catalogue.Size() > kMaxCatalogueRecords)
        return refuse("a catalogue is an array of at most " + std::to_string(kMaxCatalogueRecords) +
                      " records");
    for (const Json& record : catalogue.Elements())
        if (!record.IsObject()) return refuse("a catalogue record is not an object");
    std::string text = catalogue.Dump();
    if (text.size() > mOptions.maxCatalogueBytes) return refuse("the catalogue text is too long");
    return mStore->PutCatalogue(kind, versionKey, text);
}

// Returns how many of the three catalogues were stored, 0 to 3. A missing, unparsable or refused
// file is logged and skipped, and the others are still tried. The lock is held throughout, hence
// PutCatalogueLocked: PutCatalogue would lock mMutex a second time.
int BackendServer::SeedCatalogues(const std::string& folder, const std::string& versionKey) {
    static const std::pair<const char*, const char*> kFiles[] = {{KIND_AIRCRAFT, "Aircraft.json"},
                                                                 {KIND_MISSIONS, "Missions.json"},
                                                                 {KIND_PURCHASABLES, "Purchasable.json"}};
    std::lock_guard lock(mMutex);
    int stored = 0;
    for (auto [kind, name] : kFiles) {
        std::filesystem::path file = std::filesystem::path(folder) / name;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning("Backend server: no catalogue " + file.string());
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        JsonParseResult parsed = Json::Parse(text.str());
        if (!parsed.ok) {
            Log::Error("Backend server: catalogue " + file.string() + " is not JSON: " + parsed.error);
            continue;
        }
        if (PutCatalogueLocked(kind, versionKey, parsed.value)) ++stored;
    }
    return stored;
}

// The grant's form is checked first and the player is looked up only if it passed, so the log
// names the first problem found. The stored text is what CUSTOMER_SERVICE later parses and sends.
bool BackendServer::AddGrant(const std::string& userId, const Json& grant) {
    std::lock_guard lock(mMutex);
    std::string problem = GrantProblem(grant);
    if (problem.empty() && !mStore->PlayerExists(userId)) problem = "no such player";
    if (!problem.empty()) {
        Log::Warning("Backend server: refused a grant: " + problem);
        return false;
    }
    return mStore->AddGrant(userId, grant.Dump());
}

// A lookup only: unlike Authenticate it creates no player, and an unknown device gives an empty
// string.
std::string BackendServer::UserForDevice(const std::string& deviceId) {
    std::lock_guard lock(mMutex);
    return mStore->UserForDevice(deviceId).value_or("");
}

std::vector<StoredEvent> BackendServer::AnalyticsEvents() {
    std::lock_guard lock(mMutex);
    return mStore->Events();
}

int BackendServer::PendingGrants(const std::string& userId) {
    std::lock_guard lock(mMutex);
    return mStore->CountUnacknowledgedGrants(userId);
}

}  // namespace server

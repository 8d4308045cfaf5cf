// The backend client's wire protocol: each request with its kind, event key and attributes, and
// each answer with the outcome codes it gives, through a scripted transport.
#include <functional>
#include <string>
#include <vector>

#include "tests/game/services/ServicesTestSupport.hpp"

using engine::BackendResponse;
using engine::Json;
using R = GameServices;

namespace {

// The request's data without its event key, as compact text.
std::string Attributes(const engine::BackendRequest& request) {
    // Members are copied one by one in their existing order, because callers compare the result as
    // text. A request that holds nothing but its event key gives "{}".
    Json rest = Json::Object();
    for (auto member : request.data.Members())
        if (member.key != "eventKey") rest.Set(member.key, member.value);
    return rest.Dump();
}

// One row of the table below: a call, the request it must send, the answer to give and the
// outcomes that must follow.
struct ProtocolCase {
    const char* name;
    // Takes the services object, so a row can also prepare state before its request, as the row
    // that sets profileVersion does.
    std::function<void(GameServices&)> call;
    const char* key;         // event key, or request kind for requests without one
    const char* attributes;  // the request's other data, compact JSON
    BackendResponse answer;
    // Compared as a whole, so order and number count too. An empty list means that the answer must
    // give no outcome, as for the acknowledged grants.
    std::vector<GameServices::RESPONSE> codes;                         // what the subscriber sees
    // Checked against each outcome seen, so it has no effect in a row without codes. False does
    // not mean that the record stays as it was: the pending grants arrive with false and still
    // fill customerServiceJson.
    bool withData;                                                     // the outcome carries the record
    // May be empty, in which case the record is not looked at.
    std::function<void(const GameServices::GameServicesData&)> check;  // the record afterwards
};

}  // namespace

// Adds nothing to its base and does not create the services, because the tests differ in whether
// the transport is available at start, and that has to be settled before MakeServices.
class GameServicesProtocolTest : public ServicesTest {};

TEST_F(GameServicesProtocolTest, EveryRequestAndAnswerGivesItsOutcome) {
    // The three catalogues are dumped before the table is built because the checks in its rows
    // capture these strings by reference; they have to live as long as the table. The comparison
    // is textual, so the record must hold the same compact form that Dump gives.
    const std::string purchasables = ShippedCatalogue("Databases/Purchasable").Dump();
    const std::string aircraft = ShippedCatalogue("Databases/Aircraft").Dump();
    const std::string missions = ShippedCatalogue("Databases/Missions").Dump();
    // The rows run in order on one services object, so what one row stores in mGsData is still
    // there for the next. A row that depends on an earlier value should set it itself.
    const std::vector<ProtocolCase> cases = {
        {"push stored",
         [](GameServices& g) { g.PushSaveDataAsync(R"({"a":1})", 7); },
         "STORE_PLAYER",
         R"({"VERSION":7,"PLAYER_DATA":"{\"a\":1}"})",
         ScriptAnswer(Json()),
         {R::STORE_PLAYER_SUCCESS},
         false,
         {}},
        {"push failed",
         [](GameServices& g) { g.PushSaveDataAsync("{}", 0); },
         "STORE_PLAYER",
         R"({"VERSION":0,"PLAYER_DATA":"{}"})",
         ErrorAnswer(),
         {R::STORE_PLAYER_FAILED},
         false,
         {}},
        {"profile with version",
         [](GameServices& g) { g.PullPlayerDataAsync(); },
         "PLAYER_DATA_QUERY",
         "{}",
         ScriptAnswerText(R"({"playerData":"{\"mVersion\":12}","version":12})"),
         {R::PLAYER_QUERY_SUCCESS},
         true,
         [](const GameServices::GameServicesData& d) {
             // The answer carries the profile as an escaped string; the record keeps the text
             // inside it, with the escapes gone.
             EXPECT_EQ(d.profileJson, R"({"mVersion":12})");
             EXPECT_EQ(d.profileVersion, 12);
         }},
        {"profile without version keeps the last one",
         [](GameServices& g) {
             // The row before leaves 12 here. A different value is set first, so the check shows
             // that an answer without "version" leaves this field alone, neither resetting it to 0
             // nor taking a number from elsewhere.
             g.mGsData.profileVersion = 5;
             g.PullPlayerDataAsync();
         },
         "PLAYER_DATA_QUERY",
         "{}",
         ScriptAnswerText(R"({"playerData":"{}"})"),
         {R::PLAYER_QUERY_SUCCESS},
         true,
         [](const GameServices::GameServicesData& d) { EXPECT_EQ(d.profileVersion, 5); }},
        {"profile key missing",
         [](GameServices& g) { g.PullPlayerDataAsync(); },
         "PLAYER_DATA_QUERY",
         "{}",
         ScriptAnswerText(R"({"version":3})"),
         {R::PLAYER_QUERY_FAILED},
         false,
         {}},
        {"profile null",
         [](GameServices& g) { g.PullPlayerDataAsync(); },
         "PLAYER_DATA_QUERY",
         "{}",
         ScriptAnswerText(R"({"playerData":null})"),
         {R::PLAYER_QUERY_FAILED},
         false,
         {}},
        {"profile error",
         [](GameServices& g) { g.PullPlayerDataAsync(); },
         "PLAYER_DATA_QUERY",
         "{}",
         ErrorAnswer(),
         {R::PLAYER_QUERY_FAILED},
         false,
         {}},
        {"no script data at all",
         [](GameServices& g) { g.PullPlayerDataAsync(); },
         "PLAYER_DATA_QUERY",
         "{}",
         ScriptAnswer(Json()),
         {R::PLAYER_QUERY_FAILED},
         false,
         {}},
        {"purchasables",
         [](GameServices& g) { g.PullPurchDataAsync(); },
         "PURCHASABLE_VERSION_QUERY",
         R"({"version":"2_15"})",
         ShippedCatalogueAnswer("purchData", "Databases/Purchasable"),
         {R::PURCHDB_QUERY_SUCCESS},
         true,
         [&](const GameServices::GameServicesData& d) { EXPECT_EQ(d.purchaseDbJson, purchasables); }},
        {"purchasables missing",
         [](GameServices& g) { g.PullPurchDataAsync(); },
         "PURCHASABLE_VERSION_QUERY",
         R"({"version":"2_15"})",
         ScriptAnswerText("{}"),
         {R::PURCHDB_QUERY_FAILED},
         false,
         {}},
        {"purchasables error",
         [](GameServices& g) { g.PullPurchDataAsync(); },
         "PURCHASABLE_VERSION_QUERY",
         R"({"version":"2_15"})",
         ErrorAnswer(),
         {R::PURCHDB_QUERY_FAILED},
         false,
         {}},
        {"aircraft",
         [](GameServices& g) { g.PullAircraftDataAsync(); },
         "AIRCRAFT_VERSION_QUERY",
         R"({"version":"2_15"})",
         ShippedCatalogueAnswer("aircraftData", "Databases/Aircraft"),
         {R::AIRCRAFTDB_QUERY_SUCCESS},
         true,
         [&](const GameServices::GameServicesData& d) { EXPECT_EQ(d.aircraftDbJson, aircraft); }},
        {"aircraft null",
         [](GameServices& g) { g.PullAircraftDataAsync(); },
         "AIRCRAFT_VERSION_QUERY",
         R"({"version":"2_15"})",
         ScriptAnswerText(R"({"aircraftData":null})"),
         {R::AIRCRAFTDB_QUERY_FAILED},
         false,
         {}},
        {"missions",
         [](GameServices& g) { g.PullMissionDataAsync(); },
         "MISSIONS_VERSION_QUERY",
         R"({"version":"2_15"})",
         ShippedCatalogueAnswer("missionData", "Databases/Missions"),
         {R::MISSIONDB_QUERY_SUCCESS},
         true,
         [&](const GameServices::GameServicesData& d) { EXPECT_EQ(d.missionDbJson, missions); }},
        {"missions error",
         [](GameServices& g) { g.PullMissionDataAsync(); },
         "MISSIONS_VERSION_QUERY",
         R"({"version":"2_15"})",
         ErrorAnswer(),
         {R::MISSIONDB_QUERY_FAILED},
         false,
         {}},
        {"grants pending",
         [](GameServices& g) { g.ServiceRequestCheck(); },
         "CUSTOMER_SERVICE",
         R"({"deviceId":""})",
         ScriptAnswerText(R"({"customerService":[{"gold":500}]})"),
         {R::CUSTOMER_SERVICE_AVAIL},
         false,
         [](const GameServices::GameServicesData& d) {
             // Only the value under "customerService" is kept, as compact JSON text; the object
             // around it is dropped.
             EXPECT_EQ(d.customerServiceJson, R"([{"gold":500}])");
         }},
        {"no grants (null)",
         [](GameServices& g) { g.ServiceRequestCheck(); },
         "CUSTOMER_SERVICE",
         R"({"deviceId":""})",
         ScriptAnswerText(R"({"customerService":null})"),
         {R::CUSTOMER_SERVICE_NULL},
         false,
         {}},
        {"no grants (absent)",
         [](GameServices& g) { g.ServiceRequestCheck(); },
         "CUSTOMER_SERVICE",
         R"({"deviceId":""})",
         ScriptAnswerText("{}"),
         {R::CUSTOMER_SERVICE_NULL},
         false,
         {}},
        {"grants error",
         [](GameServices& g) { g.ServiceRequestCheck(); },
         "CUSTOMER_SERVICE",
         R"({"deviceId":""})",
         ErrorAnswer(),
         {R::ACHIEVEMENT_FAILED},
         false,
         {}},
        {"grants acknowledged",
         [](GameServices& g) { g.ServiceRequestAck(); },
         "CUSTOMER_SERVICE_ACK",
         R"({"deviceId":""})",
         ScriptAnswer(Json()),
         {},
         false,
         {}},
        {"server time",
         [](GameServices& g) { g.GetTimeAsync(); },
         "QUERY_DATETIME",
         "{}",
         ScriptAnswerText(R"({"dateTime":1767000000})"),
         {R::TIME_QUERY_SUCCESS},
         true,
         [](const GameServices::GameServicesData& d) { EXPECT_EQ(d.serverDateTime, 1767000000); }},
        {"server time missing",
         [](GameServices& g) { g.GetTimeAsync(); },
         "QUERY_DATETIME",
         "{}",
         ScriptAnswerText("{}"),
         {R::TIME_QUERY_FAILED},
         false,
         {}},
        {"score",
         [](GameServices& g) { g.SubmitNewScore(42); },
         "LEVEL1_SCORE",
         R"({"SCORE":42})",
         ScriptAnswer(Json()),
         {R::NEW_SCORE_SUCCESS},
         false,
         {}},
        {"score failed",
         [](GameServices& g) { g.SubmitNewScore(1); },
         "LEVEL1_SCORE",
         R"({"SCORE":1})",
         ErrorAnswer(),
         {R::NEW_SCORE_FAILED},
         false,
         {}},
        {"achievement",
         [](GameServices& g) { g.AchievementA(); },
         "AWARD_ACH1",
         "{}",
         ScriptAnswer(Json()),
         {R::ACHIEVEMENT_SUCCESS},
         false,
         {}},
        {"achievement failed",
         [](GameServices& g) { g.AchievementA(); },
         "AWARD_ACH1",
         "{}",
         ErrorAnswer(),
         {R::ACHIEVEMENT_FAILED},
         false,
         {}},
        {"leaderboard",
         [](GameServices& g) { g.GetScores(); },
         "LeaderboardDataRequest",
         R"({"leaderboardShortCode":"LEVEL1_LEADERBOARD","entryCount":10})",
         ScriptAnswer(Json()),
         {R::GET_SCORES_SUCCESS},
         false,
         {}},
        {"leaderboard failed",
         [](GameServices& g) { g.GetScores(); },
         "LeaderboardDataRequest",
         R"({"leaderboardShortCode":"LEVEL1_LEADERBOARD","entryCount":10})",
         ErrorAnswer(),
         {R::GET_SCORES_FAILED},
         false,
         {}},
        {"registration",
         [](GameServices& g) { g.CreateAccountAsync("u", "p", "d"); },
         "RegistrationRequest",
         R"({"userName":"u","password":"p","displayName":"d"})",
         ErrorAnswer(),
         {R::REG_FAILED},
         false,
         {}},
        {"login",
         [](GameServices& g) { g.LoginAsync("u", "p"); },
         "AuthenticationRequest",
         R"({"userName":"u","password":"p"})",
         ScriptAnswer(Json()),
         {R::LOGIN_SUCCESS},
         false,
         {}},
        {"registration stored",
         [](GameServices& g) { g.CreateAccountAsync("u", "p", "d"); },
         "RegistrationRequest",
         R"({"userName":"u","password":"p","displayName":"d"})",
         ScriptAnswer(Json()),
         {R::REG_SUCCESS},
         false,
         {}},
        {"login failed",
         [](GameServices& g) { g.LoginAsync("u", "p"); },
         "AuthenticationRequest",
         R"({"userName":"u","password":"p"})",
         ErrorAnswer(),
         {R::LOGIN_FAILED},
         false,
         {}},
        {"server time failed",
         [](GameServices& g) { g.GetTimeAsync(); },
         "QUERY_DATETIME",
         "{}",
         ErrorAnswer(),
         {R::TIME_QUERY_FAILED},
         false,
         {}},
        {"authentication failed",
         [](GameServices& g) { g.DeviceAuthAsync(); },
         "DeviceAuthenticationRequest",
         "{}",
         ErrorAnswer(),
         {R::AUTH_USER_INVALID},
         false,
         {}},
        {"authentication without a user id",
         [](GameServices& g) { g.DeviceAuthAsync(); },
         "DeviceAuthenticationRequest",
         "{}",
         ScriptAnswer(Json()),
         {R::AUTH_USER_INVALID},
         false,
         {}},
    };
    script->available = false;  // no authentication at start
    // Created once, after the transport was made unavailable. Otherwise an authentication request
    // would be waiting beside the first row's own request.
    MakeServices();
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied for each row, because the checks below expect exactly one request
        // at index 0 and compare the complete list of outcomes.
        script->sent.clear();
        seen.clear();
        c.call(*services);
        // An ASSERT rather than an EXPECT, since the next lines read element 0 and would go past
        // the end of an empty vector.
        ASSERT_EQ(script->sent.size(), 1u);
        const engine::BackendRequest& sent = script->sent[0];
        EXPECT_EQ(SentKeys()[0], c.key);
        // Parsed back into a value so that the device authentication rows can swap in an empty
        // object before the text comparison. Their real attributes depend on the machine, so both
        // of those rows simply list "{}".
        Json attributes = Json::Parse(Attributes(sent)).value;
        if (sent.kind == "DeviceAuthenticationRequest")
            attributes = Json::Object();  // the SDK adds the device id
        EXPECT_EQ(attributes.Dump(), c.attributes);
        // Compares two truth values, so it holds in both directions: a LogEventRequest must have
        // an event key, and a request of another kind, such as RegistrationRequest, must not.
        EXPECT_EQ(sent.kind == "LogEventRequest", sent.data.Contains("eventKey"));
        // The waiting request is found by the same key as in the table: the event key, or the kind
        // for requests that have none.
        ASSERT_TRUE(script->AnswerPending(c.key, c.answer));
        // Has to come before the outcomes are read, since it is what passes the scripted answer on
        // to the client and its subscriber.
        Deliver();
        EXPECT_EQ(Codes(), c.codes);
        for (const SeenResponse& s : seen)
            EXPECT_EQ(s.withData, c.withData);
        // Looks at the live record after delivery, so it sees what the answer stored and also what
        // earlier rows left behind.
        if (c.check) c.check(services->mGsData);
    }
}

TEST_F(GameServicesProtocolTest, AuthenticationKeepsTheUserIdAndIsSentAfterwards) {
    MakeServices();  // available at start: authenticates
    // Unlike in the table tests, the transport is available when the services are made, so one
    // authentication request goes out without any call from the test.
    ASSERT_EQ(SentKeys(), std::vector<std::string>{"DeviceAuthenticationRequest"});
    // Opened before the answer is given, so that the log lines written while it is handled are
    // captured.
    engine::LogCapture log;
    ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", AuthAnswer("user-77")));
    Deliver();
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::AUTH_SUCCESS});
    EXPECT_TRUE(services->IsInitialized());
    EXPECT_EQ(services->mDeviceId, "user-77");
    // The expected token is built from the id given to AuthAnswer: "user-77" gives
    // "token-user-77".
    EXPECT_EQ(script->sessionToken, "token-user-77");
    // The user id reaches the log at debug level only.
    for (const engine::LogEntry& e : log.Entries()) {
        // Entries that do not mention the id are skipped, and no mention at all passes too; the
        // rule is only that an entry with the id must be at debug level.
        if (e.text.find("user-77") != std::string::npos) {
            EXPECT_EQ(e.level, engine::LogLevel::Debug) << e.text;
        }
    }

    // CheckReferralUsed takes no argument and sends the code held in this field, so it must be set
    // first. RequestReferralCode is given its code directly.
    services->mReferralUsedCode = "QWER";
    services->CheckReferralUsed();
    services->RequestReferralCode("ABCD");
    // Index 0 still holds the authentication request, because this test does not clear the list;
    // the two referral requests follow at 1 and 2. Both carry the user id from the answer as
    // "deviceId".
    EXPECT_EQ(Attributes(script->sent[1]), R"({"deviceId":"user-77","code":"QWER"})");
    EXPECT_EQ(Attributes(script->sent[2]), R"({"deviceId":"user-77","code":"ABCD"})");
}

TEST_F(GameServicesProtocolTest, AnExtendedAuthenticationTakesTheGivenDeviceId) {
    ExtendedDeviceAuthentication request;
    // The old id is set first, ahead of the model, to show how SetId replaces it: the expected
    // text has the new id after "deviceModel", so the old member is removed and the new one added
    // at the end. There must never be two "deviceId" members.
    request.mData.Set("deviceId", "old");
    request.mData.Set("deviceModel", "X");
    request.SetId("new");
    EXPECT_EQ(request.mData.Dump(), R"({"deviceModel":"X","deviceId":"new"})");
}

TEST_F(GameServicesProtocolTest, TheVersionKeyIsTheFirstTwoParts) {
    // The parts are joined by an underscore and anything after the second is dropped, so 2.15.3
    // and 2.15.4 would share the key 2_15. The catalogue requests above send their version in this
    // form.
    EXPECT_EQ(GameServices::VersionKey("2.15.3"), "2_15");
    EXPECT_EQ(GameServices::VersionKey("1.0"), "1_0");
    EXPECT_EQ(GameServices::VersionKey("3.4.5.6"), "3_4");
}

TEST_F(GameServicesProtocolTest, HostileAnswersChangeNothingAndAreLogged) {
    // A smaller row than ProtocolCase: the request itself is not checked again, and each answer
    // must give exactly one outcome code.
    struct Hostile {
        const char* name;
        std::function<void(GameServices&)> call;
        const char* key;
        const char* scriptData;
        GameServices::RESPONSE code;
    };
    // These answers come back as successful responses whose script data is readable JSON; only the
    // content is unacceptable. In the version rows the profile "{}" is fine by itself, so the
    // whole answer has to be checked before any of it is stored. 4294967296 is 2 to the power of
    // 32, the first value that no longer fits in 32 bits.
    const std::vector<Hostile> cases = {
        {"profile as a number", [](GameServices& g) { g.PullPlayerDataAsync(); }, "PLAYER_DATA_QUERY",
         R"({"playerData":5})", GameServices::PLAYER_QUERY_FAILED},
        {"profile not JSON", [](GameServices& g) { g.PullPlayerDataAsync(); }, "PLAYER_DATA_QUERY",
         R"({"playerData":"{broken"})", GameServices::PLAYER_QUERY_FAILED},
        {"negative version", [](GameServices& g) { g.PullPlayerDataAsync(); }, "PLAYER_DATA_QUERY",
         R"({"playerData":"{}","version":-4})", GameServices::PLAYER_QUERY_FAILED},
        {"version as text", [](GameServices& g) { g.PullPlayerDataAsync(); }, "PLAYER_DATA_QUERY",
         R"({"playerData":"{}","version":"9"})", GameServices::PLAYER_QUERY_FAILED},
        {"version past 32 bits", [](GameServices& g) { g.PullPlayerDataAsync(); }, "PLAYER_DATA_QUERY",
         R"({"playerData":"{}","version":4294967296})", GameServices::PLAYER_QUERY_FAILED},
        {"catalogue as object", [](GameServices& g) { g.PullAircraftDataAsync(); }, "AIRCRAFT_VERSION_QUERY",
         R"({"aircraftData":{"uuid":1}})", GameServices::AIRCRAFTDB_QUERY_FAILED},
        {"catalogue of numbers", [](GameServices& g) { g.PullMissionDataAsync(); }, "MISSIONS_VERSION_QUERY",
         R"({"missionData":[1,2]})", GameServices::MISSIONDB_QUERY_FAILED},
        {"catalogue without a record", [](GameServices& g) { g.PullAircraftDataAsync(); },
         "AIRCRAFT_VERSION_QUERY", R"({"aircraftData":[]})", GameServices::AIRCRAFTDB_QUERY_FAILED},
        {"catalogue record of the wrong kinds", [](GameServices& g) { g.PullPurchDataAsync(); },
         "PURCHASABLE_VERSION_QUERY", R"({"purchData":[{"enabled":true,"uuid":"many","cat":13}]})",
         GameServices::PURCHDB_QUERY_FAILED},
        {"grants as object", [](GameServices& g) { g.ServiceRequestCheck(); }, "CUSTOMER_SERVICE",
         R"({"customerService":{"gold":1}})", GameServices::CUSTOMER_SERVICE_NULL},
        {"grant gold as text", [](GameServices& g) { g.ServiceRequestCheck(); }, "CUSTOMER_SERVICE",
         R"({"customerService":[{"gold":"lots"}]})", GameServices::CUSTOMER_SERVICE_NULL},
        {"grant negative quantity", [](GameServices& g) { g.ServiceRequestCheck(); }, "CUSTOMER_SERVICE",
         R"({"customerService":[{"uuid":13002000,"qty":-5}]})", GameServices::CUSTOMER_SERVICE_NULL},
        {"grant uuid past 32 bits", [](GameServices& g) { g.ServiceRequestCheck(); }, "CUSTOMER_SERVICE",
         R"({"customerService":[{"uuid":99999999999,"qty":1}]})", GameServices::CUSTOMER_SERVICE_NULL},
    };
    script->available = false;
    MakeServices();
    // A marker that none of the answers contains, so any write shows. It is put into all the JSON
    // fields, with 3 as the version, and has to be set after MakeServices because the record
    // belongs to the services object.
    services->mGsData.profileJson = "kept";
    services->mGsData.profileVersion = 3;
    services->mGsData.aircraftDbJson = "kept";
    services->mGsData.missionDbJson = "kept";
    services->mGsData.purchaseDbJson = "kept";
    services->mGsData.customerServiceJson = "kept";
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // A new capture for each row, so the error counted below was logged by this row and not by
        // an earlier one.
        engine::LogCapture log;
        c.call(*services);
        ASSERT_TRUE(script->AnswerPending(c.key, ScriptAnswerText(c.scriptData)));
        Deliver();
        // Refused grants give the same code as having no grants at all, so the code alone does not
        // tell the two apart; the error in the log does.
        EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{c.code});
        // At least one, so that a refusal may log more than one line.
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
        // All fields are compared in every row, not just the one the request is about, so an
        // answer stored in the wrong place is caught as well.
        EXPECT_EQ(services->mGsData.profileJson, "kept");
        EXPECT_EQ(services->mGsData.profileVersion, 3);
        EXPECT_EQ(services->mGsData.aircraftDbJson, "kept");
        EXPECT_EQ(services->mGsData.missionDbJson, "kept");
        EXPECT_EQ(services->mGsData.purchaseDbJson, "kept");
        EXPECT_EQ(services->mGsData.customerServiceJson, "kept");
    }
    // Too many grants or records.
    std::string many = "[";
    // The bound is inclusive, which gives MAX_GRANTS + 1 entries, one more than allowed: with a
    // limit of 3 it would write four. Each entry is acceptable by itself, as the gold grant in the
    // first table shows, so only the number can be the reason for the refusal. The comma goes
    // before every entry except the first.
    for (size_t i = 0; i <= GameServices::MAX_GRANTS; ++i)
        many += std::string(i ? "," : "") + R"({"gold":1})";
    many += "]";
    // The last row of the table left the very code expected below; without this the list would
    // hold two.
    seen.clear();
    services->ServiceRequestCheck();
    ASSERT_TRUE(
        script->AnswerPending("CUSTOMER_SERVICE", ScriptAnswerText(R"({"customerService":)" + many + "}")));
    Deliver();
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::CUSTOMER_SERVICE_NULL});
}

// The backend protocol as a table: every request kind and short code, with its outcomes and
// missing or malformed attributes, answered by the server through the in-process transport. The
// rows run in order on one authenticated device, so later rows see what earlier ones stored.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.hpp"
#include "tests/server/support/ServerTestSupport.hpp"

namespace servertest {
namespace {

// One exchange with the server: what is sent and what must come back. Both JSON columns are plain
// text, parsed when the row runs, so a typing slip in them shows at run time and not when
// building.
struct Row {
    const char* name;      // what the row shows
    const char* kind;      // request kind
    const char* data;      // request data (JSON)
    bool errors;           // the answer reports errors
    const char* expected;  // keys the answer must hold exactly (JSON object; "{}": nothing checked)
};

// Order matters, because rows build on what earlier ones left. The profile is stored at version 3,
// then 4, then 0, so a lower number replaces a higher one. Eight refused pushes follow, and the
// next query must still give "{}" with version 0. ABCD is registered before it is entered as the
// player's own code, which answers -2 where an unknown code answers -1. Score 50 precedes 20, so
// the leaderboard row expects 50. A row put in between can change what later rows should expect.
const Row kRows[] = {
    {"profile query before any push has no playerData", "LogEventRequest",
     R"({"eventKey":"PLAYER_DATA_QUERY"})", false, R"({"scriptData":{}})"},
    {"profile push", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":3,"PLAYER_DATA":"{\"mGold\":5}"})", false,
     R"({"scriptData":{}})"},
    {"profile query returns text and version", "LogEventRequest", R"({"eventKey":"PLAYER_DATA_QUERY"})",
     false, R"({"scriptData":{"playerData":"{\"mGold\":5}","version":3}})"},
    {"version as a real without fraction", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":4.0,"PLAYER_DATA":"{}"})", false, "{}"},
    {"version 0 is a version", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":0,"PLAYER_DATA":"{}"})", false, "{}"},
    {"negative version", "LogEventRequest", R"({"eventKey":"STORE_PLAYER","VERSION":-1,"PLAYER_DATA":"{}"})",
     true, R"({"error":{"VERSION":"INVALID"}})"},
    {"version as text", "LogEventRequest", R"({"eventKey":"STORE_PLAYER","VERSION":"3","PLAYER_DATA":"{}"})",
     true, "{}"},
    {"version with a fraction", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":2.5,"PLAYER_DATA":"{}"})", true, "{}"},
    {"version missing", "LogEventRequest", R"({"eventKey":"STORE_PLAYER","PLAYER_DATA":"{}"})", true, "{}"},
    {"profile missing", "LogEventRequest", R"({"eventKey":"STORE_PLAYER","VERSION":1})", true,
     R"({"error":{"PLAYER_DATA":"REQUIRED"}})"},
    {"profile not text", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":1,"PLAYER_DATA":{"a":1}})", true, "{}"},
    {"profile text an array", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":1,"PLAYER_DATA":"[1]"})", true,
     R"({"error":{"PLAYER_DATA":"INVALID"}})"},
    {"profile text not JSON", "LogEventRequest",
     R"({"eventKey":"STORE_PLAYER","VERSION":1,"PLAYER_DATA":"{\"mGold\":"})", true, "{}"},
    {"refused pushes changed nothing", "LogEventRequest", R"({"eventKey":"PLAYER_DATA_QUERY"})", false,
     R"({"scriptData":{"playerData":"{}","version":0}})"},
    {"aircraft catalogue by version", "LogEventRequest",
     R"({"eventKey":"AIRCRAFT_VERSION_QUERY","version":"1_0"})", false,
     R"({"scriptData":{"aircraftData":[{"uuid":1001,"name":"Trainer"}]}})"},
    {"missions catalogue by version", "LogEventRequest",
     R"({"eventKey":"MISSIONS_VERSION_QUERY","version":"1_0"})", false,
     R"({"scriptData":{"missionData":[{"uuid":"m1"}]}})"},
    {"purchasables catalogue by version", "LogEventRequest",
     R"({"eventKey":"PURCHASABLE_VERSION_QUERY","version":"1_0"})", false,
     R"({"scriptData":{"purchData":[{"uuid":2001,"cost":5}]}})"},
    {"no catalogue for the version", "LogEventRequest",
     R"({"eventKey":"AIRCRAFT_VERSION_QUERY","version":"9_9"})", false, R"({"scriptData":{}})"},
    {"catalogue version not a version key", "LogEventRequest",
     R"({"eventKey":"MISSIONS_VERSION_QUERY","version":"1.0"})", true, R"({"error":{"version":"INVALID"}})"},
    {"catalogue version missing", "LogEventRequest", R"({"eventKey":"PURCHASABLE_VERSION_QUERY"})", true,
     "{}"},
    {"catalogue version a number", "LogEventRequest", R"({"eventKey":"AIRCRAFT_VERSION_QUERY","version":10})",
     true, "{}"},
    {"no grants pending", "LogEventRequest", R"({"eventKey":"CUSTOMER_SERVICE","deviceId":""})", false,
     R"({"scriptData":{}})"},
    {"grant acknowledgement with nothing pending", "LogEventRequest",
     R"({"eventKey":"CUSTOMER_SERVICE_ACK","deviceId":""})", false, R"({"scriptData":{}})"},
    {"code registered", "LogEventRequest",
     R"({"eventKey":"REQUEST_REFERRAL_CODE","deviceId":"","code":"ABCD"})", false,
     R"({"scriptData":{"valid":1}})"},
    {"own code registered again stands", "LogEventRequest",
     R"({"eventKey":"REQUEST_REFERRAL_CODE","code":"ABCD"})", false, R"({"scriptData":{"valid":1}})"},
    {"code with the letter O", "LogEventRequest", R"({"eventKey":"REQUEST_REFERRAL_CODE","code":"ABCO"})",
     false, R"({"scriptData":{"valid":-1}})"},
    {"code in lower case", "LogEventRequest", R"({"eventKey":"REQUEST_REFERRAL_CODE","code":"abcd"})", false,
     R"({"scriptData":{"valid":-1}})"},
    {"code missing", "LogEventRequest", R"({"eventKey":"REQUEST_REFERRAL_CODE"})", false,
     R"({"scriptData":{"valid":-1}})"},
    {"own code entered", "LogEventRequest", R"({"eventKey":"CHECK_REFERRAL_CODE","code":"ABCD"})", false,
     R"({"scriptData":{"valid":-2}})"},
    {"unknown code entered", "LogEventRequest", R"({"eventKey":"CHECK_REFERRAL_CODE","code":"ZZZZ"})", false,
     R"({"scriptData":{"valid":-1}})"},
    {"code too long", "LogEventRequest", R"({"eventKey":"CHECK_REFERRAL_CODE","code":"ABCDE"})", false,
     R"({"scriptData":{"valid":-1}})"},
    {"nobody used the code", "LogEventRequest", R"({"eventKey":"CHECK_REFERRAL_USED","code":"WXYZ"})", false,
     R"({"scriptData":{"valid":-1}})"},
    {"server time", "LogEventRequest", R"({"eventKey":"QUERY_DATETIME"})", false,
     R"({"scriptData":{"dateTime":1767000000000}})"},
    {"score", "LogEventRequest", R"({"eventKey":"LEVEL1_SCORE","SCORE":50})", false, R"({"scriptData":{}})"},
    {"lower score keeps the best", "LogEventRequest", R"({"eventKey":"LEVEL1_SCORE","SCORE":20})", false,
     "{}"},
    {"negative score", "LogEventRequest", R"({"eventKey":"LEVEL1_SCORE","SCORE":-5})", true, "{}"},
    {"score missing", "LogEventRequest", R"({"eventKey":"LEVEL1_SCORE"})", true, "{}"},
    {"achievement", "LogEventRequest", R"({"eventKey":"AWARD_ACH1"})", false, R"({"scriptData":{}})"},
    {"leaderboard", "LeaderboardDataRequest",
     R"({"leaderboardShortCode":"LEVEL1_LEADERBOARD","entryCount":10})", false,
     R"({"data":[{"rank":1,"userId":"@user","SCORE":50}]})"},
    {"unknown leaderboard", "LeaderboardDataRequest", R"({"leaderboardShortCode":"OTHER","entryCount":10})",
     true, "{}"},
    {"leaderboard count out of range", "LeaderboardDataRequest",
     R"({"leaderboardShortCode":"LEVEL1_LEADERBOARD","entryCount":100000})", true, "{}"},
    {"analytics with attributes", "AnalyticsRequest", R"({"key":"Buy Gold","data":{"Amount":0}})", false,
     R"({"scriptData":{}})"},
    {"analytics without attributes", "AnalyticsRequest", R"({"key":"First Time Startup"})", false, "{}"},
    {"analytics without a key", "AnalyticsRequest", R"({"data":{"Amount":0}})", true, "{}"},
    {"downloadable address", "GetDownloadableUrlRequest", R"({"shortCode":"hangar_android"})", false,
     R"({"shortCode":"hangar_android"})"},
    {"downloadable not there", "GetDownloadableUrlRequest", R"({"shortCode":"missing_android"})", true,
     R"({"error":{"shortCode":"NOT_FOUND"}})"},
    {"downloadable outside the folder", "GetDownloadableUrlRequest", R"({"shortCode":"../secrets"})", true,
     R"({"error":{"shortCode":"INVALID"}})"},
    {"unknown short code", "LogEventRequest", R"({"eventKey":"SELL_EVERYTHING"})", true,
     R"({"error":{"eventKey":"UNKNOWN"}})"},
    {"event key missing", "LogEventRequest", R"({"VERSION":1})", true,
     R"({"error":{"eventKey":"REQUIRED"}})"},
    {"event key not text", "LogEventRequest", R"({"eventKey":7})", true, "{}"},
    {"unknown kind", "SocialLoginRequest", "{}", true, R"({"error":{"kind":"UNKNOWN"}})"},
    {"data not an object", "LogEventRequest", "[]", true, "{}"},
};

TEST(ProtocolTest, EveryRequestKindAndShortCodeAnswersAsTabled) {
    TempFolder downloads;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server is asked for it. The two refused downloadable rows have no such file:
    // one name is absent, the other climbs out of the folder.
    std::ofstream(downloads.Dir() / "hangar_android") << "bundle bytes";
    TestDevice device(MemoryServer(downloads.Path()));
    // The rows need a session and the player's id, which later stands in for "@user", so the test
    // stops here without them.
    ASSERT_FALSE(device.Auth("device-one-0001").empty());
    // Started after authentication, so the refusals counted at the end come from the table.
    engine::LogCapture log;
    // One pass per row: send, compare the error flag, compare the expected members, then check
    // that the answer has the shape of a success or of a refusal.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        BackendResponse r = device.Ask(row.kind, J(row.data));
        EXPECT_EQ(r.hasErrors, row.errors) << r.text;
        const Json answer = J(r.text);
        const Json wanted = J(row.expected);
        // Only top-level keys of the expected object are visited, so members the answer holds
        // beyond them are accepted, and a row with "{}" passes through without a check. Under a
        // visited key the whole value must match: {"scriptData":{}} demands script data with
        // nothing in it.
        for (const auto& expected : wanted.Members()) {
            const Json* got = answer.Find(expected.key);
            // The pointer is read below, so a missing key must end the test here. That also leaves
            // the remaining rows unrun.
            ASSERT_TRUE(got) << "no \"" << expected.key << "\" in " << r.text;
            std::string want = expected.value.Dump();
            // The player's id is made during the run, so the table writes "@user" and the id
            // replaces it here. In the leaderboard row "userId":"@user" becomes the id given at
            // authentication. The search restarts from the front after each replacement and ends
            // because an id does not contain the marker itself.
            for (size_t at; (at = want.find("@user")) != std::string::npos;)
                want.replace(at, 5, device.userId);
            // Compared as dumped text, so the order of members counts too: the leaderboard row
            // needs rank, userId and SCORE in that order.
            EXPECT_EQ(got->Dump(), want);
        }
        // Success and refusal exclude each other: a refusal has no script data, and a success has
        // no "error" member. This holds for rows with "{}" as well, which makes them more than a
        // check of the flag.
        if (row.errors) {
            EXPECT_TRUE(r.scriptData.IsNull()) << "an error answer carries no script data";
        } else {
            EXPECT_FALSE(answer.Contains("error"));
        }
    }
    // The table holds 23 refused rows, so the bound leaves room for removing some without touching
    // this line.
    EXPECT_GT(log.Count(engine::LogLevel::Warning), 10u) << "refusals are logged";
    EXPECT_FALSE(log.Contains(device.userId)) << "identifiers never at the levels shown";
}

// Three clients share one server, two of them with the same device id, to separate what belongs to
// the device (the player) from what belongs to the client (the session).
TEST(ProtocolTest, AuthenticationMakesOnePlayerPerDeviceAndAFreshSessionEachTime) {
    std::shared_ptr<server::BackendServer> server = MemoryServer();
    TestDevice a(server);
    TestDevice again(server);
    TestDevice b(server);
    const std::string user = a.Auth("device-aaaa-0001");
    EXPECT_EQ(user.size(), 24u);
    // Sent through Ask rather than Auth so the raw answer can be read. The id differs from the
    // first in its last digit and still counts as a new player.
    EXPECT_TRUE(J(a.Ask("DeviceAuthenticationRequest", J(R"({"deviceId":"device-aaaa-0002"})")).text)
                    .Find("newPlayer")
                    ->Dump() == "true");
    EXPECT_EQ(again.Auth("device-aaaa-0001"), user) << "the same device is the same player";
    EXPECT_NE(b.Auth("device-bbbb-0001"), user);
    // Both sessions of the first device stay valid.
    EXPECT_FALSE(a.Event("PLAYER_DATA_QUERY").hasErrors);
    // The second authentication of the device must not have ended the first session, nor the other
    // way round, so both clients ask after both have authenticated.
    EXPECT_FALSE(again.Event("PLAYER_DATA_QUERY").hasErrors);

    engine::LogCapture log;
    // In turn: no id, an empty one, one that is too short, a number instead of text, and one with
    // characters outside those an id may have.
    for (const char* bad : {R"({})", R"({"deviceId":""})", R"({"deviceId":"short"})", R"({"deviceId":42})",
                            R"({"deviceId":"x'; DROP TABLE players;--"})"}) {
        SCOPED_TRACE(bad);
        // A fresh client for each id, so no session or player id from an earlier exchange can
        // colour the answer.
        BackendResponse r = TestDevice(server).Ask("DeviceAuthenticationRequest", J(bad));
        EXPECT_TRUE(r.hasErrors);
        EXPECT_TRUE(r.userId.empty());
    }
    // Exactly one warning for each of the five ids. A second log line for the same refusal would
    // fail here just as a silent refusal would.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
    // Asked of the server object directly, without a session: the first device must still map to
    // the player it got at the start.
    EXPECT_EQ(server->UserForDevice("device-aaaa-0001"), user) << "the store survived the hostile ids";
}

// One client has no token and the other has one the server never issued. Both must get the same
// answer, so a client cannot tell a wrong token from a missing one.
TEST(ProtocolTest, WithoutAValidSessionOnlyAuthenticationAndAnalyticsAreAnswered) {
    std::shared_ptr<server::BackendServer> server = MemoryServer();
    TestDevice none(server);
    TestDevice forged(server);
    // Forty hexadecimal digits, set straight on the transport without authenticating.
    forged.Transport().SetSessionToken("0123456789abcdef0123456789abcdef01234567");
    for (TestDevice* d : {&none, &forged}) {
        // Sent without their further attributes: CHECK_REFERRAL_USED has no code here, yet the
        // answer must name only the authentication. The session is therefore judged before the
        // attributes.
        for (const char* key :
             {"PLAYER_DATA_QUERY", "CUSTOMER_SERVICE", "CHECK_REFERRAL_USED", "QUERY_DATETIME"}) {
            SCOPED_TRACE(key);
            BackendResponse r = d->Event(key);
            EXPECT_TRUE(r.hasErrors);
            EXPECT_EQ(r.errors.Dump(), R"({"authentication":"NOTAUTHORIZED"})");
        }
        EXPECT_TRUE(d->Ask("LeaderboardDataRequest", J(R"({"leaderboardShortCode":"LEVEL1_LEADERBOARD"})"))
                        .hasErrors);
    }
    // An analytics event before the first authentication is recorded without a player.
    EXPECT_FALSE(none.Ask("AnalyticsRequest", J(R"({"key":"First Time Startup"})")).hasErrors);
    // The size is asserted because the next line indexes the list. One event also means that the
    // refused requests above recorded nothing.
    ASSERT_EQ(server->AnalyticsEvents().size(), 1u);
    EXPECT_EQ(server->AnalyticsEvents()[0].userId, "");
}

// Follows analytics from the game's side of the SDK to the stored rows, which are read from the
// server object rather than through a request.
TEST(ProtocolTest, AnalyticsEventsAreRecordedWithTheirNamesAndAttributeKinds) {
    std::shared_ptr<server::BackendServer> server = MemoryServer();
    SdkOnTransport on(std::make_unique<server::InProcessTransport>(server));
    engine::BackendSdk& sdk = on.Sdk();
    // The data names no device. An empty object is refused when a plain client sends it, so the id
    // is added on the way to the server, and the player id checked on the first event depends on
    // that.
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()}, nullptr);
    sdk.Poll();  // the session comes with the answer
    // Numbers, texts and flags are passed as three separate lists. The stored object holds them in
    // that order, which is why the expected text below ends with the flag.
    sdk.SendAnalytics("Buy Upgrade", {{"Uuid", 1001}, {"Profile Silver", 250}}, {{"Plane Name", "Trainer"}},
                      {{"Used Gold", false}}, nullptr);
    // One whole number and one real in the same list, to show that the kind survives the trip.
    // 93.25 has an exact binary form, so it stays a real without rounding.
    sdk.SendAnalytics("Completed Scramble", {{"RegionId", 1}, {"TimeInMission", 93.25f}}, {}, {}, nullptr);
    int answers = 0;
    // Only this event has a callback. The count matters because the check inside the callback
    // would pass unnoticed if it were never called.
    sdk.SendAnalytics("Watch Rewarded Video", {}, {}, {}, [&](const BackendResponse& r) {
        ++answers;
        EXPECT_FALSE(r.hasErrors);
    });
    // A single poll settles all three events sent above; the count and the stored list are read
    // only after it.
    sdk.Poll();
    EXPECT_EQ(answers, 1);
    const std::vector<server::StoredEvent> events = server->AnalyticsEvents();
    // The events are indexed below, and in the order they were sent.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].eventKey, "Buy Upgrade");
    EXPECT_EQ(events[0].data,
              R"({"Uuid":1001,"Profile Silver":250,"Plane Name":"Trainer","Used Gold":false})");
    EXPECT_FALSE(events[0].userId.empty()) << "after authentication the event is the player's";
    const Json scramble = J(events[1].data);
    EXPECT_TRUE(scramble.Find("RegionId")->IsWhole());
    EXPECT_TRUE(scramble.Find("TimeInMission")->IsReal());
    EXPECT_EQ(events[2].eventKey, "Watch Rewarded Video");
    EXPECT_EQ(events[2].data, "") << "no attributes, no data object";
}

// Calls the envelope handler with text and gets text back, so no socket or transport takes part.
TEST(ProtocolTest, TheHttpEnvelopeIsReadBeforeTheRequestAndAMalformedOneIsRefused) {
    std::shared_ptr<server::BackendServer> server = MemoryServer();
    const Json auth = J(server->HandleEnvelope(
        R"({"kind":"DeviceAuthenticationRequest","data":{"deviceId":"device-http-0001"}})"));
    // The token is dereferenced below, so an answer without one must stop the test.
    ASSERT_TRUE(auth.Contains("authToken")) << auth.Dump();
    Json query = J(R"({"kind":"LogEventRequest","data":{"eventKey":"QUERY_DATETIME"}})");
    // The token goes beside "kind" and "data" in the envelope, not inside the request data.
    query.Set("authToken", *auth.Find("authToken")->StringPtr());
    // The whole answer can be compared because the server under test reports a fixed time, the
    // same figure as in the table above.
    EXPECT_EQ(J(server->HandleEnvelope(query.Dump())).Dump(), R"({"scriptData":{"dateTime":1767000000000}})");
    engine::LogCapture log;
    // Nothing at all, text that is not JSON, an array, then objects with the kind missing, the
    // data missing, the kind a number and the token a number.
    for (const char* body :
         {"", "not json", "[]", R"({"data":{}})", R"({"kind":"LogEventRequest"})", R"({"kind":7,"data":{}})",
          R"({"kind":"LogEventRequest","data":{},"authToken":12})"}) {
        SCOPED_TRACE(body);
        const Json answer = J(server->HandleEnvelope(body));
        EXPECT_TRUE(answer.Contains("error"));
        EXPECT_FALSE(answer.Contains("scriptData"));
    }
    // One warning per body, seven in all, including the empty one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7u);
}

TEST(ProtocolTest, TheDefaultInProcessBackendAnswersWithTheShippedCataloguesForThisAppVersion) {
    // The SDK starts without a transport; the install below is what makes it available.
    SdkOnTransport on(nullptr);
    engine::BackendSdk& sdk = on.Sdk();
    // ":memory:" is SQLite's name for a database that lives only as long as its connection, so
    // nothing is left on disk.
    ASSERT_TRUE(
        server::InstallInProcessBackend(":memory:", std::string(NIMBO_CONTENT_DIR) + "/resources/Databases"));
    EXPECT_TRUE(sdk.Available());
    sdk.Send({"DeviceAuthenticationRequest", Json::Object()}, nullptr);
    sdk.Poll();
    // Declared out here because the callback fills it during Poll; the checks afterwards read this
    // copy.
    BackendResponse aircraft;
    Json query = J(R"({"eventKey":"AIRCRAFT_VERSION_QUERY"})");
    // The key is derived from the running app's version, as "2.15.3" gives "2_15". The install
    // must have stored the catalogues under the same key, or the answer would have no
    // aircraftData.
    query.Set("version", server::BackendServer::VersionKey(engine::Device::AppVersion()));
    sdk.Send({"LogEventRequest", query}, [&](const BackendResponse& r) { aircraft = r; });
    sdk.Poll();
    ASSERT_FALSE(aircraft.hasErrors) << aircraft.text;
    ASSERT_TRUE(aircraft.scriptData.Contains("aircraftData"));
    EXPECT_GT(aircraft.scriptData.Find("aircraftData")->Size(), 0u);

    // A store that cannot be opened leaves no transport: every request fails, and that is logged.
    engine::LogCapture log;
    // The folder does not exist, so the store cannot be created. The working transport installed
    // above must go as well: a failed install does not leave the earlier backend in place.
    EXPECT_FALSE(server::InstallInProcessBackend("/no/such/folder/backend.sqlite", ""));
    EXPECT_TRUE(log.Contains("in-process server could not open its store", engine::LogLevel::Error));
    EXPECT_FALSE(sdk.Available());
}

}  // namespace
}  // namespace servertest

// What the server stores it validates first: hostile requests and operator inputs are refused,
// logged, and change nothing; text that looks like SQL is stored as text. The shipped catalogues
// are stored by version key.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/base/Log.hpp"
#include "tests/server/support/ServerTestSupport.hpp"

namespace servertest {
namespace {

using server::BackendServer;

// A good profile is stored first, then each bad request must fail with one warning, and at the end
// the first profile must come back unchanged.
TEST(ValidationTest, HostileRequestsAreRefusedLoggedAndChangeNothing) {
    std::shared_ptr<BackendServer> server = MemoryServer();
    TestDevice d(server);
    d.Auth("device-hostile-01");
    // The known state the query after the loop compares with: version 1 and one gold.
    d.Event("STORE_PLAYER", R"({"VERSION":1,"PLAYER_DATA":"{\"mGold\":1}"})");
    // The brackets balance, so the text is well formed and its depth is the only thing wrong with
    // it.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Holds parsed data rather than text, since several cases are too large to write out and are
    // built below.
    struct Case {
        const char* name;
        std::string kind;
        Json data;
    };
    Json huge = J(R"({"eventKey":"STORE_PLAYER","VERSION":2})");
    // 300 * 1024 is 307200 characters of padding, 307210 with the JSON around it. The text is
    // valid, so only its size can refuse it.
    huge.Set("PLAYER_DATA", "{\"pad\":\"" + std::string(300 * 1024, 'x') + "\"}");
    Json deepProfile = J(R"({"eventKey":"STORE_PLAYER","VERSION":2})");
    // Set as a string: the outer request stays shallow, and the nesting is met only when the
    // profile text itself is parsed. The surrounding object makes it 601 levels.
    deepProfile.Set("PLAYER_DATA", "{\"a\":" + deep + "}");
    Json manyAttributes = Json::Object();
    for (int i = 0; i < 40; ++i)
        manyAttributes.Set("a" + std::to_string(i), i);
    Json tooMany = J(R"({"key":"Open Crate"})");
    tooMany.Set("data", manyAttributes);
    Json longString = J(R"({"key":"Buy Plane"})");
    longString.Set("data", J(R"({})"));
    // Find gives a pointer into longString, so this changes it in place. The empty "data" object
    // must already be set, or there would be nothing to point at.
    longString.Find("data")->Set("Plane Name", std::string(1000, 'p'));
    // Each case has one fault in an otherwise acceptable request. 4294967296 is 2 to the 32nd, one
    // more than an unsigned 32-bit number holds. In "Buy\nGold" the raw string keeps the
    // backslash, and parsing the JSON turns it into a real line break.
    const Case cases[] = {
        {"profile above the size limit", "LogEventRequest", huge},
        {"profile nested past the parser's depth", "LogEventRequest", deepProfile},
        {"version beyond 32 bits", "LogEventRequest",
         J(R"({"eventKey":"STORE_PLAYER","VERSION":4294967296,"PLAYER_DATA":"{}"})")},
        {"analytics attribute an object", "AnalyticsRequest",
         J(R"({"key":"Buy Gold","data":{"Amount":{"x":1}}})")},
        {"analytics attribute an array", "AnalyticsRequest",
         J(R"({"key":"Buy Gold","data":{"Amount":[1]}})")},
        {"analytics data not an object", "AnalyticsRequest", J(R"({"key":"Buy Gold","data":7})")},
        {"analytics with too many attributes", "AnalyticsRequest", tooMany},
        {"analytics string too long", "AnalyticsRequest", longString},
        {"analytics name with a control character", "AnalyticsRequest", J(R"({"key":"Buy\nGold"})")},
        {"analytics name too long", "AnalyticsRequest", J("{\"key\":\"" + std::string(100, 'k') + "\"}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count below belongs to this request alone.
        engine::LogCapture log;
        EXPECT_TRUE(d.Ask(c.kind, c.data).hasErrors);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    EXPECT_EQ(d.Event("PLAYER_DATA_QUERY").scriptData.Dump(),
              R"({"playerData":"{\"mGold\":1}","version":1})");
    // Seven of the cases are analytics events, and none may have been recorded, not even in part.
    EXPECT_TRUE(server->AnalyticsEvents().empty());

    // Text that looks like SQL is only text.
    const std::string sneaky = R"({"name":"x'); DROP TABLE profiles; --"})";
    Json push = J(R"({"eventKey":"STORE_PLAYER","VERSION":3})");
    // Set as a value, so the quotes in the text are escaped when the request is written and must
    // come back unescaped and identical.
    push.Set("PLAYER_DATA", sneaky);
    EXPECT_FALSE(d.Ask("LogEventRequest", push).hasErrors);
    EXPECT_EQ(*d.Event("PLAYER_DATA_QUERY").scriptData.Find("playerData")->StringPtr(), sneaky);
}

TEST(ValidationTest, GrantsAndCataloguesAreCheckedBeforeTheyAreStored) {
    std::shared_ptr<BackendServer> server = MemoryServer();
    TestDevice d(server);
    d.Auth("device-operator-01");
    // The accepted shapes: an item with a quantity, an item without one, currency without an item,
    // and a profile flag.
    for (const char* grant : {R"({"uuid":1001,"qty":2})", R"({"uuid":1002})", R"({"gold":10,"silver":20})",
                              R"({"profile":true})"}) {
        SCOPED_TRACE(grant);
        EXPECT_TRUE(server->AddGrant(d.userId, J(grant)));
    }
    // In turn: not an object, empty, a quantity without an item, a negative item, an item as text,
    // negative gold, fractional silver, gold beyond 32 bits, and a good grant spoilt by a member
    // that is not known.
    for (const char* grant :
         {R"([])", R"({})", R"({"qty":2})", R"({"uuid":-4,"qty":1})", R"({"uuid":"1001"})", R"({"gold":-1})",
          R"({"silver":1.5})", R"({"gold":10000000000})", R"({"uuid":1001,"qty":1,"admin":true})"}) {
        SCOPED_TRACE(grant);
        engine::LogCapture log;
        EXPECT_FALSE(server->AddGrant(d.userId, J(grant)));
        EXPECT_TRUE(log.Contains("refused a grant", engine::LogLevel::Warning));
    }
    {
        engine::LogCapture log;
        EXPECT_FALSE(server->AddGrant("no-such-player", J(R"({"gold":1})")))
            << "a grant is for a known player";
        EXPECT_TRUE(log.Contains("no such player", engine::LogLevel::Warning));
    }
    // The four accepted grants and nothing from the ten refused ones.
    EXPECT_EQ(server->PendingGrants(d.userId), 4);

    struct Catalogue {
        const char* kind;
        const char* version;
        const char* text;
    };
    // The first two are wrong in content (an object instead of a list, a list of numbers instead
    // of objects), the others in the version key or the kind. A good "[]" accompanies those, so
    // the content cannot be the reason.
    for (const Catalogue& c : {Catalogue{"aircraft", "1_0", "{}"}, Catalogue{"aircraft", "1_0", "[1,2]"},
                               Catalogue{"aircraft", "1.0", "[]"}, Catalogue{"aircraft", "_0", "[]"},
                               Catalogue{"weapons", "1_0", "[]"}, Catalogue{"missions", "1_0'--", "[]"}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.version + " " + c.text);
        engine::LogCapture log;
        EXPECT_FALSE(server->PutCatalogue(c.kind, c.version, J(c.text)));
        EXPECT_TRUE(log.Contains("refused a catalogue", engine::LogLevel::Warning));
    }
    // The first two refused catalogues named this very kind and version, so a store made before
    // the check would show here.
    EXPECT_EQ(d.Event("AIRCRAFT_VERSION_QUERY", R"({"version":"1_0"})").scriptData.Dump(),
              R"({"aircraftData":[{"uuid":1001,"name":"Trainer"}]})")
        << "the refused catalogues left the stored one";
}

TEST(ValidationTest, ShippedCataloguesAreStoredUnderTheVersionKey) {
    // The first two parts joined by an underscore; what follows the second part is dropped,
    // however many parts there are.
    EXPECT_EQ(BackendServer::VersionKey("2.15.3"), "2_15");
    EXPECT_EQ(BackendServer::VersionKey("1.0"), "1_0");
    EXPECT_EQ(BackendServer::VersionKey("3.4.5.6"), "3_4");

    TempFolder folder;
    std::ofstream(folder.Dir() / "Aircraft.json") << R"([{"uuid":1001}])";
    // The list ends after a comma and is never closed, so it cannot be parsed.
    std::ofstream(folder.Dir() / "Missions.json") << R"([{"uuid":"m1"},)";
    std::shared_ptr<BackendServer> server = BackendServer::Open({});
    engine::LogCapture log;
    // The result counts the catalogues stored. Of the three expected files one is good, one is
    // broken and one is absent, and neither problem keeps the good one out.
    EXPECT_EQ(server->SeedCatalogues(folder.Path(), "2_15"), 1);
    EXPECT_TRUE(log.Contains("Missions.json is not JSON", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("no catalogue", engine::LogLevel::Warning)) << "Purchasable.json is missing";
    TestDevice d(server);
    d.Auth("device-seeded-01");
    EXPECT_EQ(d.Event("AIRCRAFT_VERSION_QUERY", R"({"version":"2_15"})").scriptData.Dump(),
              R"({"aircraftData":[{"uuid":1001}]})");

    // The catalogues the game ships, each answered as it is written.
    const fs::path shipped = fs::path(NIMBO_CONTENT_DIR) / "resources" / "Databases";
    // The same server now also takes the shipped files under a second key, beside the one seeded
    // above.
    EXPECT_EQ(server->SeedCatalogues(shipped.string(), "1_0"), 3);
    // Ties each short code to the member its answer uses and to the file it was seeded from.
    for (auto [eventKey, answerKey, file] :
         {std::tuple{"AIRCRAFT_VERSION_QUERY", "aircraftData", "Aircraft.json"},
          std::tuple{"MISSIONS_VERSION_QUERY", "missionData", "Missions.json"},
          std::tuple{"PURCHASABLE_VERSION_QUERY", "purchData", "Purchasable.json"}}) {
        SCOPED_TRACE(file);
        std::ifstream in(shipped / file);
        // The parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Json answer = d.Event(eventKey, R"({"version":"1_0"})").scriptData;
        ASSERT_TRUE(answer.Contains(answerKey));
        // An empty file list would equal an empty answer below, so content is required first.
        EXPECT_GT(answer.Find(answerKey)->Size(), 0u);
        // Compares parsed values, so the spacing and line breaks of the shipped file do not
        // matter.
        EXPECT_EQ(*answer.Find(answerKey), J(text));
    }
}

}  // namespace
}  // namespace servertest

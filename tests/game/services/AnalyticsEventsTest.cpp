// The analytics events as the backend's reports receive them: the event name, and the attributes
// in their order with their kinds (whole numbers, reals, texts, booleans).
#include <functional>
#include <string>
#include <vector>

#include "tests/game/services/ServicesTestSupport.hpp"

using engine::Json;

class AnalyticsEventsTest : public ServicesTest {};

// Runs each Store call through one services object and compares the request it sends. The
// attributes are compared as compact text, which pins names, order and number kinds in one check:
// a whole time such as 30.0 has to keep its decimal.
TEST_F(AnalyticsEventsTest, EveryEventCarriesItsNameAndAttributesInOrderWithTheirKinds) {
    struct Case {
        std::function<void(GameServices&)> send;
        const char* name;
        // Null means the request must have no data member at all, which is different from an empty
        // object.
        const char* data;  // compact JSON of the attributes; null for an event without any
    };
    // Several whole arguments are reported as booleans, and not by a nonzero test: the failed
    // mission's 1, 0, 3, 2, 0 come out as true, false, true, false, false, and the upgrade's 2
    // gives a false Used Gold. Argument order is not always attribute order either: StoreOpenCrate
    // takes the uuid last and reports it second. A zero amount is still sent, as the Buy Gold row
    // shows.
    const std::vector<Case> cases = {
        {[](GameServices& g) { g.StoreFirstTimeStartup(); }, "First Time Startup", nullptr},
        {[](GameServices& g) { g.StoreBeginGame(); }, "Begin Game", nullptr},
        {[](GameServices& g) { g.StoreBuyDrops(3, 100, 20, 7); }, "Add Drops",
         R"({"Amount":3,"Silver":100,"Gold":20,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreOpenCrate(2, 100, 20, 7, 13002000); }, "Open Crate",
         R"({"Spot":2,"Uuid":13002000,"Silver":100,"Gold":20,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreBuyGold(0); }, "Buy Gold", R"({"Amount":0})"},
        {[](GameServices& g) { g.StoreBuyPlane(13001000, "Texan", 5, 6, 7); }, "Buy Plane",
         R"({"Uuid":13001000,"Plane Name":"Texan","Silver":5,"Gold":6,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreBuyUpgrade(13001000, "Texan", "Guns", 2, 5, 6, 7); }, "Buy Upgrade",
         R"({"Uuid":13001000,"Plane Name":"Texan","Upgrade Name":"Guns","Used Gold":false,"Profile Silver":5,"Profile Gold":6,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreWatchRewardedVideo(); }, "Watch Rewarded Video", nullptr},
        {[](GameServices& g) { g.StoreWatchAd(50, 1, 10, 500, 60, 7); }, "Watch Scramble Bonus",
         R"({"Silver Award":50,"Drop Award":1,"Pct Award":10,"Profile Silver":500,"Profile Gold":60,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreBuyScrambleBonus(2, 5, 6, 7); }, "Buy Scramble Reward",
         R"({"Scramble Qty":2,"Silver":5,"Gold":6,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreBuyMission("m-11", "Convoy", 1, 3, 5, 6, 7); }, "Buy Mission",
         R"({"Uuid":"m-11","Mission Name":"Convoy","Region":1,"Seq":3,"Profile Silver":5,"Profile Gold":6,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreUnlockedPlane(13004000); }, "Unlocked Plane",
         R"({"PlaneUuid":13004000})"},
        {[](GameServices& g) { g.StoreStartedMission(1, 2, 7); }, "Started Mission",
         R"({"RegionId":1,"MissionId":2,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreStartedScramble(1, 2); }, "Started Scramble",
         R"({"RegionId":1,"MissionId":2})"},
        {[](GameServices& g) { g.StoreBuyScramble("s-1", "Raid", 5, 6, 7); }, "Buy Scramble",
         R"({"Uuid":"s-1","Mission":"Raid","Silver":5,"Gold":6,"Total Stars":7})"},
        {[](GameServices& g) { g.StoreFailedMission(1, 2, 30.0f, 5, 6, 1, 0, 3, 2, 0, 7, 4); },
         "Mission Failed",
         R"({"RegionId":1,"MissionId":2,"TimeInMission":30.0,"Silver":5,"Gold":6,"Stars1":true,"Stars2":false,"Stars3":true,"Stars4":false,"Stars5":false,"Total Stars":7,"ReasonFail":4})"},
        {[](GameServices& g) { g.StoreCompletedMission(1, 2, 61.5f, 5, 6, 300, 2, 1, 1, 0, 0, 1, 9); },
         "Completed Mission",
         R"({"RegionId":1,"MissionId":2,"TimeInMission":61.5,"Silver":5,"Gold":6,"SilverEarned":300,"StarsEarned":2,"Stars1":true,"Stars2":true,"Stars3":false,"Stars4":false,"Stars5":true,"Total Stars":9})"},
        {[](GameServices& g) { g.StoreDailyReward(4, 250); }, "Daily Reward",
         R"({"Reward Id":4,"Reward":250})"},
        {[](GameServices& g) { g.StoreCompletedScramble(0, 3, 12.25f, 800); }, "Completed Scramble",
         R"({"RegionId":0,"MissionId":3,"TimeInMission":12.25,"Earnings":800})"},
        {[](GameServices& g) { g.StoreGrabbingOBB(); }, "Grabbing OBB", nullptr},
    };
    script->available = false;
    // Analytics requests get a successful answer, which is what leads to ANALYTICS_SUCCESS below.
    // Other kinds get no answer from here.
    script->responder = [](const engine::BackendRequest& r) -> std::optional<engine::BackendResponse> {
        if (r.kind == "AnalyticsRequest") return ScriptAnswer(Json());
        return std::nullopt;
    };
    MakeServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied for each case, so the size check and the codes below speak only
        // for the event just sent, and not for earlier cases or for startup traffic.
        script->sent.clear();
        seen.clear();
        c.send(*services);
        // The request is recorded as soon as the event is sent, before Deliver. An ASSERT, because
        // the next line takes the first element.
        ASSERT_EQ(script->sent.size(), 1u);
        // A reference into the sent list, and the data pointer below leads into the same request.
        // Both are used up before Deliver runs and before the next case clears the list.
        const engine::BackendRequest& r = script->sent[0];
        EXPECT_EQ(r.kind, "AnalyticsRequest");
        std::string key;
        ASSERT_NE(r.data.Find("key"), nullptr);
        r.data.Find("key")->GetString(key);
        EXPECT_EQ(key, c.name);
        const Json* data = r.data.Find("data");
        if (c.data) {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->Dump(), c.data);
        } else {
            EXPECT_EQ(data, nullptr);
        }
        Deliver();
        // Comparing the whole list also catches a second, unwanted response.
        EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::ANALYTICS_SUCCESS});
    }
}

// A lost event is reported once and then dropped, so a failing backend does not collect repeated
// analytics traffic.
TEST_F(AnalyticsEventsTest, AFailedEventGivesAnalyticsFailedAndIsNotRetried) {
    script->available = false;
    script->responder = [](const engine::BackendRequest&) -> std::optional<engine::BackendResponse> {
        return ErrorAnswer();
    };
    MakeServices();
    services->StoreBuyGold(10);
    Deliver();
    // The second Deliver gives a retry the chance to appear. With only one, a request queued again
    // after the failure could go unnoticed by the count of 1.
    Deliver();
    EXPECT_EQ(Codes(), std::vector<GameServices::RESPONSE>{GameServices::ANALYTICS_FAILED});
    EXPECT_EQ(script->sent.size(), 1u);
}

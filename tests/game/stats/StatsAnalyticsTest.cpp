// What the mission commit, the fail screen and the shop report to analytics through the backend
// client.
#include <string>
#include <vector>

#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

namespace {

// Wires a controller and a stat component to one-entry or two-entry catalogues, so each expected
// payload can be worked out by hand. Region, mission and type come from the JSON in SetUp; the
// requests are read back from the scripted backend.
class StatsAnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        // The lists are process-wide, so whatever an earlier test loaded is dropped before this
        // test's own catalogues are created.
        MissionInfoList::Reset();
        PurchasablesInfoList::Reset();
        mMissions = MissionInfoList::CreateFromJson(
            R"([{"enabled":true,"uuid":"m0203","type":0,"reg":2,"seq":3},{"uuid":"sc04","type":3,"reg":20,"seq":4}])");
        ASSERT_NE(mMissions, nullptr);
        ASSERT_NE(PurchasablesInfoList::CreateFromJson(
                      R"([{"enabled":true,"uuid":13003000,"cat":13,"silver":100}])"),
                  nullptr);
        MakeServices();
        engine::GameObject* go = engine::GameObject::Create("GameLogic");
        logic = go->AddComponent<GameLogic>();
        stat = go->AddComponent<PlayerStat>();
        logic->mMissionInfoList = mMissions;
        logic->mPurchaseableInfoList = PurchasablesInfoList::Instance();
        Deliver();  // the components start
        // Requests sent while the services and components start are forgotten here, so Events sees
        // only what the test itself causes.
        script->sent.clear();
    }
    // The lists go before the base tears down, so the next test cannot find these catalogues.
    void TearDown() override {
        MissionInfoList::Reset();
        PurchasablesInfoList::Reset();
        ServicesTest::TearDown();
    }
    // The attributes of every analytics event of that name sent, as compact JSON.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const engine::BackendRequest& r : script->sent) {
            std::string key;
            // A request of another kind, without a key, with a key that is not text, or with
            // another event name is skipped. An event without attributes still counts, as an empty
            // string.
            if (r.kind != "AnalyticsRequest" || !r.data.Find("key") || !r.data.Find("key")->GetString(key) ||
                key != name)
                continue;
            const engine::Json* data = r.data.Find("data");
            out.push_back(data ? data->Dump() : "");
        }
        return out;
    }

    MissionInfoList* mMissions = nullptr;
    GameLogic* logic = nullptr;
    PlayerStat* stat = nullptr;
};

TEST_F(StatsAnalyticsTest, CommitsFailuresAndPurchasesAreReported) {
    logic->mCurMissionInfo = mMissions->FindMissionInfoByUuid("m0203");
    // Star indices count from zero while the reported names count from one: indices 0 and 3 come
    // out as "Stars1" and "Stars4".
    stat->AwardStar(0, 5);
    stat->AwardStar(3, 9);
    stat->AddTimeInMission(42.5f);
    // The failure is reported before any commit, so "Total Stars" is still 0 and the balances are
    // the untouched 1000 silver and 250 gold, although two stars were awarded in flight.
    logic->StoreMissionFail(2);
    EXPECT_EQ(Events("Mission Failed"),
              (std::vector<std::string>{
                  R"({"RegionId":2,"MissionId":3,"TimeInMission":42.5,"Silver":1000,"Gold":250,)"
                  R"("Stars1":true,"Stars2":false,"Stars3":false,"Stars4":true,"Stars5":false,)"
                  R"("Total Stars":0,"ReasonFail":2})"}));

    // The commit reports the balances after the flight's pay and the stars after the flight.
    logic->UpdateStatsToProfile(300, 7);
    // 1000 + 300 gives 1300 silver and 250 + 7 gives 257 gold. The two stars of the flight now
    // count both as earned and in the total.
    EXPECT_EQ(Events("Completed Mission"),
              (std::vector<std::string>{
                  R"({"RegionId":2,"MissionId":3,"TimeInMission":42.5,"Silver":1300,"Gold":257,)"
                  R"("SilverEarned":300,"StarsEarned":2,"Stars1":true,"Stars2":false,)"
                  R"("Stars3":false,"Stars4":true,"Stars5":false,"Total Stars":2})"}));

    // Without the reset the 42.5 seconds of the first flight would be added to the scramble's 120.
    stat->Reset();
    logic->mCurMissionInfo = mMissions->FindMissionInfoByUuid("sc04");
    stat->AddTimeInMission(120);
    logic->UpdateStatsToProfile(450, 0);
    EXPECT_EQ(
        Events("Completed Scramble"),
        (std::vector<std::string>{R"({"RegionId":20,"MissionId":4,"TimeInMission":120.0,"Earnings":450})"}));
    // The scramble is reported under its own event name only, so the count of ordinary completions
    // stays at the one from before.
    EXPECT_EQ(Events("Completed Mission").size(), 1u);

    int32_t shortfall = 0;
    // The plane costs 100 silver: with 50 the purchase returns -1 and reports nothing, while
    // exactly 100 is enough, returns 1 and sends the event.
    logic->GetProfile().mSilver = 50;
    EXPECT_EQ(logic->TryPurchaseItem(13003000, shortfall), -1);
    EXPECT_TRUE(Events("Unlocked Plane").empty());
    logic->GetProfile().mSilver = 100;
    EXPECT_EQ(logic->TryPurchaseItem(13003000, shortfall), 1);
    EXPECT_EQ(Events("Unlocked Plane"), (std::vector<std::string>{R"({"PlaneUuid":13003000})"}));
}

}  // namespace

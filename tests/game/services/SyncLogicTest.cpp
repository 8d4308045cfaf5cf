// The catalogue-sync and options logic over the backend client: the four answers, failure bits,
// the time-outs, a newer cloud profile merged, customer-service grants applied in order and
// acknowledged once their push is stored.
#include <functional>
#include <string>
#include <vector>

#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/CustomerServiceGrants.hpp"
#include "game/services/DatabaseSync.hpp"
#include "game/services/OptionsSync.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using engine::Json;

namespace {

// A file-level counter, since the handler below is a plain function with no access to the fixture.
// The fixture's constructor sets it back to zero, so a count does not carry over from one test to
// the next.
int gProfileChanged = 0;
void OnProfileChanged(const engine::Message&) {
    ++gProfileChanged;
}

}  // namespace

// Gives each test a client and a GameLogic with no backend behind them. Requests pile up in
// script->pending, a test answers them by key, and the answers arrive on the next frame.
// DatabaseSync and OptionsSync are built in the tests themselves, because each test first sets the
// flags and profile values they start from.
class SyncLogicTest : public ServicesTest {
protected:
    SyncLogicTest() {
        gProfileChanged = 0;
        MsgProfileChanged::Add(&OnProfileChanged);
        // Set before MakeServices, which already runs the client's start frame. Tests that compare
        // SentKeys() with an exact list rely on that start leaving no request of its own in the
        // script.
        script->available = false;
        MakeServices();
        logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        // The shipped purchasables judge the uuids of grants.
        PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
        // A fixed device time, so results do not hang on the day the tests run. The base fixture
        // clears the override again in its constructor and destructor.
        GameServices::OverrideDeviceTime(std::chrono::system_clock::from_time_t(1767000000));
    }
    // Answers every catalogue query (and the profile query when asked) successfully.
    void AnswerCatalogues() {
        // Each answer is only queued here and reaches the client at the next Deliver or Step. A
        // missing query fails the test, but the ASSERT leaves just this helper, and the calling
        // test runs on.
        ASSERT_TRUE(script->AnswerPending("PURCHASABLE_VERSION_QUERY",
                                          ShippedCatalogueAnswer("purchData", "Databases/Purchasable")));
        ASSERT_TRUE(script->AnswerPending("AIRCRAFT_VERSION_QUERY",
                                          ShippedCatalogueAnswer("aircraftData", "Databases/Aircraft")));
        ASSERT_TRUE(script->AnswerPending("MISSIONS_VERSION_QUERY",
                                          ShippedCatalogueAnswer("missionData", "Databases/Missions")));
    }
    // Counts requests sent since script->sent was last cleared, whether or not they have been
    // answered. An unanswered request therefore counts as well.
    size_t Sent(const std::string& key) const {
        size_t n = 0;
        for (const std::string& k : SentKeys())
            if (k == key) ++n;
        return n;
    }
    // Steps the sync in UI-clock seconds, delivering due answers each step.
    void Step(DatabaseSync& sync, float seconds, float dt = 0.25f) {
        // The small slack keeps float rounding from adding a step: 1.25 s at 0.25 s gives five
        // updates, at t = 0, 0.25, 0.5, 0.75 and 1. Deliver comes before Update, so an answer
        // queued before the call is in before the sync's clock moves for the first time.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            Deliver();
            sync.Update(dt);
        }
    }
    // Returns the profile as JSON text, because the playerData field of an answer carries it as a
    // string and not as a nested object. Apart from version and gold the profile keeps its
    // defaults.
    std::string CloudProfile(int32_t version, int32_t gold) {
        Profile cloud;
        cloud.mVersion = version;
        cloud.SetGold(gold);
        return cloud.ToJsonString();
    }

    GameLogic* logic = nullptr;
};

TEST_F(SyncLogicTest, AllFourAnswersEndTheSyncAfterItsMinimumTimeAndOpenPushes) {
    services->mInitialized = true;
    // This flag is what adds PLAYER_DATA_QUERY as the fourth request. The local version 3 set next
    // is below the cloud's 10, which makes the cloud copy the newer one.
    logic->mNeedsProfileSync = true;
    logic->GetProfile().mVersion = 3;
    DatabaseSync sync(*services, *logic);
    sync.Open();
    EXPECT_EQ(SentKeys(), (std::vector<std::string>{"PURCHASABLE_VERSION_QUERY", "AIRCRAFT_VERSION_QUERY",
                                                    "MISSIONS_VERSION_QUERY", "PLAYER_DATA_QUERY"}));
    AnswerCatalogues();
    engine::BackendResponse profile = ScriptAnswer(Json::Object());
    // Set after ScriptAnswer has built the answer, so these fields are in scriptData while the
    // answer's text still holds the empty object.
    profile.scriptData.Set("playerData", CloudProfile(10, 4321));
    profile.scriptData.Set("version", 10);
    ASSERT_TRUE(script->AnswerPending("PLAYER_DATA_QUERY", profile));
    Step(sync, 1.25f);
    EXPECT_FALSE(sync.IsFinished());  // every answer is in, but 1.5 s have not passed
    Step(sync, 0.25f);
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(sync.GetErrorCode(), 0);
    EXPECT_EQ(logic->GetLastSyncCode(), 0);
    EXPECT_EQ(logic->GetProfile().GetGold(), 4321);  // the newer cloud profile was merged
    // The controller took the three catalogues: each is cached for the next start.
    for (const char* name : {"Purchasable.json", "Aircraft.json", "Missions.json"})
        EXPECT_TRUE(GameLogic::LoadDatabaseFromFile(name).has_value()) << name;
    EXPECT_FALSE(logic->NeedsProfileSync());
    EXPECT_TRUE(logic->mCanPushSavesToBackend);
    EXPECT_FALSE(logic->GetProfile().mLastSyncDate.empty());
    // The merge saved without a push, and the closing save ran while pushes were still closed.
    EXPECT_EQ(Sent("STORE_PLAYER"), 0u);
    // From now on a save pushes.
    logic->SaveProfile(true);
    EXPECT_EQ(Sent("STORE_PLAYER"), 1u);
}

// The code is a sum of failure bits: the profile is 1, the purchasables 2, and aircraft and
// missions together 12 (4 + 8). With everything failing that makes 1 + 2 + 12 = 15.
TEST_F(SyncLogicTest, FailuresSetTheirBitsAndAnOlderOrRefusedCloudProfileChangesNothing) {
    struct Case {
        const char* name;
        bool purchFails, aircraftFails, missionsFails;
        const char* profileAnswer;  // null: error answer
        int32_t code;
        int32_t goldAfter;
    };
    // Version 2 is below the local version 3 set for each case. Its gold of 999 would show up in
    // place of 250 if the copy were merged by mistake.
    const std::string older = CloudProfile(2, 999);
    const std::vector<Case> cases = {
        {"purchasables fail", true, false, false, "older", 2, 250},
        {"aircraft and missions fail", false, true, true, "older", 12, 250},
        {"profile fails", false, false, false, nullptr, 1, 250},
        {"refused cloud profile", false, false, false, "hostile", 1, 250},
        {"all fail", true, true, true, nullptr, 15, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one GameLogic and one script, and a finished sync changes both. The
        // request list, the flags, the version and the gold are therefore put back before each
        // sync opens.
        script->sent.clear();
        services->mInitialized = true;
        logic->mNeedsProfileSync = true;
        logic->GetProfile().mVersion = 3;
        logic->GetProfile().SetGold(250);
        engine::LogCapture log;
        DatabaseSync sync(*services, *logic);
        sync.Open();
        script->AnswerPending(
            "PURCHASABLE_VERSION_QUERY",
            c.purchFails ? ErrorAnswer() : ShippedCatalogueAnswer("purchData", "Databases/Purchasable"));
        // The aircraft failure takes another form than the other two: the answer reports no error
        // but lacks aircraftData. That must set the bit just as an error answer does.
        script->AnswerPending("AIRCRAFT_VERSION_QUERY",
                              c.aircraftFails ? ScriptAnswerText("{}")
                                              : ShippedCatalogueAnswer("aircraftData", "Databases/Aircraft"));
        script->AnswerPending(
            "MISSIONS_VERSION_QUERY",
            c.missionsFails ? ErrorAnswer() : ShippedCatalogueAnswer("missionData", "Databases/Missions"));
        // Stays as it is when profileAnswer is null, which is the case of a failing profile query.
        engine::BackendResponse profile = ErrorAnswer();
        if (c.profileAnswer) {
            profile = ScriptAnswer(Json::Object());
            const bool hostile = std::string(c.profileAnswer) == "hostile";
            // The hostile copy claims version 50, so it cannot be passed over as older. It has to
            // be turned down for its content, a text where mGold needs a number, and unlike the
            // older copy it sets the profile bit.
            profile.scriptData.Set("playerData", hostile ? std::string(R"({"mGold":"lots"})") : older);
            profile.scriptData.Set("version", hostile ? 50 : 2);
        }
        script->AnswerPending("PLAYER_DATA_QUERY", profile);
        Step(sync, 2.0f);
        ASSERT_TRUE(sync.IsFinished());
        EXPECT_EQ(logic->GetLastSyncCode(), c.code);
        EXPECT_EQ(logic->GetProfile().GetGold(), c.goldAfter);
        // An older copy is a normal outcome and sets no bit, so the error line is expected just
        // for the copy that was refused.
        if (std::string(c.name) == "refused cloud profile") {
            EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
        }
    }
}

// The fixture leaves mNeedsProfileSync untouched, so three queries go out and three answers are
// enough to finish with code 0.
TEST_F(SyncLogicTest, WithoutAProfileSyncOnlyTheCataloguesAreAskedFor) {
    services->mInitialized = true;
    DatabaseSync sync(*services, *logic);
    sync.Open();
    EXPECT_EQ(Sent("PLAYER_DATA_QUERY"), 0u);
    AnswerCatalogues();
    Step(sync, 1.5f);
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(sync.GetErrorCode(), 0);
}

TEST_F(SyncLogicTest, TheSyncTimesOutWithCodeNineAfterEightSecondsOrSixteenWhenItAuthenticates) {
    {
        services->mInitialized = true;
        DatabaseSync sync(*services, *logic);
        sync.Open();
        // No query is answered here. 31 updates of 0.25 s make 7.75 s, and the 32nd reaches the
        // limit of 8 s.
        Step(sync, 7.75f);
        EXPECT_FALSE(sync.IsFinished());
        Step(sync, 0.25f);
        ASSERT_TRUE(sync.IsFinished());
        EXPECT_EQ(logic->GetLastSyncCode(), DatabaseSync::ERROR_TIMEOUT);
        // A sync that timed out still opens pushes, so the player's later saves can reach the
        // backend.
        EXPECT_TRUE(logic->mCanPushSavesToBackend);
    }
    // Drops the first sync's requests. The exact list compared below would otherwise still hold
    // its catalogue queries, and those queries would still be waiting for answers.
    script->sent.clear();
    script->pending.clear();
    services->mInitialized = false;
    DatabaseSync sync(*services, *logic);
    sync.Open();
    // The catalogue queries are held back until the authentication is answered, so this is the
    // whole list. The limit is then 16 s instead of 8 s.
    EXPECT_EQ(SentKeys(), std::vector<std::string>{"DeviceAuthenticationRequest"});
    Step(sync, 15.75f);
    EXPECT_FALSE(sync.IsFinished());
    Step(sync, 0.25f);
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(sync.GetErrorCode(), DatabaseSync::ERROR_TIMEOUT);
}

// The fixture leaves the client uninitialised, so Open starts with the authentication without any
// setup here.
TEST_F(SyncLogicTest, AuthenticationComesFirstWhenTheClientIsNotInitialised) {
    DatabaseSync sync(*services, *logic);
    sync.Open();
    ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", AuthAnswer("user-5")));
    // One frame is enough: the authentication answer is handed over and the catalogue queries go
    // out during it. AnswerCatalogues needs them to be waiting already.
    Deliver();
    EXPECT_EQ(Sent("PURCHASABLE_VERSION_QUERY"), 1u);
    AnswerCatalogues();
    Step(sync, 1.5f);
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(sync.GetErrorCode(), 0);

    // A failed authentication ends the sync at once (after its minimum time) with the three
    // catalogue bits, and the profile bit only when a profile sync was due.
    for (const bool profileDue : {false, true}) {
        SCOPED_TRACE(profileDue);
        // The successful sign-in above has initialised the client, so it is set back to make each
        // new sync authenticate again.
        services->mInitialized = false;
        logic->mNeedsProfileSync = profileDue;
        DatabaseSync again(*services, *logic);
        again.Open();
        ASSERT_TRUE(script->AnswerPending("DeviceAuthenticationRequest", ErrorAnswer()));
        Step(again, 1.5f);
        ASSERT_TRUE(again.IsFinished());
        // 2 + 4 + 8 = 14 for the catalogues that could not be asked for, plus 1 for the profile
        // when it was due.
        EXPECT_EQ(again.GetErrorCode(), profileDue ? 15 : 14);
    }
}

// When mProfileConfirmationFollows returns true, the sync records its code and leaves the closing
// work undone: no daily reward check, pushes still closed and no sync date. The three failing
// catalogues give 14, without the profile bit because no profile sync was due.
TEST_F(SyncLogicTest, AConfirmationToFollowLeavesOnlyTheCode) {
    services->mInitialized = true;
    bool dailyChecked = false;
    DatabaseSync sync(*services, *logic);
    sync.mProfileConfirmationFollows = [] { return true; };
    sync.mCheckDailyReward = [&] { dailyChecked = true; };
    sync.Open();
    script->AnswerPending("PURCHASABLE_VERSION_QUERY", ErrorAnswer());
    script->AnswerPending("AIRCRAFT_VERSION_QUERY", ErrorAnswer());
    script->AnswerPending("MISSIONS_VERSION_QUERY", ErrorAnswer());
    Step(sync, 1.5f);
    ASSERT_TRUE(sync.IsFinished());
    EXPECT_EQ(logic->GetLastSyncCode(), 14);
    EXPECT_FALSE(dailyChecked);
    EXPECT_FALSE(logic->mCanPushSavesToBackend);
    EXPECT_TRUE(logic->GetProfile().mLastSyncDate.empty());
}

TEST_F(SyncLogicTest, TheMainMenuSyncsWhenTheLastSyncWasBeforeToday) {
    // Builds a local time. tm counts years from 1900 and months from zero, and tm_isdst = -1 lets
    // mktime work out daylight saving for that date.
    const auto at = [](int y, int mo, int d, int h) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    };
    // The calendar day decides, not the hours passed: 13 hours later on the same day is not due.
    // Midnight of the next day is not due yet either, while one o'clock is. The last argument
    // makes a sync due even on the same day, and so does an empty date.
    EXPECT_FALSE(DatabaseSync::SyncIsDue("03/14/2026 10:00:00", at(2026, 3, 14, 23), false));
    EXPECT_FALSE(DatabaseSync::SyncIsDue("03/14/2026 10:00:00", at(2026, 3, 15, 0), false));
    EXPECT_TRUE(DatabaseSync::SyncIsDue("03/14/2026 10:00:00", at(2026, 3, 15, 1), false));
    EXPECT_TRUE(DatabaseSync::SyncIsDue("03/14/2026 10:00:00", at(2026, 3, 14, 11), true));
    EXPECT_TRUE(DatabaseSync::SyncIsDue("", at(2026, 3, 14, 11), false));
}

TEST_F(SyncLogicTest, GrantsApplyInOrderAndAreAcknowledgedOnceTheirPushIsStored) {
    services->mInitialized = true;
    services->mDeviceId = "user-1";
    // Without this the save after the grants would not push, and with no stored push there would
    // be no acknowledgement to test.
    logic->mCanPushSavesToBackend = true;
    logic->SetLastSyncCode(9);
    OptionsSync options(*services, *logic);
    // The line is the device id, a dash and the last sync code, here "user-1" and 9.
    EXPECT_EQ(options.DeviceLine(), "user-1-9");
    options.CustomerServiceCheck();
    ASSERT_TRUE(script->AnswerPending(
        "CUSTOMER_SERVICE",
        ScriptAnswerText(
            R"({"customerService":[{"uuid":13002000,"qty":3},{"uuid":13003000},{"gold":500},{"silver":10}]})")));
    Deliver();
    Profile& p = logic->GetProfile();
    ASSERT_NE(p.GetPurchasable(13002000), nullptr);
    EXPECT_EQ(p.GetPurchasable(13002000)->qty, 3);
    EXPECT_TRUE(p.GetPurchasable(13002000)->seen);
    ASSERT_NE(p.GetPurchasable(13003000), nullptr);
    // This entry names no quantity and still ends with 3, the same as the entry before it.
    EXPECT_EQ(p.GetPurchasable(13003000)->qty, 3);
    EXPECT_EQ(p.GetGold(), 500);
    // The grant of 10 is a floor and not an addition: the result is the larger of 1000 and 10, not
    // 1010.
    EXPECT_EQ(p.GetSilver(), 1000);  // raised only when lower
    // One announcement for the whole batch, though it holds four grants.
    EXPECT_EQ(gProfileChanged, 1);
    EXPECT_EQ(Sent("STORE_PLAYER"), 1u);
    // The push has been sent but not answered. Acknowledging now could lose the grants if the push
    // then failed.
    EXPECT_EQ(Sent("CUSTOMER_SERVICE_ACK"), 0u);
    ASSERT_TRUE(script->AnswerPending("STORE_PLAYER", ScriptAnswer(Json())));
    Deliver();
    EXPECT_EQ(Sent("CUSTOMER_SERVICE_ACK"), 1u);
    // Another stored push acknowledges nothing more.
    logic->SaveProfile(true);
    ASSERT_TRUE(script->AnswerPending("STORE_PLAYER", ScriptAnswer(Json())));
    Deliver();
    EXPECT_EQ(Sent("CUSTOMER_SERVICE_ACK"), 1u);
}

// A profile entry in the batch replaces the usual save and push with a query for the cloud
// profile. The gold of 900 is applied locally first, and then the cloud copy, version 8 against
// the local 4, brings its own 1500.
TEST_F(SyncLogicTest, AProfileGrantPullsTheCloudProfileInsteadOfSavingAndANewerOneIsMerged) {
    services->mInitialized = true;
    logic->mCanPushSavesToBackend = true;
    logic->GetProfile().mVersion = 4;
    OptionsSync options(*services, *logic);
    options.CustomerServiceCheck();
    ASSERT_TRUE(script->AnswerPending(
        "CUSTOMER_SERVICE", ScriptAnswerText(R"({"customerService":[{"gold":900},{"profile":1}]})")));
    Deliver();
    EXPECT_EQ(Sent("STORE_PLAYER"), 0u);
    EXPECT_EQ(Sent("PLAYER_DATA_QUERY"), 1u);
    EXPECT_EQ(logic->GetProfile().GetGold(), 900);
    engine::BackendResponse cloud = ScriptAnswer(Json::Object());
    cloud.scriptData.Set("playerData", CloudProfile(8, 1500));
    cloud.scriptData.Set("version", 8);
    ASSERT_TRUE(script->AnswerPending("PLAYER_DATA_QUERY", cloud));
    Deliver();
    EXPECT_EQ(logic->GetProfile().GetGold(), 1500);
    EXPECT_EQ(Sent("STORE_PLAYER"), 0u);  // merged and saved without a push
    // The acknowledgement hangs on a stored push, and this path makes none.
    EXPECT_EQ(Sent("CUSTOMER_SERVICE_ACK"), 0u);
}

// A batch is all or nothing. Several cases put a valid gold grant of 700 before the bad entry, so
// applying entries one by one while checking would leave that gold behind and change the profile
// text compared below.
TEST_F(SyncLogicTest, AGrantBatchThatFailsItsChecksChangesNothing) {
    struct Case {
        const char* name;
        const char* grants;
    };
    const std::vector<Case> cases = {
        {"unknown item", R"([{"gold":700},{"uuid":55001000,"qty":1}])"},
        {"quantity without item", R"([{"gold":700},{"qty":4}])"},
        {"gold past the limit", R"([{"gold":2000000000}])"},
        {"not JSON", R"([{"gold":)"},
        {"entry not an object", R"([{"gold":700},3])"},
    };
    // Stands in for the catalogue: 13002000 / 1000000 is 13 and passes, 55001000 gives 55 and is
    // unknown.
    const auto known = [](uint32_t uuid) { return uuid / 1000000 == 13; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        const std::string before = profile.ToJsonString();
        engine::LogCapture log;
        const CustomerServiceGrants::Outcome outcome = CustomerServiceGrants::Apply(c.grants, profile, known);
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(profile.ToJsonString(), before);
        EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    }
    // Through the options logic: no save, no push, no acknowledgement.
    services->mInitialized = true;
    logic->mCanPushSavesToBackend = true;
    OptionsSync options(*services, *logic);  // judged by the shipped catalogue
    options.CustomerServiceCheck();
    ASSERT_TRUE(script->AnswerPending(
        "CUSTOMER_SERVICE", ScriptAnswerText(R"({"customerService":[{"uuid":77001000,"qty":1}]})")));
    Deliver();
    EXPECT_FALSE(logic->GetProfile().HasPurchasable(77001000));
    EXPECT_EQ(Sent("STORE_PLAYER"), 0u);
    // Covers the direct calls above too: a refused batch announces no profile change on either
    // path.
    EXPECT_EQ(gProfileChanged, 0);
}

TEST_F(SyncLogicTest, APulledProfileOutOfRangeChangesNothingAndANewerSoundOneIsAnnounced) {
    services->mInitialized = true;
    logic->GetProfile().mVersion = 4;
    OptionsSync options(*services, *logic);
    // Runs one pull from request to answer. The version is passed apart from the profile text
    // because the answer carries it as a field of its own.
    const auto pull = [&](const std::string& json, int32_t version) {
        services->PullPlayerDataAsync();
        engine::BackendResponse cloud = ScriptAnswer(Json::Object());
        cloud.scriptData.Set("playerData", json);
        cloud.scriptData.Set("version", version);
        ASSERT_TRUE(script->AnswerPending("PLAYER_DATA_QUERY", cloud));
        Deliver();
    };
    Profile hostile;
    // Newer than the local version 4, so age is no reason to ignore this copy. What must stop it
    // is the negative gold and the unknown item.
    hostile.mVersion = 8;
    hostile.mGold = -100000;
    hostile.mOwnedUUID.push_back({55001000, 1, true});  // no such item
    const std::string before = logic->GetProfile().ToJsonString();
    engine::LogCapture log;
    pull(hostile.ToJsonString(), 8);
    EXPECT_EQ(logic->GetProfile().ToJsonString(), before);
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Not updating cloud data"));
    EXPECT_EQ(gProfileChanged, 0);

    // The same version 8 is accepted now, which works because the refused copy left the local
    // version at 4.
    pull(CloudProfile(8, 1500), 8);
    EXPECT_EQ(logic->GetProfile().GetGold(), 1500);
    EXPECT_EQ(gProfileChanged, 1);
    // An older copy is ignored.
    pull(CloudProfile(2, 7), 2);
    // Version 2 is behind the copy just merged, so its gold of 7 is not taken and no second change
    // is announced.
    EXPECT_EQ(logic->GetProfile().GetGold(), 1500);
    EXPECT_EQ(gProfileChanged, 1);
}

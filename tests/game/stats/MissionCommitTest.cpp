// The mission commit on the shipped ranks, aircraft, purchasables and achievements with a small
// missions catalogue: what a flight leaves in the profile, rank-ups, the rank questions of the
// screens, star silver and the achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Time.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "game/stats/StatManager.hpp"
#include "tests/game/support/CatalogueTestSupport.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

// The ceiling at which the balances and counters are expected to stop.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Two campaign missions, a special, a gold and a special-operations mission, two scrambles that
// unlock at 6 and 12 stars unless their item is owned, and free flight.
const char* const kMissions = R"([
 {"enabled":true,"uuid":"m0101","type":0,"reg":1,"seq":1,"s1pri":150,"s1sec":40,"s2pri":90,"s2sec":20,
  "s5pri":7,"s5sec":3},
 {"uuid":"m0102","type":0,"reg":1,"seq":2,"unlockableuuid":"m0101"},
 {"uuid":"m0201","type":1,"reg":2,"seq":1,"unlockableuuid":"m0102"},
 {"uuid":"m0301","type":2,"reg":3,"seq":1,"unlockableuuid":"x"},
 {"uuid":"so01","type":6,"reg":17,"seq":1,"unlockableuuid":"m9999"},
 {"uuid":"sc01","type":3,"reg":20,"seq":1,"starreq":6,"purchasableuuid":27001000},
 {"uuid":"sc02","type":3,"reg":20,"seq":2,"starreq":12,"purchasableuuid":27002000},
 {"uuid":"ff01","type":5,"reg":0,"seq":0}
])";

// Each test gets one object that carries the logic, the flight statistics and the achievement
// manager. A test fills the statistics as a flight would, optionally runs the rank check, commits
// through UpdateStatsToProfile and reads the profile back. No mission is selected here, and the
// test of a commit without one depends on that.
class CommitTest : public ControllerTest {
protected:
    CommitTest() {
        // The catalogues are reached through static instances, so they are reset before the build
        // and again in TearDown to keep one test's lists out of the next.
        ResetCatalogues();
        mMissions = MissionInfoList::CreateFromJson(kMissions);
        EXPECT_NE(RanksInfoList::CreateFromResource("Databases/Ranks"), nullptr);
        EXPECT_NE(AchievementInfoList::CreateFromResource("Databases/Achievements"), nullptr);
        EXPECT_NE(PurchasablesInfoList::CreateFromResource("Databases/Purchasable"), nullptr);
        EXPECT_NE(AircraftInfoList::CreateFromResource("Databases/Aircraft"), nullptr);
        engine::GameObject* go = engine::GameObject::Create("GameLogic");
        logic = go->AddComponent<GameLogic>();
        stat = go->AddComponent<PlayerStat>();
        achievements = go->AddComponent<StatManager>();
        // The logic works through its own list pointers, so creating the catalogues is not enough
        // and they are assigned by hand.
        logic->mMissionInfoList = mMissions;
        logic->mRankInfoList = RanksInfoList::Instance();
        logic->mPurchaseableInfoList = PurchasablesInfoList::Instance();
        logic->mAircraftInfoList = AircraftInfoList::Instance();
        logic->GivePlayerOwnedItems();
        // The commit files its per-aircraft record under the current aircraft, which is why the
        // tests look it up by this uuid.
        logic->mCurAircraftInfo = AircraftInfoList::Instance()->GetItemFromUuid(GameLogic::TEXAN_UUID);
        auto& dispatcher = engine::MessageDispatcher::Instance();
        dispatcher.AddListener(MsgLiteralKeys::ACH_SHOW, go, 1, [this](const engine::Message& m) {
            shown.push_back(m.As<MsgShowAchievement>()->achievement->mId);
        });
        // Counted so that the table test can demand exactly one notice per commit.
        dispatcher.AddListener(MsgProfileChanged::gMsg, go, 2, [this](const engine::Message&) { ++changed; });
    }
    void TearDown() override {
        ResetCatalogues();
        ControllerTest::TearDown();
    }
    Profile& P() { return logic->GetProfile(); }
    // n stars in slots no mission of the catalogue uses.
    void GiveStars(int n) {
        // Ten stars to a sequence and five sequences to a region: i = 57 gives region 41, sequence
        // 0, star 7. No two values of i share a slot, so the total grows by exactly n on an empty
        // profile.
        for (int i = 0; i < n; ++i)
            P().AwardStar(40 + i / 50, (i / 10) % 5, i % 10);
    }
    void Select(const char* uuid) { logic->mCurMissionInfo = mMissions->FindMissionInfoByUuid(uuid); }
    // The flight's stars at 10 s apart.
    void Stars(const std::vector<int>& stars) {
        // The time follows from the star's index: star 0 comes at 10 s and star 2 at 30 s.
        for (int s : stars)
            stat->AwardStar(s, 10.0f * static_cast<float>(s + 1));
    }

    MissionInfoList* mMissions = nullptr;
    GameLogic* logic = nullptr;
    PlayerStat* stat = nullptr;
    StatManager* achievements = nullptr;
    std::vector<int32_t> shown;  // achievement ids announced, in order
    int changed = 0;             // "PROFILE_CHANGED" sent
};

// ---- the commit as a table of flights ----

struct Flight {
    const char* what;
    const char* mission;
    int priorStars;              // stars the profile holds elsewhere
    std::vector<int> slotStars;  // stars the mission's slot holds already
    std::vector<int> stars;      // earned in the flight
    int air, land, sea;          // kills
    float missionTime;           // s
    // The two totals are the arguments of the commit, while the drops go into the flight
    // statistics beforehand.
    int totSilver, totGold, drops;
    // Expected profile afterwards (silver and drops as changes).
    int silverGain, dropsGain, silverEarned;
    // A flight raises one of these two: a scramble expects 0 completed missions and 1 scramble
    // flown, the other rows the reverse.
    int missionsCompleted, scramblesFlown;
    float timeInMission, timeInScramble;
    // Both stay -1 when nothing was recorded; the repeat row expects the 9 and 4 that the test put
    // there beforehand.
    int lastRegion, lastSeq;  // last completed mission
    std::vector<int32_t> newAchievements;
};

// The rows are filled by position, so a field added to or moved within Flight shifts the values
// after it, often without a compile error. In the rank-up row the 1100 silver gained are 100 from
// the flight and 1000 from the award, and silverEarned expects just the 1000.
const Flight kFlights[] = {
    {"a first flight: stars, best time, currencies and counters; the three air kills are counted "
     "once, so the five-kill medal is not earned",
     "m0101",
     0,
     {},
     {0, 1},
     3,
     2,
     1,
     120,
     300,
     5,
     1,
     300,
     1,
     0,
     1,
     0,
     120,
     0,
     1,
     1,
     {0}},
    {"a rank-up pays the award of the rank reached (9 -> 11 stars: 1000 silver and 1 drop, not the "
     "old rank's 500)",
     "m0102",
     9,
     {},
     {0, 1},
     0,
     0,
     0,
     60,
     100,
     0,
     0,
     1100,
     1,
     1000,
     1,
     0,
     60,
     0,
     1,
     2,
     {0}},
    {"a repeat of a mission whose first star is held leaves the last completed mission",
     "m0101",
     0,
     {0, 1},
     {0, 2},
     0,
     0,
     0,
     50,
     40,
     0,
     2,
     40,
     2,
     0,
     1,
     0,
     50,
     0,
     9,
     4,
     {0}},
    {"a scramble counts as scramble time and flights only",
     "sc01",
     0,
     {},
     {},
     0,
     0,
     0,
     200,
     250,
     0,
     0,
     250,
     0,
     0,
     0,
     1,
     0,
     200,
     -1,
     -1,
     {}},
};

TEST_F(CommitTest, AFlightMovesIntoTheProfile) {
    for (const Flight& f : kFlights) {
        SCOPED_TRACE(f.what);
        // The rows share one fixture, so the profile, the message records and the statistics are
        // all cleared before each of them.
        logic->ClearProfile();
        changed = 0;
        shown.clear();
        // The rank check never takes the level-up flag back, so without this reset the rank-up row
        // would leave it set for the rows after it.
        stat->Reset();
        GiveStars(f.priorStars);
        Select(f.mission);
        const MissionInfo& m = *logic->mCurMissionInfo;
        for (int s : f.slotStars)
            P().AwardStar(m.mRegion, m.mSeq, s);
        // 9/4 is no mission of the catalogue, so it can only survive if the commit leaves the
        // fields alone. A fresh mission starts from -1 and has to overwrite it.
        P().mLastCompletedRegion = f.slotStars.empty() ? -1 : 9;
        P().mLastCompletedSeq = f.slotStars.empty() ? -1 : 4;
        // A bonus is left standing so that the 0 expected afterwards shows that the commit used it
        // up.
        P().mPctBonus = 20;
        Stars(f.stars);
        for (int i = 0; i < f.air; ++i)
            stat->IncAirTargetDestroyed();
        for (int i = 0; i < f.land; ++i)
            stat->IncLandTargetDestroyed();
        for (int i = 0; i < f.sea; ++i)
            stat->IncSeaTargetDestroyed();
        stat->AddTimeInMission(f.missionTime);
        // Five seconds less than the mission time, so that swapping the two times would be
        // noticed.
        stat->AddTimeFlown(f.missionTime - 5);
        stat->AwardDrops(f.drops);
        // Balances are compared as changes, which keeps the table free of whatever a cleared
        // profile starts with.
        const int32_t silver = P().mSilver;
        const int32_t gold = P().mGold;
        const int32_t drops = P().mDrops;
        // Taken after the prior and slot stars are in, so the difference later is what the flight
        // alone added.
        const int32_t stars = P().CalcTotalStars();

        // The rank check must come before the commit, because it sets the flight's stars against
        // those the profile already holds. With 9 held and 2 new it sees the step to 11 past the
        // 10-star rank, and the commit then pays the award.
        logic->CheckForRankUp();
        logic->UpdateStatsToProfile(f.totSilver, f.totGold);

        const Profile& p = P();
        EXPECT_EQ(p.mSilver - silver, f.silverGain);
        EXPECT_EQ(p.mGold - gold, f.totGold);
        EXPECT_EQ(p.mDrops - drops, f.dropsGain);
        EXPECT_EQ(p.mPctBonus, 0);
        EXPECT_EQ(p.mSilverEarned, f.silverEarned);
        EXPECT_EQ(stat->mSilverEarned, f.totSilver);
        EXPECT_EQ(p.mMissionsCompleted, f.missionsCompleted);
        EXPECT_EQ(p.mScrambleMissionsFlown, f.scramblesFlown);
        EXPECT_FLOAT_EQ(p.mTimeInMission, f.timeInMission);
        EXPECT_FLOAT_EQ(p.mTimeInScramble, f.timeInScramble);
        EXPECT_FLOAT_EQ(p.mTimeFlown, f.missionTime - 5);
        EXPECT_EQ(p.mMissionsStarted, 0) << "counted by the mission preparation";
        EXPECT_EQ(p.mLastCompletedRegion, f.lastRegion);
        EXPECT_EQ(p.mLastCompletedSeq, f.lastSeq);
        int newStars = 0;
        // A star the slot already held is still expected to be there but adds nothing to the
        // total: slot stars 0 and 1 with flight stars 0 and 2 give one new star.
        for (int s : f.stars) {
            EXPECT_TRUE(p.HasStar(m.mRegion, m.mSeq, s)) << s;
            newStars += std::find(f.slotStars.begin(), f.slotStars.end(), s) == f.slotStars.end();
        }
        EXPECT_EQ(p.CalcTotalStars(), stars + newStars);
        EXPECT_EQ(p.mAirTargetsDestroyed, f.air);
        EXPECT_EQ(p.mGroundTargetsDestroyed, f.land);
        EXPECT_EQ(p.mSeaTargetsDestroyed, f.sea);
        // The per-aircraft record treats a scramble like any other flight: the same 1s are
        // expected, although the profile's completed missions stay at 0.
        const AircraftStats* record = P().GetAircraftStats(GameLogic::TEXAN_UUID);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(*record, (AircraftStats{f.missionTime, 1, 1, f.air, f.land, f.sea}));
        EXPECT_EQ(shown, f.newAchievements);
        for (int32_t id : f.newAchievements)
            EXPECT_TRUE(p.HasAchievement(id)) << id;
        // One notice for the whole commit, even when it moves stars, a rank award and a medal
        // together.
        EXPECT_EQ(changed, 1);
        // A later check (a purchase confirmation of the screens) counts the committed flight once too.
        achievements->CheckForAchievements();
        EXPECT_EQ(shown, f.newAchievements);

        // Saved: the next start reads the same profile back.
        Profile saved;
        // A new Profile is loaded from disk, so the comparison cannot be met by state that exists
        // in memory only.
        ASSERT_EQ(saved.LoadFromJsonFile(Folder() + "profiles.json", true), Profile::FileLoad::LOADED);
        EXPECT_EQ(saved.mSilver, p.mSilver);
        EXPECT_EQ(saved.mMission, p.mMission);
        EXPECT_EQ(saved.mAchievementsEarned, p.mAchievementsEarned);
        EXPECT_EQ(saved.mMissionsAircraftStats, p.mMissionsAircraftStats);
    }
}

// The second flight is the faster one in both measures, so its 30 and 70 replace the 50 and 90 of
// the first.
TEST_F(CommitTest, StarTimesAndTheBestTimeKeepTheBetterFlight) {
    Select("m0101");
    stat->AwardStar(0, 50);
    stat->AddTimeInMission(90);
    logic->UpdateStatsToProfile(0, 0);
    // Without the reset the second award of star 0 would count as a repeat within the same flight
    // and its time would be dropped.
    stat->Reset();
    stat->AwardStar(0, 30);
    stat->AddTimeInMission(70);
    logic->UpdateStatsToProfile(0, 0);
    // The slot is found by region and sequence, which are both 1 for m0101.
    const ProfileMission& slot = P().mMission[Profile::CalcIndex(1, 1)];
    EXPECT_FLOAT_EQ(slot.mStarTimes[0], 30);
    EXPECT_FLOAT_EQ(slot.mBestTime, 70);
    EXPECT_EQ(P().GetAircraftStats(GameLogic::TEXAN_UUID)->mMissionsCompletedPerAircraft, 2);
}

TEST_F(CommitTest, BalancesAndCountersStopAtTheTopOfTheRange) {
    Select("m0101");
    // Ten below the top with 300 to come, while gold and drops already stand at the top. A plain
    // int32 addition would overflow, which is undefined for signed values.
    P().mSilver = kMax - 10;
    P().mGold = kMax;
    P().mDrops = kMax;
    P().mAirTargetsDestroyed = kMax - 1;
    P().mBulletsFired = kMax;
    stat->IncAirTargetDestroyed();
    stat->IncAirTargetDestroyed();
    // Both summands are at the maximum here, the largest sum two such counters can ask for.
    stat->IncBulletsFired(kMax);
    stat->AwardDrops(3);
    logic->UpdateStatsToProfile(300, 5);
    EXPECT_EQ(P().mSilver, kMax);
    EXPECT_EQ(P().mGold, kMax);
    EXPECT_EQ(P().mDrops, kMax);
    EXPECT_EQ(P().mAirTargetsDestroyed, kMax);
    EXPECT_EQ(P().mBulletsFired, kMax);
}

TEST_F(CommitTest, WithoutAMissionNothingIsCommitted) {
    stat->IncAirTargetDestroyed();
    // The copy is taken with a kill waiting in the statistics, so an equal profile shows that
    // neither the kill nor the 100 silver and 1 gold got through.
    const Profile before = P();
    logic->UpdateStatsToProfile(100, 1);
    EXPECT_EQ(P(), before);
    EXPECT_EQ(changed, 0);
    // The refusal has to leave an error in the log, since the caller gets no other sign of it
    // here.
    EXPECT_TRUE(log.Contains("nothing committed", engine::LogLevel::Error));
}

// ---- rank-up ----

struct RankUp {
    // The check works on the sum of prior and flight stars against the prior stars alone, so a
    // threshold counts only when the flight itself crosses it.
    int prior;           // stars held elsewhere
    int flightStars;     // new stars of the flight
    bool ownScramble1;   // the 6-star scramble's item is owned
    bool leveledBefore;  // the flag already set (never cleared by the check)
    bool leveled, newScramble;
};

TEST_F(CommitTest, RankUpAndNewScrambleFollowTheNewStars) {
    // In the row 9 + 3 the total of 12 crosses the rank at 10 and the scramble at 12 in one
    // flight, and both flags are expected.
    const RankUp cases[] = {
        {0, 2, false, false, false, false},  // Cadet stays Cadet
        {3, 1, false, false, true, false},   // 4 stars: Airman
        {4, 2, false, false, false, true},   // 6 stars reach the first scramble
        {4, 2, true, false, false, false},   // ... unless it is owned
        {6, 0, false, false, false, false},  // already there: nothing new
        {9, 3, false, false, true, true},    // Corporal at 10, the second scramble at 12
        {0, 1, false, true, true, false},    // the flag is never cleared here
    };
    for (const RankUp& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.prior << " + " << c.flightStars);
        // Replacing the whole profile also drops the owned scramble item of an earlier row, not
        // just the stars.
        P() = Profile();
        stat->Reset();
        // Set beforehand so that a row expecting false proves that the check writes this flag both
        // ways, unlike the level-up flag.
        stat->mGotNewScramble = true;
        stat->mLeveledUp = c.leveledBefore;
        GiveStars(c.prior);
        if (c.ownScramble1) P().AddPurchasable(27001000, true);
        Select("m0101");
        // The flight's stars are numbered from 0, and a flight takes only 0 to 4, so a row can ask
        // for five at most.
        for (int s = 0; s < c.flightStars; ++s)
            stat->AwardStar(s, 1);
        logic->CheckForRankUp();
        EXPECT_EQ(stat->mLeveledUp, c.leveled);
        EXPECT_EQ(stat->mGotNewScramble, c.newScramble);
    }
}

TEST_F(CommitTest, RankQuestionsOfTheScreens) {
    // A rank holds from its own star count up to the next one: 3 stars are still Cadet and 4 are
    // Airman. A count beyond the table gives the last rank, not null.
    EXPECT_EQ(logic->GetRankInfo(0)->mRank, "Cadet");
    EXPECT_EQ(logic->GetRankInfo(3)->mRank, "Cadet");
    EXPECT_EQ(logic->GetRankInfo(4)->mRank, "Airman");
    const RanksInfo* last = logic->GetRankInfo(100000);
    EXPECT_EQ(last->mRank, "General");
    // Both the last rank and a null rank answer null, so callers have to test the result before
    // they read it.
    EXPECT_EQ(logic->GetNextRankInfo(last), nullptr);
    EXPECT_EQ(logic->GetNextRankInfo(nullptr), nullptr);
    EXPECT_EQ(logic->GetNextRankInfo(logic->GetRankInfo(0))->mRank, "Airman");

    EXPECT_FLOAT_EQ(logic->GetCurrentRankFactor(), 1.0f);
    EXPECT_EQ(logic->CalcMultipliedValue(10), 10);
    // The stars go straight into the profile, and the factor follows them without any rank check
    // or commit.
    GiveStars(48);  // Flight Officer, x 1.25
    EXPECT_FLOAT_EQ(logic->GetCurrentRankFactor(), 1.25f);
    // 10 x 1.25 = 12.5 goes up to 13, while 8 x 1.25 is exactly 10 and stays.
    EXPECT_EQ(logic->CalcMultipliedValue(10), 13);
    EXPECT_EQ(logic->CalcMultipliedValue(8), 10);
    EXPECT_EQ(logic->CalcMultipliedValue(0), 0);

    // Two campaign missions, a special, a gold and a special-operations mission.
    EXPECT_EQ(logic->GetTotalStarsAvail(), 20);
}

TEST_F(CommitTest, StarSilverIsTheFirstTimeAmountUntilTheStarIsHeld) {
    // Stars count from 0 but the catalogue's keys from 1: star 0 reads s1pri, 150, and star 4
    // reads s5pri, 7.
    EXPECT_EQ(logic->CalcSilverAward(1, 1, 0), 150);
    EXPECT_EQ(logic->CalcSilverAward(1, 1, 4), 7);
    P().AwardStar(1, 1, 0);
    // Holding star 0 switches that star alone to its second amount, s1sec. Star 1 is not held and
    // still pays s2pri, 90.
    EXPECT_EQ(logic->CalcSilverAward(1, 1, 0), 40);
    EXPECT_EQ(logic->CalcSilverAward(1, 1, 1), 90);
    // GetSilverAmt takes the choice from its last argument and not from the profile: false gives
    // s2sec, 20, although star 1 is not held.
    EXPECT_EQ(logic->GetSilverAmt(1, 1, 1, false), 20);
    // A star outside 0 to 4 is worth 0 on either side of the range and is no error, whereas an
    // unknown mission also gives 0 but is logged.
    EXPECT_EQ(logic->GetSilverAmt(1, 1, 5, true), 0);
    EXPECT_EQ(logic->GetSilverAmt(1, 1, -1, true), 0);
    EXPECT_EQ(logic->CalcSilverAward(1, 1, 7), 0);
    // This must stand before the 9/9 request, which logs an error on purpose.
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
    EXPECT_EQ(logic->GetSilverAmt(9, 9, 0, true), 0);
    EXPECT_TRUE(log.Contains("no mission 9/9", engine::LogLevel::Error));
}

// ---- achievements ----

struct Earning {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(Profile&, PlayerStat&);
    // The ids are compared as a sequence, so a row must list them in the order in which they are
    // announced.
    std::vector<int32_t> earned;  // in catalogue order
};

const Earning kEarnings[] = {
    {"nothing yet", [](Profile&, PlayerStat&) {}, {}},
    {"an hour in missions, profile and flight together",
     [](Profile& p, PlayerStat& s) {
         // 3000 + 600 = 3600 just reaches the medal, and neither part does so alone. The next
         // row's 2999 + 600 = 3599 must not.
         p.mTimeInMission = 3000;
         s.mTimeInMission = 600;
     },
     {6}},
    {"a minute short of the hour",
     [](Profile& p, PlayerStat& s) {
         p.mTimeInMission = 2999;
         s.mTimeInMission = 600;
     },
     {}},
    {"three owned planes, one of them gold only",
     [](Profile& p, PlayerStat&) {
         // Only two planes are added: the third comes from the starting items given before the
         // setup. In the next row one plane and one other item therefore make two planes.
         p.AddPurchasable(13002000, true);
         p.AddPurchasable(13009000, true);
     },
     {4, 15}},
    {"two owned planes and an owned item that is not a plane",
     [](Profile& p, PlayerStat&) {
         p.AddPurchasable(13009000, true);
         p.AddPurchasable(14001000, true);
     },
     {}},
    {"bombs, birds, kills and rings, profile plus flight",
     [](Profile& p, PlayerStat& s) {
         // Profile and flight meet the marks together: 50 bombs, 10 birds, 5 air kills and 50
         // ground kills. The 50 rings come from the flight alone.
         p.mBombsDropped = 45;
         s.mBombsDropped = 5;
         p.mBirdsKilled = 9;
         s.mBirdsKilled = 1;
         p.mAirTargetsDestroyed = 4;
         s.mAirTargetsDestroyed = 1;
         p.mGroundTargetsDestroyed = 49;
         s.mLandTargetsDestroyed = 1;
         s.mRingsHit = 50;
     },
     {3, 8, 11, 14, 21}},
    {"a silver balance, stars and completed missions",
     [](Profile& p, PlayerStat&) {
         p.mSilver = 50000;
         p.mMissionsCompleted = 10;
         // 25 stars spread over regions 0 to 2 at sequence 0, with the last five in region 2.
         for (int i = 0; i < 25; ++i)
             p.AwardStar(i / 10, 0, i % 10);
     },
     {0, 1, 12, 17}},
};

TEST_F(CommitTest, AchievementsAreEarnedByTheirTypeAndKeptAtOnce) {
    for (const Earning& e : kEarnings) {
        SCOPED_TRACE(e.what);
        P() = Profile();
        // The new profile owns nothing, so the starting items are given again; the plane rows
        // count on them.
        logic->GivePlayerOwnedItems();
        stat->Reset();
        shown.clear();
        // Removing the file makes sure that a later load reads what this row's check wrote and not
        // the result of an earlier row.
        std::filesystem::remove(Folder() + "profiles.json");
        e.setup(P(), *stat);
        achievements->CheckForAchievements();
        EXPECT_EQ(shown, e.earned);
        for (int32_t id : e.earned)
            EXPECT_TRUE(P().HasAchievement(id)) << id;
        // No commit runs in this test, so a file that holds the medals can only come from the
        // check itself. Rows without a medal make no claim about the file.
        if (!e.earned.empty()) {
            Profile saved;
            ASSERT_EQ(saved.LoadFromJsonFile(Folder() + "profiles.json", true), Profile::FileLoad::LOADED);
            EXPECT_EQ(saved.mAchievementsEarned, P().mAchievementsEarned);
        }
        // A second check finds nothing new.
        shown.clear();
        achievements->CheckForAchievements();
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(CommitTest, TheCheckRunsEveryFiveSecondsOfGameTimeWhileChecking) {
    rt.Frame(0.25f);  // the components start
    achievements->BeginCheckingForAchievements();
    P().mMissionsCompleted = 1;  // earns the first medal at the next check
    // 19 frames of 0.25 s make 4.75 s, and the next one reaches 5. The step is exact in binary, so
    // the sum has no rounding that could move the check by a frame.
    for (int i = 0; i < 19; ++i)
        rt.Frame(0.25f);
    EXPECT_TRUE(shown.empty()) << "4.75 s";
    rt.Frame(0.25f);
    EXPECT_EQ(shown, (std::vector<int32_t>{0}));

    // Paused, the frame time is 0 and no check comes.
    P().mMissionsCompleted = 10;
    // 40 frames would span 10 s, two full intervals, but at scale 0 they add no game time although
    // the second medal is already due.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 40; ++i)
        rt.Frame(0.25f);
    EXPECT_EQ(shown.size(), 1u);
    // The scale is global and has to be put back, both for the 20 frames that follow and for later
    // tests.
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 20; ++i)
        rt.Frame(0.25f);
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1}));

    // Two more intervals pass with a raised mission count, and no check may announce anything.
    achievements->EndChecking();
    P().mMissionsCompleted = 50;
    for (int i = 0; i < 40; ++i)
        rt.Frame(0.25f);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(StatManager::Instance(), achievements);
}

TEST_F(CommitTest, TheSoundBarrierMedalIsAwardedOnce) {
    // The constant is a position in the catalogue, while the profile and the message use the
    // entry's id, so the entry is looked up first.
    const AchievementInfo* mach1 =
        AchievementInfoList::Instance()->GetItem(StatManager::MACH1_ACHIEVEMENT_INDEX);
    ASSERT_NE(mach1, nullptr);
    engine::Message msg{};
    // The handler is called directly with an empty message. The second call finds the medal in the
    // profile and must not announce it again.
    achievements->HandlePlayerAtMach1(msg);
    achievements->HandlePlayerAtMach1(msg);
    EXPECT_EQ(shown, (std::vector<int32_t>{mach1->mId}));
    EXPECT_TRUE(P().HasAchievement(mach1->mId));
    // Its type is tested by no check: a check does not take it back or show it again.
    achievements->CheckForAchievements();
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace

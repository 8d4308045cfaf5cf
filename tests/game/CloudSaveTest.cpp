// The controller's cloud copy of the profile through the platform's saved games: the conflict rule
// as a table, the copy's ASCII bytes keeping every character, sign-in with its pull (adopting a
// higher save counter only), a failed sign-in, pushes skipped while busy, failed opens, reads and
// commits that report failure and leave nothing busy, a pull that waits for a running push, and a
// second process writing the slot between this game's open and commit.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameService.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/platform/SavedGameStore.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

using engine::GameService;
using engine::SavedGameOperation;
using engine::SavedGameRequestStatus;
using engine::SavedGameStore;
using Bytes = std::vector<uint8_t>;
using Choice = GameLogic::CloudChoice;

Profile WithVersion(int32_t version, const std::string& name = "pilot") {
    Profile p;
    p.mVersion = version;
    p.mName = name;
    return p;
}

Bytes CopyOf(const Profile& p) {
    return GameLogic::CloudBytes(p.ToJsonString());
}

int gProfileChanged = 0;  // "PROFILE_CHANGED" messages seen
void OnProfileChanged(const engine::Message&) {
    ++gProfileChanged;
}

class CloudSaveTest : public ControllerTest {
protected:
    CloudSaveTest() {
        engine::Platform::ResetForTests();
        gProfileChanged = 0;
        MsgProfileChanged::Add(&OnProfileChanged);
        logic = MakeLogic();
    }
    void TearDown() override {
        engine::Platform::ResetForTests();
        ControllerTest::TearDown();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            rt.Frame(kFrame);
        return done();
    }
    bool Idle() const { return !logic->mGpsPullingData && !logic->mGpsPushingData; }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            rt.Frame(kFrame);
    }

    std::string SlotFolder() const { return engine::PlatformSettings::Current().SavedGamesFolder(); }
    // Writes a copy into the slot as another device would.
    void Seed(const Bytes& data) {
        SavedGameStore store(SlotFolder());
        SavedGameStore::OpenResult r = store.Open(GameLogic::CLOUD_SLOT);
        ASSERT_EQ(r.status, SavedGameRequestStatus::Success);
        ASSERT_EQ(store.Commit(r.metadata, {}, data, 1).status, SavedGameRequestStatus::Success);
    }
    // The slot's current copy read as a profile (none when empty or unreadable).
    std::optional<Profile> SlotProfile() {
        SavedGameStore store(SlotFolder());
        SavedGameStore::OpenResult r = store.Open(GameLogic::CLOUD_SLOT);
        EXPECT_FALSE(r.conflict);
        SavedGameStore::ReadResult data = store.Read(r.metadata);
        if (data.data.empty()) return std::nullopt;
        for (uint8_t b : data.data)
            EXPECT_LT(b, 0x80) << "the copy is ASCII";
        Profile p;
        if (!p.FromJsonString(std::string(data.data.begin(), data.data.end()))) return std::nullopt;
        return p;
    }
    // Signs in (the pull included); what the connect callback got.
    std::optional<bool> Connect() {
        std::optional<bool> connected;
        logic->GpsConnect([&](bool ok) { connected = ok; });
        EXPECT_TRUE(RunUntil([&] { return connected.has_value() && Idle(); }));
        return connected;
    }

    GameLogic* logic = nullptr;
};

TEST_F(CloudSaveTest, TheConflictRuleTable) {
    const Bytes small(900, ' ');
    const Bytes empty;
    const Bytes blank(1200, '\0');
    const Bytes garbage(1500, 'x');
    struct Case {
        const char* name;
        Bytes base;
        Bytes unmerged;
        Choice expect;
    };
    const Case cases[] = {
        {"a short base copy loses whatever its counter", small, CopyOf(WithVersion(1)), Choice::UNMERGED},
        {"a short unmerged copy loses", CopyOf(WithVersion(1)), small, Choice::BASE},
        {"both short: the unmerged copy", small, Bytes(999, ' '), Choice::UNMERGED},
        {"a missing base copy", empty, CopyOf(WithVersion(1)), Choice::UNMERGED},
        {"a missing unmerged copy", CopyOf(WithVersion(1)), empty, Choice::BASE},
        {"equal counters: the base copy", CopyOf(WithVersion(7)), CopyOf(WithVersion(7)), Choice::BASE},
        {"a higher base counter", CopyOf(WithVersion(9)), CopyOf(WithVersion(7)), Choice::BASE},
        {"a higher unmerged counter", CopyOf(WithVersion(7)), CopyOf(WithVersion(8)), Choice::UNMERGED},
        {"an unreadable base copy", garbage, CopyOf(WithVersion(1)), Choice::UNMERGED},
        {"an unreadable unmerged copy", CopyOf(WithVersion(1)), blank, Choice::BASE},
        {"both unreadable: the base copy", garbage, blank, Choice::BASE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameLogic::ChooseCloudCopy(c.base, c.unmerged), c.expect);
    }
    EXPECT_GT(CopyOf(WithVersion(7)).size(), GameLogic::CLOUD_MIN_COPY_BYTES);
}

TEST_F(CloudSaveTest, TheCopyIsAsciiAndKeepsEveryCharacter) {
    const std::string name =
        "\xC3\x91"
        "and\xC3\xBA \xE9\xA3\x9B\xE8\xA1\x8C \xF0\x9F\x9B\xA9 \"q\"";
    const Bytes bytes = CopyOf(WithVersion(3, name));
    for (uint8_t b : bytes)
        ASSERT_LT(b, 0x80);
    Profile back;
    ASSERT_TRUE(back.FromJsonString(std::string(bytes.begin(), bytes.end())));
    EXPECT_EQ(back.mName, name);
    EXPECT_EQ(back.mVersion, 3);
}

TEST_F(CloudSaveTest, SignInPullsAndAdoptsOnlyAHigherCounter) {
    struct Case {
        const char* name;
        std::optional<Profile> cloud;  // none: an empty slot
        Bytes rawCloud;                // used when cloud is none and this is not empty
        int32_t local;
        std::string expectName;
        int32_t expectLocal;
        std::optional<int32_t> expectSlot;  // none: the slot stays empty
    };
    const Case cases[] = {
        {"a higher cloud counter is adopted, saved and pushed back",
         WithVersion(12, "Cloud \xC3\x91"),
         {},
         10,
         "Cloud \xC3\x91",
         13,
         13},
        {"the same counter is not adopted; the local profile is saved once",
         WithVersion(10, "Cloud"),
         {},
         10,
         "Local",
         11,
         11},
        {"a lower cloud counter stays behind", WithVersion(4, "Cloud"), {}, 10, "Local", 11, 11},
        {"an empty slot changes nothing", std::nullopt, {}, 10, "Local", 10, std::nullopt},
        {"a damaged copy is replaced by the local profile", std::nullopt, Bytes(2000, '{'), 10, "Local", 11,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Platform::ResetForTests();
        std::filesystem::remove_all(SlotFolder());
        logic->mGpsGameClient = nullptr;
        logic->mCloudAuthenticated = false;
        if (c.cloud)
            Seed(CopyOf(*c.cloud));
        else if (!c.rawCloud.empty())
            Seed(c.rawCloud);
        logic->GetProfile() = WithVersion(c.local, "Local");
        gProfileChanged = 0;
        const std::optional<bool> connected = Connect();
        ASSERT_EQ(connected, std::optional<bool>(true));
        EXPECT_TRUE(logic->mCloudAuthenticated);
        EXPECT_EQ(logic->GetProfile().mName, c.expectName);
        EXPECT_EQ(logic->GetProfile().mVersion, c.expectLocal);
        EXPECT_EQ(gProfileChanged, c.expectSlot ? 1 : 0);
        const std::optional<Profile> slot = SlotProfile();
        ASSERT_EQ(slot.has_value(), c.expectSlot.has_value());
        if (slot) {
            EXPECT_EQ(slot->mVersion, *c.expectSlot);
            EXPECT_EQ(slot->mName, c.expectName);
        }
    }
}

TEST_F(CloudSaveTest, AFailedSignInKeepsTheGameOnLocalSaves) {
    GameService::Instance().ScriptSignIn(false);
    EXPECT_EQ(Connect(), std::optional<bool>(false));
    EXPECT_FALSE(logic->mCloudAuthenticated);
    bool called = false;
    logic->CloudPushSave([&](bool) { called = true; });
    logic->SaveProfile(true);
    RunFrames(30);
    EXPECT_FALSE(called);
    EXPECT_FALSE(SlotProfile().has_value());
    EXPECT_EQ(logic->GetProfile().mVersion, 1);  // the local save happened
}

TEST_F(CloudSaveTest, APushWhileBusyIsSkippedAndTheNextSaveArrives) {
    ASSERT_EQ(Connect(), std::optional<bool>(true));
    GameService::Instance().ScriptAnswerDelay(0.1);
    logic->GetProfile().mVersion = 20;
    logic->SaveProfile(true);  // 21 opens the slot
    std::optional<bool> second;
    logic->CloudPushSave([&](bool ok) { second = ok; });  // skipped: never answered
    logic->SaveProfile(true);                             // 22: no second push
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    RunFrames(30);
    EXPECT_FALSE(second.has_value());
    // The one push writes the profile as it stands when the open answers.
    EXPECT_EQ(SlotProfile()->mVersion, 22);
    EXPECT_EQ(GameService::Instance().Store().Open(GameLogic::CLOUD_SLOT).metadata.revision,
              1u);  // one commit
    engine::DeviceClock::SetTimeZone(engine::TimeZone::FixedOffset(-300));
    engine::DeviceClock::SetClock(
        std::make_shared<engine::FixedLocalClock>(engine::UtcFromCivil(2026, 1, 2, 3, 4, 5)));
    logic->SaveProfile(true);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(SlotProfile()->mVersion, 23);
    // The copy's metadata: as many minutes played as saves, and when it was saved, in local time.
    const engine::SavedGameMetadata meta =
        GameService::Instance().Store().Open(GameLogic::CLOUD_SLOT).metadata;
    EXPECT_EQ(meta.totalTimePlayed, std::chrono::minutes{23});
    EXPECT_EQ(meta.description, "Saved at: 01/01/2026 22:04:05");
}

// Each failure ends its operation with a false answer and leaves no busy flag, so the next save
// still reaches the slot.
TEST_F(CloudSaveTest, FailedOpensReadsAndCommitsReportFailureAndLeaveNothingBusy) {
    struct Case {
        const char* name;
        SavedGameOperation failing;
        bool pull;  // the failing operation is a pull's (else a push's)
    };
    const Case cases[] = {
        {"a pull whose open fails", SavedGameOperation::Open, true},
        {"a pull whose read fails", SavedGameOperation::Read, true},
        {"a push whose open fails", SavedGameOperation::Open, false},
        {"a push whose commit fails", SavedGameOperation::Commit, false},
    };
    ASSERT_EQ(Connect(), std::optional<bool>(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameService::Instance().ScriptNextFailure(c.failing, SavedGameRequestStatus::InternalError);
        std::optional<bool> answer;
        if (c.pull)
            logic->CloudPullSave([&](bool ok) { answer = ok; });
        else
            logic->CloudPushSave([&](bool ok) { answer = ok; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(*answer);
        EXPECT_TRUE(Idle());
        logic->SaveProfile(true);
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
        ASSERT_TRUE(SlotProfile().has_value());
        EXPECT_EQ(SlotProfile()->mVersion, logic->GetProfile().mVersion);
    }
}

TEST_F(CloudSaveTest, APullAskedForDuringAPushWaitsForIt) {
    ASSERT_EQ(Connect(), std::optional<bool>(true));
    GameService::Instance().ScriptAnswerDelay(0.1);
    std::vector<std::string> order;
    logic->GetProfile().mVersion = 30;
    logic->CloudPushSave([&](bool ok) { order.push_back(ok ? "push ok" : "push failed"); });
    logic->CloudPullSave([&](bool ok) { order.push_back(ok ? "pull ok" : "pull failed"); });
    EXPECT_TRUE(logic->mGpsPullingData);
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2 && Idle(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"push ok", "pull ok"}));
    // The pull read the pushed copy (no conflict, nothing adopted) and its own save reached the slot.
    EXPECT_EQ(logic->GetProfile().mVersion, 31);
    EXPECT_EQ(SlotProfile()->mVersion, 31);
}

// Another process (a second device) writes the slot after this game opened it for a push and
// before its commit: the commit is kept as the unmerged copy and the next pull meets both copies.
// The rule keeps the higher counter and the pull adopts it only when it is the other's.
TEST_F(CloudSaveTest, ASecondProcessWritingTheSlotMeetsTheConflictRule) {
    struct Case {
        const char* name;
        int32_t mine;
        int32_t other;
        std::string expectName;
        int32_t expectVersion;
    };
    const Case cases[] = {
        {"the other copy is newer", 20, 30, "Other", 31},
        {"this copy is newer", 40, 30, "Mine", 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Platform::ResetForTests();
        std::filesystem::remove_all(SlotFolder());
        logic->mGpsGameClient = nullptr;
        logic->mCloudAuthenticated = false;
        logic->GetProfile() = WithVersion(1, "Mine");
        ASSERT_EQ(Connect(), std::optional<bool>(true));

        GameService::Instance().ScriptAnswerDelay(0.5);
        logic->GetProfile().mVersion = c.mine;
        std::optional<bool> pushed;
        logic->CloudPushSave([&](bool ok) { pushed = ok; });
        RunFrames(40);  // the open has answered (0.5 s); the commit waits until 1 s
        ASSERT_TRUE(logic->mGpsPushingData);

        const std::string folder = SlotFolder();
        const Bytes other = CopyOf(WithVersion(c.other, "Other"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SavedGameStore store(folder);
            SavedGameStore::OpenResult r = store.Open(GameLogic::CLOUD_SLOT);
            SavedGameStore::CommitResult w = store.Commit(r.metadata, {}, other, 2);
            ::_exit(r.status == SavedGameRequestStatus::Success &&
                            w.status == SavedGameRequestStatus::Success && !w.conflict
                        ? 0
                        : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        ASSERT_TRUE(RunUntil([&] { return pushed.has_value(); }));
        EXPECT_TRUE(*pushed);
        GameService::Instance().ScriptAnswerDelay(0);
        std::optional<bool> pulled;
        logic->CloudPullSave([&](bool ok) { pulled = ok; });
        ASSERT_TRUE(RunUntil([&] { return pulled.has_value() && Idle(); }));
        EXPECT_TRUE(*pulled);
        EXPECT_EQ(logic->GetProfile().mName, c.expectName);
        EXPECT_EQ(logic->GetProfile().mVersion, c.expectVersion);
        const std::optional<Profile> slot = SlotProfile();  // settled: no conflict left
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(slot->mVersion, c.expectVersion);
        EXPECT_EQ(slot->mName, c.expectName);
    }
}

}  // namespace

// The saved-game store and the game service around it: sign-in outcomes, a round trip with its
// metadata, a commit on a stale revision and its conflict, two processes on one folder, and
// failed opens and reads that report failure and leave nothing busy.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameService.hpp"
#include "engine/platform/LocalClock.hpp"
#include "engine/platform/PlatformQueue.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::GameService;
using engine::SavedGameMetadata;
using engine::SavedGameRequestStatus;
using engine::SavedGameStore;
using Status = SavedGameRequestStatus;
using Bytes = std::vector<uint8_t>;

// Besides naming the slot to the service, this is the stem of the files the tests touch by hand:
// saveData3.lock and saveData3.slot.json.
constexpr const char* kSlot = "saveData3";

// Copies the characters without a terminator, so a size in the metadata can be compared with the
// string's own size().
Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Both set flags are raised because a value counts only with its flag: a default-made update, as
// Commit below passes when given none, leaves the stored description and played time alone.
engine::SavedGameMetadataUpdate Update(const std::string& description, int playedMinutes) {
    engine::SavedGameMetadataUpdate u;
    u.setDescription = true;
    u.description = description;
    u.setPlayedTime = true;
    u.playedTime = std::chrono::minutes{playedMinutes};
    return u;
}

// Everything one open reported.
struct OpenOutcome {
    bool done = false;
    // Starts as a failure, so an open whose completion callback never ran cannot be taken for a
    // success.
    Status status = Status::InternalError;
    SavedGameMetadata metadata;
    int conflicts = 0;  // conflict callbacks seen
    Bytes baseData;     // the last conflict's copies
    Bytes unmergedData;
    SavedGameMetadata base;
    SavedGameMetadata unmerged;
};

// The service answers through callbacks while frames run. Open, Read and Commit below turn that
// into plain calls: start the request, run frames until its callback has filled a local, return
// the local. RunUntil gives up after 600 frames, ten seconds of runtime time, and the helper then
// records a test failure.
class SavedGamesTest : public PlatformTest {
protected:
    GameService& Service() { return GameService::Instance(); }

    // Has to return void, as the ASSERT macros leave the function with a bare return. Configure's
    // true switches saved games on; without it the sign-in would succeed but SavedGame() would be
    // null, as SignInOutcomes shows.
    void SignIn() {
        Service().Configure({true});
        Service().Activate();
        std::optional<bool> answer;
        Service().Authenticate([&](bool ok) { answer = ok; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        ASSERT_TRUE(*answer);
        ASSERT_NE(Service().SavedGame(), nullptr);
    }

    // Opens the slot; chooseUnmerged (when set) settles a conflict with that copy, else the open
    // is left waiting at its conflict.
    OpenOutcome Open(std::optional<bool> chooseUnmerged = false) {
        OpenOutcome out;
        // The true after the data source asks for both copies' data to be fetched ahead, which is
        // what fills baseData and unmergedData at a conflict. With false they arrive empty.
        Service().SavedGame()->OpenWithManualConflictResolution(
            kSlot, engine::DataSource::ReadCacheOrNetwork, true,
            [&](engine::ConflictResolver resolver, const SavedGameMetadata& base, const Bytes& baseData,
                const SavedGameMetadata& unmerged, const Bytes& unmergedData) {
                ++out.conflicts;
                out.base = base;
                out.unmerged = unmerged;
                out.baseData = baseData;
                out.unmergedData = unmergedData;
                // The bare test asks whether a choice was given, not what it is: an optional
                // holding false still enters and picks the base. The star then reads the choice
                // itself.
                if (chooseUnmerged) resolver.ChooseMetadata(*chooseUnmerged ? unmerged : base);
            },
            [&](Status status, const SavedGameMetadata& m) {
                out.done = true;
                out.status = status;
                out.metadata = m;
            });
        // With a choice to make, the open is over at its completion callback. Without one that
        // callback is held back by the unsettled conflict, so the wait ends at the conflict
        // instead; an empty choice on a slot without a conflict therefore fails here.
        EXPECT_TRUE(RunUntil([&] { return chooseUnmerged ? out.done : out.conflicts > 0; }));
        return out;
    }

    std::pair<Status, Bytes> Read(const SavedGameMetadata& m) {
        std::optional<std::pair<Status, Bytes>> out;
        Service().SavedGame()->ReadBinaryData(m, [&](Status s, const Bytes& data) { out.emplace(s, data); });
        EXPECT_TRUE(RunUntil([&] { return out.has_value(); }));
        // If no answer came, the caller gets an error status and empty data instead of a
        // dereferenced empty optional, so the test can go on to report what it expected.
        return out.value_or(std::pair{Status::InternalError, Bytes{}});
    }

    // The metadata passed in decides the outcome: its revision is the one the new data claims to
    // follow. If the slot has moved on since, the commit still reports Success and the clash shows
    // at the next open.
    std::pair<Status, SavedGameMetadata> Commit(const SavedGameMetadata& m, const std::string& text,
                                                const engine::SavedGameMetadataUpdate& update = {}) {
        std::optional<std::pair<Status, SavedGameMetadata>> out;
        Service().SavedGame()->CommitUpdate(m, update, BytesOf(text),
                                            [&](Status s, const SavedGameMetadata& r) { out.emplace(s, r); });
        EXPECT_TRUE(RunUntil([&] { return out.has_value(); }));
        return out.value_or(std::pair{Status::InternalError, SavedGameMetadata{}});
    }

    // The slot's lock can be taken at once: no open, read or commit still holds it.
    bool SlotLockIsFree() {
        // A flock lock belongs to the open file description, so this new descriptor is refused
        // even when the holder is this same process. LOCK_NB makes it report that at once instead
        // of waiting. A lock file not there yet is created and counts as free, one that cannot be
        // opened counts as not free, and the close gives up the lock just taken.
        const std::string path = PlatformSettingsFolder() + "/" + kSlot + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }
    std::string PlatformSettingsFolder() { return engine::PlatformSettings::Current().SavedGamesFolder(); }
};

TEST_F(SavedGamesTest, SignInOutcomes) {
    struct Case {
        const char* name;
        // The first two say whether Configure and Activate are called at all. In the two cases
        // that leave one out the script still says succeed, so the failed sign-in comes from the
        // missing call alone.
        bool configure, activate, enableSavedGames, scriptSucceed;
        double delaySeconds;
        bool expectSignedIn, expectClient;
    };
    const Case cases[] = {
        {"succeeds", true, true, true, true, 0, true, true},
        {"fails", true, true, true, false, 0, false, false},
        {"slow", true, true, true, true, 2.0, true, true},
        {"saved games off: signed in, no client", true, true, false, true, 0, true, false},
        {"not active", true, false, true, true, 0, false, false},
        {"not configured", false, true, true, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is one shared instance, so a sign-in from the previous case would otherwise
        // carry into this one. The folder is set after the reset, in the same order as in the
        // fixture's constructor.
        engine::Platform::ResetForTests();
        engine::PlatformSettings::Current().savedGamesFolder = (mDir / "saves").string();
        if (c.configure) Service().Configure({c.enableSavedGames});
        if (c.activate) Service().Activate();
        Service().ScriptSignIn(c.scriptSucceed, c.delaySeconds);
        std::optional<bool> answer;
        int calls = 0;
        Service().Authenticate([&](bool ok) {
            answer = ok;
            ++calls;
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        if (c.delaySeconds > 0) {
            // For the two-second case this is 2.0 * 60 - 6 = 114 frames, or 1.9 seconds: close to
            // the answer, with six frames of margin against rounding in the frame times.
            RunFrames(static_cast<int>(c.delaySeconds * 60) - 6);
            EXPECT_FALSE(answer.has_value()) << "a slow sign-in answered early";
        }
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        // Two frames more, so that a second call of the callback would have time to show up in the
        // count.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(*answer, c.expectSignedIn);
        EXPECT_EQ(Service().IsAuthenticated(), c.expectSignedIn);
        EXPECT_EQ(Service().SavedGame() != nullptr, c.expectClient);
    }
}

TEST_F(SavedGamesTest, RoundTripKeepsDataAndMetadata) {
    const engine::UtcTime stamp = engine::UtcFromCivil(2026, 5, 4, 12, 30);
    // With the clock fixed, the time a commit stamps on the slot is known exactly and can be
    // compared for equality below.
    engine::DeviceClock::SetClock(std::make_shared<engine::FixedLocalClock>(stamp));
    SignIn();

    // Nothing has been written to this folder yet: opening an unknown slot is a success with size
    // 0, and reading it gives empty data, not an error.
    OpenOutcome fresh = Open();
    ASSERT_EQ(fresh.status, Status::Success);
    EXPECT_EQ(fresh.metadata.filename, kSlot);
    EXPECT_EQ(fresh.metadata.size, 0);
    EXPECT_EQ(Read(fresh.metadata).second, Bytes{});

    const std::string profile = "{\"mVersion\":12,\"mGold\":340}";
    auto [commitStatus, written] =
        Commit(fresh.metadata, profile, Update("Saved at: 04/05/2026 12:30:00", 12));
    ASSERT_EQ(commitStatus, Status::Success);

    OpenOutcome again = Open();
    ASSERT_EQ(again.status, Status::Success);
    EXPECT_EQ(again.conflicts, 0);
    EXPECT_EQ(again.metadata.description, "Saved at: 04/05/2026 12:30:00");
    EXPECT_EQ(again.metadata.totalTimePlayed, std::chrono::minutes{12});
    EXPECT_EQ(again.metadata.lastModifiedTimestamp, stamp.time_since_epoch().count());
    EXPECT_EQ(again.metadata.size, static_cast<int64_t>(profile.size()));
    EXPECT_GT(again.metadata.revision, fresh.metadata.revision);
    // The metadata a commit hands back carries the same revision as the next open reports.
    EXPECT_EQ(again.metadata.revision, written.revision);
    auto [readStatus, data] = Read(again.metadata);
    EXPECT_EQ(readStatus, Status::Success);
    EXPECT_EQ(data, BytesOf(profile));

    // An update that sets nothing keeps the description and the played time.
    ASSERT_EQ(Commit(again.metadata, "{}").first, Status::Success);
    OpenOutcome third = Open();
    EXPECT_EQ(third.metadata.description, "Saved at: 04/05/2026 12:30:00");
    EXPECT_EQ(third.metadata.totalTimePlayed, std::chrono::minutes{12});
    EXPECT_EQ(third.metadata.size, 2);
}

TEST_F(SavedGamesTest, AStaleCommitConflictsAndTheChosenCopyStays) {
    for (bool chooseUnmerged : {false, true}) {
        SCOPED_TRACE(chooseUnmerged ? "unmerged chosen" : "base chosen");
        engine::Platform::ResetForTests();
        // Each pass has a folder of its own, so the second starts from an empty slot and not from
        // the copy the first pass settled on.
        engine::PlatformSettings::Current().savedGamesFolder = (mDir / (chooseUnmerged ? "u" : "b")).string();
        SignIn();
        OpenOutcome first = Open();
        OpenOutcome second = Open();  // both read the same revision
        // Opening does not reserve the slot, so both handles are good until one commits. This
        // commit raises the revision past the one that first.metadata still holds.
        ASSERT_EQ(Commit(second.metadata, "written second, committed first", Update("second", 7)).first,
                  Status::Success);
        // The first copy is now stale: its commit is accepted and becomes the conflicting copy.
        ASSERT_EQ(Commit(first.metadata, "written first, committed late", Update("first", 9)).first,
                  Status::Success);

        // The base is the copy current in the slot, here the one committed in time; the unmerged
        // copy is the one that came in on the stale revision.
        OpenOutcome conflict = Open(chooseUnmerged);
        ASSERT_EQ(conflict.status, Status::Success);
        ASSERT_EQ(conflict.conflicts, 1);
        EXPECT_EQ(conflict.baseData, BytesOf("written second, committed first"));
        EXPECT_EQ(conflict.unmergedData, BytesOf("written first, committed late"));
        EXPECT_EQ(conflict.base.description, "second");
        EXPECT_EQ(conflict.unmerged.description, "first");
        EXPECT_EQ(conflict.unmerged.totalTimePlayed, std::chrono::minutes{9});
        const std::string kept =
            chooseUnmerged ? "written first, committed late" : "written second, committed first";
        EXPECT_EQ(Read(conflict.metadata).second, BytesOf(kept));

        // Settled: the next open sees no conflict, and a handle from before the choice is stale.
        OpenOutcome after = Open();
        EXPECT_EQ(after.conflicts, 0);
        EXPECT_EQ(Read(after.metadata).second, BytesOf(kept));
        EXPECT_EQ(Read(second.metadata).first, Status::BadInputError);
    }
}

TEST_F(SavedGamesTest, AConflictMayBeSettledAfterItsCallbackReturns) {
    SignIn();
    OpenOutcome a = Open();
    OpenOutcome b = Open();
    Commit(b.metadata, "b");
    // Committed from the same revision as b but later, so "a" becomes the unmerged copy and "b"
    // stays the base.
    Commit(a.metadata, "a");

    std::optional<engine::ConflictResolver> kept;
    SavedGameMetadata unmerged;
    bool done = false;
    Service().SavedGame()->OpenWithManualConflictResolution(
        kSlot, engine::DataSource::ReadNetworkOnly, false,
        [&](engine::ConflictResolver r, const SavedGameMetadata&, const Bytes& baseData,
            const SavedGameMetadata& u, const Bytes& unmergedData) {
            EXPECT_TRUE(baseData.empty() && unmergedData.empty()) << "data handed over without prefetch";
            // Both are copied out, because they are used after the callback has returned: the
            // resolver is what lets the waiting open go on.
            kept = r;
            unmerged = u;
        },
        [&](Status, const SavedGameMetadata&) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return kept.has_value(); }));
    // Half a second of frames, in which an open that settled itself would have finished.
    RunFrames(30);
    EXPECT_FALSE(done) << "the open finished without a choice";
    kept->ChooseMetadata(unmerged);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The unmerged copy was chosen, so the slot now holds "a". This open uses the helper's default
    // choice of the base, which plays no part as no conflict is left.
    EXPECT_EQ(Read(Open().metadata).second, BytesOf("a"));
}

TEST_F(SavedGamesTest, AFailedOpenOrReadReportsFailureAndLeavesNothingBusy) {
    SignIn();
    // Puts a healthy slot on disk, so that there is a slot file to take the text from below.
    ASSERT_EQ(Commit(Open().metadata, "kept").first, Status::Success);

    struct Case {
        const char* name;
        // Run after the slot has been made healthy and just before the failing request.
        std::function<void()> arrange;  // what goes wrong
        bool failOpen;                  // the open fails (else the read)
        Status expect;
    };
    const std::string slotFile = PlatformSettingsFolder() + "/" + kSlot + ".slot.json";
    std::string slotText;
    {
        std::ifstream f(slotFile);
        slotText.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next request looks at it.
    auto writeSlot = [&](const std::string& text) { std::ofstream(slotFile, std::ios::trunc) << text; };
    // A scripted failure hits the next request of its kind: the Read one lets the open before it
    // succeed, and the Open one is used up by the time the slot is opened again.
    const Case cases[] = {
        {"service fails the open",
         [&] { Service().ScriptNextFailure(engine::SavedGameOperation::Open, Status::TimeoutError); }, true,
         Status::TimeoutError},
        {"service fails the read",
         [&] { Service().ScriptNextFailure(engine::SavedGameOperation::Read, Status::InternalError); }, false,
         Status::InternalError},
        {"slot file is garbage", [&] { writeSlot("{not json"); }, true, Status::InternalError},
        {"data file is gone",
         [&] {
             // The data lies in files apart from the slot file, so with these removed the open
             // still succeeds and the read is what fails.
             for (const auto& e : std::filesystem::directory_iterator(PlatformSettingsFolder()))
                 if (e.path().extension() == ".data") std::filesystem::remove(e.path());
         },
         false, Status::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Order matters here: restore the slot, commit good data, take the slot text again, then
        // break something. The commit changes the slot, so an older text would put back an
        // outdated state in the repair further down.
        writeSlot(slotText);
        ASSERT_EQ(Commit(Open().metadata, "kept").first, Status::Success);
        {
            std::ifstream f(slotFile);
            slotText.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
        c.arrange();
        engine::LogCapture log;
        if (c.failOpen) {
            OpenOutcome o = Open();
            EXPECT_TRUE(o.done);
            EXPECT_EQ(o.status, c.expect);
        } else {
            OpenOutcome o = Open();
            ASSERT_EQ(o.status, Status::Success);
            auto [status, data] = Read(o.metadata);
            EXPECT_EQ(status, c.expect);
            EXPECT_TRUE(data.empty());
        }
        // Checked after a failure in particular: an answer left in the queue would run in a later
        // step, and a lock still held would block the requests that follow.
        EXPECT_EQ(engine::PlatformQueue::Pending(), 0u) << "an answer is still outstanding";
        EXPECT_TRUE(SlotLockIsFree()) << "the slot is still locked";
        // The service goes on: a repaired slot opens, commits and reads again.
        writeSlot(slotText);
        // For the removed data file, restoring the slot text does not bring the data back. The
        // open needs only the slot file, and the commit then supplies new data for the read to
        // find.
        OpenOutcome again = Open();
        ASSERT_EQ(again.status, Status::Success);
        ASSERT_EQ(Commit(again.metadata, "kept").first, Status::Success);
        EXPECT_EQ(Read(Open().metadata).second, BytesOf("kept"));
    }
}

TEST_F(SavedGamesTest, SignedOutRequestsFailWithAnAuthenticationError) {
    SignIn();
    // Fetched before the reset, since SavedGame() returns null once signed out. The pointer has to
    // stay usable across the reset for the commit below.
    engine::SavedGameClient* client = Service().SavedGame();
    OpenOutcome o = Open();
    GameService::ResetForTests();  // signed out while holding the client
    engine::PlatformSettings::Current().savedGamesFolder = (mDir / "saves").string();
    std::optional<Status> commit;
    // The metadata comes from a successful open, and the refusal still arrives through the
    // callback while frames run, as other answers do.
    client->CommitUpdate(o.metadata, {}, BytesOf("x"),
                         [&](Status s, const SavedGameMetadata&) { commit = s; });
    ASSERT_TRUE(RunUntil([&] { return commit.has_value(); }));
    EXPECT_EQ(*commit, Status::AuthenticationError);
    EXPECT_EQ(Service().SavedGame(), nullptr);
}

// A child process writes the slot between this process's open and its commit: the commit lands
// on a stale revision and the next open hands over both copies.
TEST_F(SavedGamesTest, TwoProcessesOnOneFolderConflictForReal) {
    SignIn();
    OpenOutcome mine = Open();
    ASSERT_EQ(mine.status, Status::Success);

    const std::string folder = PlatformSettingsFolder();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child works on the store directly, whose calls return their results at once, so it needs
    // no frames. It leaves by _exit, which skips destructors and the test's teardown; otherwise it
    // would remove the folder the parent is still using.
    if (child == 0) {
        SavedGameStore store(folder);
        SavedGameStore::OpenResult r = store.Open(kSlot);
        const std::string text = "from the other process";
        SavedGameStore::CommitResult c = store.Commit(r.metadata, {}, Bytes(text.begin(), text.end()), 1);
        ::_exit(r.status == Status::Success && c.status == Status::Success && !c.conflict ? 0 : 1);
    }
    int status = 0;
    // Waiting here fixes the order: the child's commit is on disk before the parent commits on the
    // revision it opened earlier. Exit code 0 means the child opened, committed and met no
    // conflict.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(Commit(mine.metadata, "from this process").first, Status::Success);
    // The empty optional is needed, because the helper's default would settle the conflict by
    // taking the base.
    OpenOutcome conflict = Open(std::optional<bool>{});  // look, do not choose yet
    ASSERT_EQ(conflict.conflicts, 1);
    EXPECT_EQ(conflict.baseData, BytesOf("from the other process"));
    EXPECT_EQ(conflict.unmergedData, BytesOf("from this process"));
}

// Two processes commit to one slot as fast as they can, each settling any conflict it meets.
// Every change that was reported as applied to the slot raised the revision exactly once, so
// none was lost to the other process, and the slot reads whole at the end.
TEST_F(SavedGamesTest, ConcurrentProcessesLoseNoChange) {
    const std::string folder = PlatformSettingsFolder();
    constexpr int kRounds = 100;
    // After the fork the processes share no variables, so each child sends its count back through
    // a pipe.
    int pipes[2][2];
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(::pipe(pipes[p]), 0);
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            SavedGameStore store(folder);
            int applied = 0;  // fresh commits and settled conflicts: each raised the revision
            for (int i = 0; i < kRounds; ++i) {
                SavedGameStore::OpenResult r = store.Open(kSlot);
                if (r.status != Status::Success) ::_exit(2);
                if (r.conflict) {
                    // Odd rounds take the unmerged copy and even rounds the current one, so both
                    // ways of settling are raced. The other process may have changed the conflict
                    // since the open; the settlement is then refused, which is expected and simply
                    // not counted.
                    SavedGameStore::OpenResult s = store.Resolve(i % 2 ? r.unmerged : r.metadata);
                    if (s.status == Status::Success) ++applied;
                    continue;
                }
                const std::string text = "process " + std::to_string(p) + " round " + std::to_string(i);
                SavedGameStore::CommitResult c =
                    store.Commit(r.metadata, {}, Bytes(text.begin(), text.end()), i);
                if (c.status != Status::Success) ::_exit(3);
                // A commit that ends as a conflict is kept as the unmerged copy and does not raise
                // the revision, so counting it would make the total too high.
                if (!c.conflict) ++applied;
            }
            // One int fits in the pipe's buffer, so the write does not wait for a reader and the
            // child can exit before the parent, which waits for the exit first, reads the count.
            if (::write(pipes[p][1], &applied, sizeof applied) != sizeof applied) ::_exit(4);
            ::_exit(0);
        }
        ::close(pipes[p][1]);
    }
    int total = 0;
    for (int p = 0; p < 2; ++p) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[p], &status, 0), children[p]);
        ASSERT_TRUE(WIFEXITED(status)) << "child " << p;
        // The exit code tells which step failed: 2 the open, 3 the commit, 4 the write to the
        // pipe.
        ASSERT_EQ(WEXITSTATUS(status), 0) << "child " << p;
        int applied = 0;
        ASSERT_EQ(::read(pipes[p][0], &applied, sizeof applied), static_cast<ssize_t>(sizeof applied));
        ::close(pipes[p][0]);
        total += applied;
    }
    SavedGameStore store(folder);
    SavedGameStore::OpenResult end = store.Open(kSlot);
    ASSERT_EQ(end.status, Status::Success);
    // The slot starts at revision 0 in a fresh folder. If one child applied 90 changes and the
    // other 70, the revision must be 160; a change overwritten by the other process would leave it
    // lower.
    EXPECT_EQ(end.metadata.revision, static_cast<uint64_t>(total));
    EXPECT_EQ(store.Read(end.metadata).status, Status::Success);
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().string().find(".tmp."), std::string::npos) << "left behind: " << e.path();
}

// A conflict settled after a newer stale commit replaced its unmerged copy is refused, so a copy
// nobody was shown is never thrown away; opening again offers the newer one.
TEST_F(SavedGamesTest, ASettlementOfAnOutdatedConflictIsRefused) {
    SavedGameStore store(PlatformSettingsFolder());
    // Taken while the slot is empty and used for both late commits below. It goes stale with the
    // commit on the next line.
    const SavedGameMetadata stale = store.Open(kSlot).metadata;
    ASSERT_EQ(store.Commit(store.Open(kSlot).metadata, {}, BytesOf("current"), 1).status, Status::Success);
    ASSERT_TRUE(store.Commit(stale, {}, BytesOf("first stale"), 2).conflict);
    SavedGameStore::OpenResult seen = store.Open(kSlot);
    ASSERT_TRUE(seen.conflict);
    // The slot keeps one unmerged copy, so this replaces "first stale", while the base and its
    // revision stay as they were.
    ASSERT_TRUE(store.Commit(stale, {}, BytesOf("second stale"), 3).conflict);
    // Even choosing the unchanged base is refused: it would discard "second stale", which the
    // holder of this older result has not seen.
    EXPECT_EQ(store.Resolve(seen.metadata).status, Status::BadInputError);
    SavedGameStore::OpenResult again = store.Open(kSlot);
    ASSERT_TRUE(again.conflict);
    EXPECT_EQ(again.unmergedData, BytesOf("second stale"));
    SavedGameStore::OpenResult settled = store.Resolve(again.unmerged);
    ASSERT_EQ(settled.status, Status::Success);
    EXPECT_EQ(store.Read(settled.metadata).data, BytesOf("second stale"));
}

TEST_F(SavedGamesTest, BadSlotNamesAndOversizedDataAreRefused) {
    SavedGameStore store(PlatformSettingsFolder());
    // The name becomes part of file names in the folder, so separators, a leading dot, a space and
    // the empty name are turned down at the open.
    for (const char* name : {"", "../escape", ".hidden", "a/b", "with space"})
        EXPECT_EQ(store.Open(name).status, Status::BadInputError) << name;
    SavedGameStore::OpenResult r = store.Open(kSlot);
    // One byte over the limit, the smallest size that must be refused.
    const Bytes huge(SavedGameStore::MAX_DATA_BYTES + 1, 'x');
    EXPECT_EQ(store.Commit(r.metadata, {}, huge, 0).status, Status::BadInputError);
    // Differs from the opened metadata in this flag alone, so the flag is what the refusal rests
    // on.
    SavedGameMetadata notOpened = r.metadata;
    notOpened.isOpen = false;
    EXPECT_EQ(store.Commit(notOpened, {}, Bytes{1}, 0).status, Status::BadInputError);
}

}  // namespace

// The advertising stand-in: readiness, a show that ends after its duration with its result on
// the main thread, one show at a time, the headless default, and a game id that stays out of the log.
#include "engine/platform/Advertisement.hpp"

#include <optional>

#include "engine/base/Log.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"

namespace {

using engine::Advertisement;
using engine::PlacementScript;
using engine::ShowResult;

// Checks when and how an ad show reports back, by running frames by hand against scripted
// placements. A test initialises the service, asks for a show with a callback that fills an
// optional, then steps frames until that optional holds a result. An empty optional therefore
// means the show has not answered yet, and the tests read it at both ends of the expected
// duration. Refused shows go through the same callback and report Failed.
class AdvertisementTest : public PlatformTest {};

TEST_F(AdvertisementTest, ShowsEndAfterTheirDurationWithTheirResult) {
    struct Case {
        const char* name;
        // Left empty, ScriptPlacement is not called for the case, so the placement must be ready
        // and finish after the default duration.
        std::optional<PlacementScript> script;  // none: the headless default
        bool expectReady;
        ShowResult expectResult;
        double expectSeconds;  // real time until the result
    };
    const Case cases[] = {
        {"headless default", std::nullopt, true, ShowResult::Finished, Advertisement::DEFAULT_SHOW_SECONDS},
        {"finished", PlacementScript{true, ShowResult::Finished, 2.0}, true, ShowResult::Finished, 2.0},
        {"skipped", PlacementScript{true, ShowResult::Skipped, 0.5}, true, ShowResult::Skipped, 0.5},
        {"failed", PlacementScript{true, ShowResult::Failed, 0.25}, true, ShowResult::Failed, 0.25},
        {"not ready", PlacementScript{false, ShowResult::Finished, 2.0}, false, ShowResult::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same placement name, so state is reset first; otherwise the script
        // and show count of one case would carry into the next.
        engine::Platform::ResetForTests();
        Advertisement::Initialize("1234567", false);
        if (c.script) Advertisement::ScriptPlacement("rewardedVideo", *c.script);
        EXPECT_EQ(Advertisement::IsReady("rewardedVideo"), c.expectReady);
        // Declared before Show because the callback writes to it by reference and runs in a later
        // frame.
        std::optional<ShowResult> result;
        Advertisement::Show("rewardedVideo", [&](ShowResult r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        // Frames are a sixtieth of a second, and the added half rounds to the nearest: 0.25 s
        // gives 15. The show must still run after 14 frames and be over after 16. The unready case
        // gives 0 and skips the early check.
        const int frames = static_cast<int>(c.expectSeconds * 60 + 0.5);
        if (frames > 1) {
            RunFrames(frames - 1);
            EXPECT_FALSE(result.has_value()) << "ended early";
            EXPECT_TRUE(Advertisement::IsShowing());
        }
        RunFrames(2);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expectResult);
        EXPECT_FALSE(Advertisement::IsShowing());
        // A show refused as not ready is not counted, and its scripted Finished is replaced by
        // Failed.
        EXPECT_EQ(Advertisement::ShowCount("rewardedVideo"), c.expectReady ? 1 : 0);
    }
}

TEST_F(AdvertisementTest, OneShowAtATimeAndNothingBeforeInitialisation) {
    std::optional<ShowResult> early;
    EXPECT_FALSE(Advertisement::IsReady("interstitialA"));
    Advertisement::Show("interstitialA", [&](ShowResult r) { early = r; });
    ASSERT_TRUE(RunUntil([&] { return early.has_value(); }, 2));
    EXPECT_EQ(*early, ShowResult::Failed);

    Advertisement::Initialize("1234567", false);
    std::optional<ShowResult> first, second;
    Advertisement::Show("interstitialA", [&](ShowResult r) { first = r; });
    // Asks for a different placement, so the limit of one show holds across placements. The
    // refusal arrives within two frames and leaves the first show running to its normal end.
    Advertisement::Show("rewardedVideo", [&](ShowResult r) { second = r; });
    RunFrames(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, ShowResult::Failed) << "a second show while one runs";
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    EXPECT_EQ(*first, ShowResult::Finished);
}

TEST_F(AdvertisementTest, TheGameIdStaysOutOfTheLogAndAnEmptyOneKeepsAdsOff) {
    engine::LogCapture log;
    Advertisement::Initialize("", false);
    EXPECT_FALSE(Advertisement::IsInitialized());
    EXPECT_TRUE(log.Contains("no game id", engine::LogLevel::Warning));
    // An earlier call with an empty id does not block a later valid one. The capture opened before
    // both calls, so the loop below searches the messages of each.
    Advertisement::Initialize("secret-game-id-5521", false);
    EXPECT_TRUE(Advertisement::IsInitialized());
    EXPECT_FALSE(Advertisement::TestMode());
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.find("secret-game-id-5521"), std::string::npos) << e.text;
}

}  // namespace

// The options screen's logic below its controls: each setting lands in its profile field within
// its range and takes effect; the support mail link survives any device text; deleting the profile
// needs the word and keeps a copy of what was deleted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Device.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/text/Localization.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/WaterGrid.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "tests/game/support/ControllerTest.hpp"
#include "ui/options/OptionsSettings.hpp"
#include "ui/options/ProfileDeletion.hpp"
#include "ui/options/SupportMail.hpp"

namespace {

// A file-level counter, because the message handler is a plain function with no fixture to write
// to. A test that has already caused messages zeroes it again just before the step it measures.
int gChanged = 0;
void CountChange(const engine::Message&) {
    ++gChanged;
}

}  // namespace

class OptionsLogicTest : public ControllerTest {
protected:
    // The counter is zeroed before MakeLogic runs, and the deletion tests compare it without
    // zeroing it again, so they also rely on building the logic to announce nothing.
    OptionsLogicTest() {
        gChanged = 0;
        MsgProfileChanged::Add(&CountChange);
        logic = MakeLogic();
    }
    void TearDown() override {
        // GoogleTest builds a new fixture for each test, so the constructor's Add needs this
        // Remove to keep registrations from outliving their test.
        MsgProfileChanged::Remove(&CountChange);
        // This flag is static and outlives the test; SetCasual(false) and SetAutoAim(false) would
        // otherwise leave it off for whatever runs next.
        GunAutoAim::gAutoAimOn = true;
        ControllerTest::TearDown();
    }
    // Asks the logic for the profile on each call, so checks made after a deletion read the
    // profile that is current then.
    Profile& P() { return logic->GetProfile(); }

    GameLogic* logic = nullptr;
};

TEST_F(OptionsLogicTest, EachSliderWritesItsFieldWithinRangeAndAnnouncesWhereNoted) {
    OptionsSettings s(*logic, nullptr);
    // One row per slider: the setter, a reader for the field it must reach, and whether a single
    // set sends one MsgProfileChanged or none.
    struct Case {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> read;
        bool announced;
    };
    // Pitch belongs to the Y sensitivity and roll to the X one, a pair that is easy to swap.
    const std::vector<Case> cases = {
        {"pitch", [&](float f) { s.SetPitchSens(f); }, [&] { return P().mAccelYSens; }, false},
        {"roll", [&](float f) { s.SetRollSens(f); }, [&] { return P().mAccelXSens; }, false},
        {"touch stick", [&](float f) { s.SetTouchStickSens(f); },
         [&] { return P().mTouchJoystickSensitivity; }, true},
        {"tree density", [&](float f) { s.SetTreeDensity(f); }, [&] { return P().mTreeDensity; }, true},
        {"tree range", [&](float f) { s.SetTreeRange(f); }, [&] { return P().mTreeRange; }, true},
        {"terrain", [&](float f) { s.SetTerrainQuality(f); }, [&] { return P().mTerrainQuality; }, true},
        {"margin width", [&](float f) { s.SetHudMarginWidth(f); }, [&] { return P().mHudMarginWidth; }, true},
        {"margin height", [&](float f) { s.SetHudMarginHeight(f); }, [&] { return P().mHudMarginHeight; },
         true},
        {"music", [&](float f) { s.SetMusicVolume(f); }, [&] { return P().mMusicVolume; }, false},
        {"effects", [&](float f) { s.SetEffectsVolume(f); }, [&] { return P().mEffectsVolume; }, false},
        {"engine", [&](float f) { s.SetEngineVolume(f); }, [&] { return P().mEngineVolume; }, false},
        {"ui", [&](float f) { s.SetUiVolume(f); }, [&] { return P().mUiVolume; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted for the first set alone; the out-of-range sets below are checked only for the
        // value they store.
        gChanged = 0;
        c.set(0.35f);
        EXPECT_FLOAT_EQ(c.read(), 0.35f);
        EXPECT_EQ(gChanged, c.announced ? 1 : 0);
        c.set(7.0f);
        EXPECT_FLOAT_EQ(c.read(), 1.0f);
        c.set(-2.0f);
        EXPECT_FLOAT_EQ(c.read(), 0.0f);
        // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
        // through. EXPECT_FLOAT_EQ fails on NaN, so this row proves the field still holds a
        // number.
        c.set(NAN);
        EXPECT_FLOAT_EQ(c.read(), 0.0f);
    }
}

TEST_F(OptionsLogicTest, DeadZoneSliderScalesBothZonesAndResetsRestoreTheDefaults) {
    OptionsSettings s(*logic, nullptr);
    s.SetDeadZone(0.5f);
    // One slider feeds two zones of different size: 0.5 gives 0.1 for X and half of that, 0.05,
    // for Y. Reading the slider back has to undo the scaling and return 0.5.
    EXPECT_FLOAT_EQ(P().mAccelXDead, 0.1f);
    EXPECT_FLOAT_EQ(P().mAccelYDead, 0.05f);
    EXPECT_FLOAT_EQ(s.DeadZoneSliderValue(), 0.5f);
    // Both values are moved off their defaults first, so that the reset has something to restore:
    // 0.9 goes back to 0.4 and 0.1 to 0.66.
    s.SetPitchSens(0.9f);
    s.SetTouchStickSens(0.1f);
    // SetTouchStickSens has just announced a change. From zero, the count shows that the whole
    // reset sends one message, not one per field.
    gChanged = 0;
    s.ResetControls();
    EXPECT_FLOAT_EQ(P().mAccelYSens, 0.4f);
    EXPECT_FLOAT_EQ(P().mTouchJoystickSensitivity, 0.66f);
    EXPECT_EQ(gChanged, 1);
    s.SetHudMarginWidth(0.8f);
    s.ResetHudMargins();
    EXPECT_FLOAT_EQ(P().mHudMarginWidth, 0.1f);
    EXPECT_FLOAT_EQ(P().mHudMarginHeight, 0.1f);
}

TEST_F(OptionsLogicTest, FlightModeGraphicsAndLanguageTakeEffect) {
    OptionsSettings s(*logic, nullptr);
    // The flight mode carries both aids with it, and auto aim must also reach the static flag in
    // GunAutoAim, not just the profile.
    s.SetCasual(false);
    EXPECT_EQ(P().mDiffMode, Profile::REAL);
    EXPECT_FALSE(P().mAutoAim);
    EXPECT_FALSE(P().mAutoGearUp);
    EXPECT_FALSE(GunAutoAim::gAutoAimOn);
    s.SetCasual(true);
    EXPECT_EQ(P().mDiffMode, Profile::CASUAL);
    EXPECT_TRUE(P().mAutoAim && P().mAutoGearUp && GunAutoAim::gAutoAimOn);
    // Casual mode has just turned auto aim on, so the flag going off can only come from this call.
    s.SetAutoAim(false);
    EXPECT_FALSE(GunAutoAim::gAutoAimOn);

    s.SetHdWater(true);
    EXPECT_TRUE(P().mHdWater && WaterGrid::gUseHDWater);
    s.SetLimitFrameRate(true);
    EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
    s.SetLimitFrameRate(false);
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);

    gChanged = 0;
    s.SetLanguage(Profile::GERMAN);
    EXPECT_EQ(P().mLanguage, Profile::GERMAN);
    EXPECT_EQ(engine::Localization::CurrentLanguageCode(), "de");
    EXPECT_EQ(gChanged, 1);
    s.SetLanguage(7);  // no such language: nothing changes
    EXPECT_EQ(P().mLanguage, Profile::GERMAN);
    // The counter was not zeroed after the switch to German, so it staying at 1 means the rejected
    // language sent no message.
    EXPECT_EQ(gChanged, 1);
}

TEST(SupportMail, TheLinkCarriesTheReportAndNoDeviceTextBreaksIt) {
    SupportDeviceReport r;
    r.customer = "AbC-123";
    r.model = "Pixel 9";
    r.version = "2.1.0";
    r.operatingSystem = "Linux 6.1";
    r.memoryInUseBytes = 1234;
    r.systemMemoryMB = 2048;
    // The customer id comes out in lower case, spaces become %20 and line ends %0D%0A. The colons
    // of the labels stay as they are, whereas a colon inside a value is escaped, as the next
    // report shows.
    EXPECT_EQ(SupportMail::Url("help@nimbo.example", r),
              "mailto:help@nimbo.example?subject=Support%20Request&body=Customer:%20abc-123"
              "%0D%0ADevice:%20Pixel%209%0D%0AVersion:%202.1.0%0D%0AOS:%20Linux%206.1"
              "%0D%0AMemory:%201234/2048");

    // Each of these characters has a meaning in a link: a raw & would start another mail field, #
    // would cut the link off, and %41 would be decoded to A unless its percent sign became %25.
    r.model = "Evil&cc=x@y.example?\r\nBcc: all@z";
    r.operatingSystem = "OS#1 %41";
    const std::string url = SupportMail::Url("help+me?x@nimbo.example", r);
    // The search starts just past the question mark, so the first raw separator found must be the
    // & that opens the body. The body's values are covered by the two checks after this one.
    EXPECT_EQ(url.find_first_of("\r\n #&?", url.find("?subject=") + 1), url.find("&body="));
    EXPECT_NE(url.find("Device:%20Evil%26cc%3Dx%40y.example%3F%0D%0ABcc%3A%20all%40z"), std::string::npos);
    EXPECT_NE(url.find("OS:%20OS%231%20%2541"), std::string::npos);
    // rfind from position 0 can match only at the start, which makes this a prefix test. The @ of
    // the address stays raw, while + and ? in it are escaped.
    EXPECT_EQ(url.rfind("mailto:help%2Bme%3Fx@nimbo.example?subject=", 0), 0u);
    EXPECT_EQ(SupportMail::Url("", r), "");

    // The recorded links are static, so they are cleared for the count of one to mean this call.
    engine::UrlOpener::ClearRecorded();
    EXPECT_TRUE(SupportMail::Open("help@nimbo.example", r));
    ASSERT_EQ(engine::UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Recorded()[0], SupportMail::Url("help@nimbo.example", r));
}

TEST_F(OptionsLogicTest, DeletingNeedsTheWordAndKeepsACopyOfEachDeletedProfile) {
    for (const char* yes : {"DELETE", "delete", "DeLeTe"})
        EXPECT_TRUE(ProfileDeletion::Confirms(yes)) << yes;
    // The whole text must match, letter case aside: one letter less or more, a leading space, a
    // trailing line break or an accented letter all refuse.
    for (const char* no : {"", "DELET", "DELETES", " DELETE", "DELETE\n", "DÉLETE"})
        EXPECT_FALSE(ProfileDeletion::Confirms(no)) << no;

    // The two deletions use different amounts, 4321 and 77, so each copy can be told apart and an
    // overwritten first copy would show.
    P().mGold = 4321;
    ASSERT_TRUE(ProfileDeletion::DeleteWithBackup(*logic));
    EXPECT_EQ(P().mGold, Profile().mGold);
    EXPECT_EQ(gChanged, 1);
    P().mGold = 77;
    ASSERT_TRUE(ProfileDeletion::DeleteWithBackup(*logic));
    for (const auto& [file, gold] :
         {std::pair{"profiles_deleted-1.json", 4321}, std::pair{"profiles_deleted-2.json", 77}}) {
        SCOPED_TRACE(file);
        // The copy is read back and parsed as a profile, which proves it could be loaded again and
        // not merely that a file exists.
        const std::optional<std::string> kept = ProfileFiles::ReadScrambled(Folder() + file);
        ASSERT_TRUE(kept);
        Profile copy;
        ASSERT_TRUE(copy.FromJsonString(*kept));
        EXPECT_EQ(copy.mGold, gold);
    }
}

TEST_F(OptionsLogicTest, AProfileWhoseCopyCannotBeKeptIsNotDeleted) {
    std::filesystem::remove_all(Folder());
    // A plain file now takes the folder's name, so the copy has nowhere to go.
    WriteFile(mFolder.Path() + "/PELMO", "not a folder");
    P().mGold = 4321;
    // The copy has to succeed before anything is deleted: on failure the gold stays, no change is
    // announced and the error is logged.
    EXPECT_FALSE(ProfileDeletion::DeleteWithBackup(*logic));
    EXPECT_EQ(P().mGold, 4321);
    EXPECT_EQ(gChanged, 0);
    EXPECT_TRUE(log.Contains("not deleted", engine::LogLevel::Error));
}

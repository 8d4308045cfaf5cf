// The mission base's text, pointer-ring, clock and aircraft helpers with the real HUD over the
// shipped range.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "missions/MissionBase.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

using engine::GameObject;

// Adds nothing to MissionBase, so the helpers under test run exactly as the base class defines
// them.
class HelperMission : public MissionBase {};

// Flies a bare mission in the HUD harness and checks each helper from the far side: a test calls
// the mission, then reads the HUD widget, clock or aircraft that should have changed. Tests that
// set the mission's mMgr to null cut only the mission's own link, and the fixture's hud pointer
// still reads the widgets.
class MissionHelpersTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the mission would be flown on a half-built harness.
        if (HasFatalFailure()) return;
        mission = FlyMission<HelperMission>();
        ASSERT_NE(mission, nullptr);
    }
    void TearDown() override {
        // The language is global to the process, so the French set by the text test would
        // otherwise carry over into later tests. TearDown also runs after a failed test, which
        // makes this the place to restore it.
        engine::Localization::SetLanguage("English");
        HudTest::TearDown();
    }
    HudRadialDirIndicator2* Ring() const { return hud->mHudRadialDirIndicator2.Get(); }
    // Counts occupied slots by scanning all of them, so gaps left by removed targets do not
    // matter. The HUD must have its ring, as the pointer is used unchecked.
    int RingCount() const {
        int n = 0;
        for (int i = 0; i < HudRadialDirIndicator2::kSlots; ++i)
            if (Ring()->TargetAt(i)) ++n;
        return n;
    }

    HelperMission* mission = nullptr;
};

TEST_F(MissionHelpersTest, LookedUpTextsTranslateKnownTermsAndShowOthersUnchanged) {
    ASSERT_TRUE(engine::Localization::SetLanguage("French"));
    const std::string notice = engine::Localization::Get("Notice");
    // If the term came back unchanged, the rows expecting a translation could not be told from
    // those expecting the text as given.
    ASSERT_NE(notice, "Notice");  // a term the shipped French table translates
    // These readers fetch the label each time they are called, so one reader serves several rows
    // and sees the text of the latest call.
    auto line = [&] { return hud->mHudMissionMessage->mTmpMessage->text; };
    auto flash = [&] { return hud->mHudFlashMessage->mTmpMessage.front()->text; };
    auto warning = [&] { return hud->mHudFlashWarning->mTmpMessage.front()->text; };
    auto score = [&] { return hud->mHudFlashScore->mTmpMessage.front()->text; };
    struct Case {
        std::function<void(const std::string&)> show;
        std::function<std::string()> shown;
        std::string text, expected;
    };
    // Each helper that looks its text up gets two rows: a known term that must appear in French,
    // and an unknown one that must come back letter for letter rather than blank.
    const Case cases[] = {
        {[&](const std::string& s) { mission->MissionMessage(s); }, line, "Notice", notice},
        {[&](const std::string& s) { mission->MissionMessage(s); }, line, "MissionMessages/R1_M9_99",
         "MissionMessages/R1_M9_99"},
        {[&](const std::string& s) { mission->FlashMessage(s); }, flash, "Notice", notice},
        {[&](const std::string& s) { mission->FlashMessage(s); }, flash, "Airborne!", "Airborne!"},
        {[&](const std::string& s) { mission->FlashWarning(s); }, warning, "Notice", notice},
        {[&](const std::string& s) { mission->FlashWarning(s); }, warning, "FlashWarning/FLASHWARN_99",
         "FlashWarning/FLASHWARN_99"},
        // The score flash takes its text as it is, even a translatable term.
        {[&](const std::string& s) { mission->FlashScore(s); }, score, "Notice", "Notice"},
    };
    for (const Case& c : cases) {
        c.show(c.text);
        EXPECT_EQ(c.shown(), c.expected) << c.text;
    }
    // The line was last filled by the unknown key of the second row, so an empty message has to
    // clear it, not be skipped.
    mission->MissionMessage("");
    EXPECT_EQ(line(), "");

    // Without the HUD the texts go nowhere.
    mission->mMgr = nullptr;
    mission->FlashMessage("Airborne!");
    mission->RewardMessage("+100");
    EXPECT_EQ(flash(), "Airborne!");
}

TEST_F(MissionHelpersTest, PointerRingFollowsSetAddRemoveAndIgnoresNullAndUnknownNames) {
    GameObject* a = GameObject::Create("RingA");
    GameObject* b = GameObject::Create("RingB");
    GameObject* c = GameObject::Create("RingC");
    GameObject* o = GameObject::Create("RingTarget");
    // Starts from an empty ring so that the counts below are exact: a, b and c fill three slots,
    // and the second a must not take a fourth.
    mission->DirectionPointerClear();
    mission->DirectionPointerAdd(a);
    mission->DirectionPointerAdd(b, engine::Color(1, 0, 0, 1));
    mission->DirectionPointerAdd(c, engine::Color(0, 1, 0, 1), engine::Vector3(0, 400, 0));
    mission->DirectionPointerAdd(a);  // already there
    EXPECT_EQ(RingCount(), 3);

    // Neither a null object nor a name that matches nothing may clear the ring, so the three
    // targets stay.
    mission->DirectionPointerSet(static_cast<GameObject*>(nullptr));
    mission->DirectionPointerSet(std::string("NoSuchObjectAnywhere"));
    EXPECT_EQ(RingCount(), 3);

    // Set replaces where Add appends: the three earlier targets give way to this one, and the
    // count falls from 3 to 1.
    mission->DirectionPointerSet(o);
    EXPECT_EQ(RingCount(), 1);
    EXPECT_GE(Ring()->FindTarget(o->GetTransform()), 0);

    // RingB was dropped by the previous Set, so finding it again shows that the name was resolved
    // to the object.
    mission->DirectionPointerSet(std::string("RingB"));
    EXPECT_EQ(RingCount(), 1);
    EXPECT_GE(Ring()->FindTarget(b->GetTransform()), 0);
    mission->DirectionPointerRemove(b);
    // Removing null is harmless, and the ring is already empty by then.
    mission->DirectionPointerRemove(nullptr);
    EXPECT_EQ(RingCount(), 0);
}

TEST_F(MissionHelpersTest, ClockStopsAtWholeSecondsAndResumesWithItsValue) {
    HudClock* clock = hud->mHudClock.Get();
    ASSERT_NE(clock, nullptr);
    mission->StartStopwatch();
    // Subtracting the current reading puts the clock at 59.99 whatever time it has already run.
    mission->AddTime(59.99f - clock->GetTime());
    // The returned seconds are cut, not rounded: 59.99 gives 59, never 60. The clock itself keeps
    // the fraction, as the elapsed time shows.
    EXPECT_EQ(mission->StopTimer(), 59);
    EXPECT_FALSE(clock->IsRunning());
    EXPECT_NEAR(mission->GetMissionElapsedTime(), 59.99f, 1e-3f);
    mission->ResumeClock();
    EXPECT_TRUE(clock->IsRunning());

    mission->StartCountdownTimer(30);
    EXPECT_TRUE(clock->IsCountdown());
    // No frame passes between the start and this reading, so the value can be compared without
    // allowing for elapsed time.
    EXPECT_FLOAT_EQ(clock->GetTime(), 30);
    // On a countdown, added time extends what is left: 30 becomes 35, and the frames that follow
    // must bring it below 35 again.
    mission->AddTime(5);
    EXPECT_FLOAT_EQ(clock->GetTime(), 35);
    driver.Wait(10);
    EXPECT_LT(clock->GetTime(), 35);

    mission->mMgr = nullptr;
    // With no HUD there is no clock to read, and the result is 0.
    EXPECT_EQ(mission->StopTimer(), 0);
}

TEST_F(MissionHelpersTest, AircraftHelpersReadAndCommandTheShippedAircraft) {
    EXPECT_EQ(mission->PlayerAircraftType(), harness::TEXAN);
    AircraftInputMultiplexer* input = mLogic->mPlayerInputMultiplexer.Get();
    // The throttle is clamped to 0 to 1 on its way to the input multiplexer: 1.5 arrives as 1 and
    // -2 as 0, while 0.4 passes unchanged.
    mission->SetThrottle(1.5f);
    EXPECT_FLOAT_EQ(input->mThrottle, 1);
    mission->SetThrottle(-2);
    EXPECT_FLOAT_EQ(input->mThrottle, 0);
    mission->SetThrottle(0.4f);
    EXPECT_FLOAT_EQ(input->mThrottle, 0.4f);

    // On the runway: below the airborne height, hardly moving, gear down.
    EXPECT_LT(mission->GetAgl(), 45);
    EXPECT_LT(mission->GetAirspeed(), 10);
    EXPECT_TRUE(mission->GetGearDown());

    // A category the loadout lacks leaves the active weapon as it is.
    const int before = mission->GetActivateWeaponType();
    mission->SetActivateWeapon(PurchasablesInfo::CATEGORIES::RADIO);
    EXPECT_EQ(mission->GetActivateWeaponType(), before);

    // The object is fetched before the aircraft is disabled, so both checks look at the same one.
    GameObject* plane = mLogic->PlayerAircraft()->GetGameObject();
    mission->DisableAircraft(true);
    EXPECT_FALSE(plane->ActiveSelf());
    mission->EnableAircraft();
    EXPECT_TRUE(plane->ActiveSelf());
}

TEST_F(MissionHelpersTest, HelpPromptsReachTheHudPromptOfTheSameName) {
    struct Case {
        std::function<void(MissionBase&)> show;
        std::function<CanvasGroupFader*(MenuGameRunning&)> prompt;
    };
    // Each row pairs a mission call with the HUD prompt it must show. The mission and HUD come in
    // as arguments, so the lambdas capture nothing.
    const Case cases[] = {
        {[](MissionBase& m) { m.ShowHoldDeviceHelp(true); },
         [](MenuGameRunning& h) { return h.mHudHoldDeviceHelp.Get(); }},
        {[](MissionBase& m) { m.ShowThrottleHelp(true); },
         [](MenuGameRunning& h) { return h.mHudThrottleHelp.Get(); }},
        {[](MissionBase& m) { m.Show2XTimeHelp(true); },
         [](MenuGameRunning& h) { return h.mHud2XSpeedHelp.Get(); }},
        {[](MissionBase& m) { m.ShowViewTorpedoHelp(true); },
         [](MenuGameRunning& h) { return h.mHudViewTorpedoHelp.Get(); }},
    };
    for (const Case& c : cases) {
        CanvasGroupFader* fader = c.prompt(*hud);
        ASSERT_NE(fader, nullptr);
        // Hidden first, so a prompt that was already active cannot pass without the call having
        // shown it.
        fader->GetGameObject()->SetActive(false);
        c.show(*mission);
        EXPECT_TRUE(fader->GetGameObject()->ActiveSelf());
    }
}

}  // namespace

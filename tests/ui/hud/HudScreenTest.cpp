// The HUD screen's own behaviour on the shipped layout during a range flight: covering screens hide
// it and release the held controls, the safe zone is inset in screen pixels at any size, the time
// multiplier, the banners (message line re-typed and resized, flashes restarted, banners hidden at
// the end of their animation, the objective banner per star), the help prompts with their texts,
// the player's settings and damage, and the developer controls only in developer mode.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/text/Localization.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/input/VirtualJoystick2.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/widgets/TMPTeleType.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "tests/ui/hud/support/HudTest.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/hud/instruments/HudGauges.hpp"

namespace {

class HudScreen : public HudTest {
protected:
    // Developer mode and screen size are global and outlast a test. They are restored here because
    // TearDown also runs after a failed ASSERT, which lines at the end of a test body do not.
    void TearDown() override {
        engine::Device::SetDeveloperMode(false);
        engine::Screen::Reset();
        HudTest::TearDown();
    }
    engine::GameObject* Node(const std::string& path) const { return engine::UiDriver::Find(Hud(path)); }
    bool Active(const std::string& path) const { return engine::UiDriver::IsActive(Hud(path)); }
    // Counts the matching entries since the last SoundLog::Clear(), with each comparison adding 0
    // or 1. A test that wants exact numbers clears the log first.
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const engine::SoundEvent& e : engine::SoundLog::Entries())
            n += e.clip == clip;
        return n;
    }
};

TEST_F(HudScreen, ACoveringScreenHidesTheHudAndReleasesFireAndBrakes) {
    ASSERT_NE(Fly(), nullptr);
    driver.Wait(10);  // the wheels settle on the runway
    // The HUD is hidden through this group's alpha, so its nodes stay active and Active() could
    // not tell the difference.
    engine::CanvasGroup* hud2d = Node("Hud2D")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(hud2d->alpha, 1);
    // Press holds the button down without letting go, and the fire control is set directly below.
    // Both are therefore still held when the pause screen opens, and it is the covering that must
    // release them.
    const engine::UiResult pressed = driver.Press(Hud("Hud2D/SafeZone/Gameplay/Controls/BtnBrake"));
    ASSERT_TRUE(pressed) << pressed.reason;
    controls->SetFirePrimary(true);
    ASSERT_TRUE(driver.Tap(Hud("Hud2D/SafeZone/Gameplay/Controls/BtnPause")));
    EXPECT_EQ(TopName(), "MenuPause");
    EXPECT_FLOAT_EQ(hud2d->alpha, 0);
    EXPECT_FALSE(controls->mFirePrimary);
    EXPECT_FLOAT_EQ(controls->mWheelBrake, 0);
    // Returning from the pause screen brings the same HUD back to full alpha without starting a
    // new flight.
    manager->Pop();
    EXPECT_EQ(TopName(), "MenuGameRunning");
    EXPECT_FLOAT_EQ(hud2d->alpha, 1);
}

TEST_F(HudScreen, TheSafeZoneIsInsetInScreenPixelsAtAnyScreenSize) {
    // Two sizes share a 16:9 shape and one is wider. A margin computed in the canvas's own units
    // instead of screen pixels would miss on sizes where the canvas is scaled.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetResolution(w, h);
        // The flight starts once, at the first size. The other two sizes are applied to the
        // running HUD, so the margins also have to be right after a resize.
        if (!hud) {
            ASSERT_NE(Fly(), nullptr);
        }
        // The arguments come out as a tenth of their value in screen fractions: 0.1 gives 1% of
        // the width and 0.2 gives 2% of the height. At 1920x1080 that is 19.2 and 21.6 pixels on
        // each side.
        hud->UpdateHudMargins(0.1f, 0.2f);
        engine::RectTransform* zone = hud->mHudSafeZone.Get();
        const auto corners = zone->GetWorldCorners();  // screen pixels under a screen-space canvas
        // Corner 0 is the bottom left and corner 2 the top right, so these two points settle all
        // four edges.
        EXPECT_NEAR(corners[0].x, w * 0.01f, 0.01f);
        EXPECT_NEAR(corners[0].y, h * 0.02f, 0.01f);
        EXPECT_NEAR(corners[2].x, w - w * 0.01f, 0.01f);
        EXPECT_NEAR(corners[2].y, h - h * 0.02f, 0.01f);
    }
}

TEST_F(HudScreen, TheSpeedToggleDoublesTimeAndIsHiddenInScrambles) {
    ASSERT_NE(Fly(), nullptr);
    const std::string toggle = "Hud2D/SafeZone/Gameplay/Controls/ToggleSpeed";
    ASSERT_TRUE(driver.Tap(Hud(toggle)));
    EXPECT_FLOAT_EQ(mLogic->GetTimeScale(), 2);
    EXPECT_TRUE(Node(toggle + "/Speed2x")->GetComponent<engine::Image>()->GetEnabled());
    ASSERT_TRUE(driver.Tap(Hud(toggle)));
    EXPECT_FLOAT_EQ(mLogic->GetTimeScale(), 1);
    EXPECT_FALSE(Node(toggle + "/Speed2x")->GetComponent<engine::Image>()->GetEnabled());

    MissionInfo scramble;
    scramble.mType = MissionInfo::SCRAMBLE;
    // The logic now holds the address of a local variable. It must be set back to null before the
    // test returns, so no ASSERT may stand in between.
    mLogic->mCurMissionInfo = &scramble;
    // The mission type is looked at during a reset, so changing the mission alone would leave the
    // toggle as it was.
    hud->Reset();
    EXPECT_FALSE(Active(toggle));
    mLogic->mCurMissionInfo = nullptr;
}

TEST_F(HudScreen, TheMessageLineTypesResizesAndRetypes) {
    ASSERT_NE(Fly(), nullptr);
    const std::string line = "Hud2D/SafeZone/Banners/MissionMessage";
    auto* tele = Node(line + "/Text")->GetComponent<TMPTeleType>();
    auto* background = Node(line + "/Background")->GetComponent<engine::RectTransform>();
    hud->SetHudMessage("Ten chars!");
    EXPECT_TRUE(Active(line));
    // A short text gets a background of 400. The width formula used below for the long text
    // exceeds that once the preferred width is above 360.
    EXPECT_FLOAT_EQ(background->sizeDelta.x, 400);
    driver.Wait(30);
    EXPECT_GT(tele->mNumVisible, 0);
    const std::string longText(60, 'w');
    hud->SetHudMessage(longText);
    // Read after the new text is set, since the preferred width depends on it. A width of 1000,
    // for example, needs a background of 1000 * 0.5 + 220 = 720.
    const float width = Node(line + "/Text")->GetComponent<engine::TextLabel>()->GetPreferredWidth();
    EXPECT_FLOAT_EQ(background->sizeDelta.x, width * 0.5f + 220);
    EXPECT_EQ(tele->mNumVisible, 0) << "a new text is typed from the start";
    // Re-typed every refresh period of game time.
    driver.Wait(100);
    EXPECT_GT(tele->mNumVisible, 10);
    // Frames last 0.02 s and 100 have passed since the text was set, so this waits for the rest of
    // the period plus two frames. With a refresh time of 10 s that would be 500 - 100 + 2 = 402.
    driver.Wait(static_cast<int>(hud->mHudMissionMessage->mRefreshTime / 0.02f) - 100 + 2);
    // More than 10 characters were visible before, and typing only adds to them, so a lower count
    // means that the line started over.
    EXPECT_LT(tele->mNumVisible, 10);
    hud->SetHudMessage("");
    EXPECT_FALSE(Active(line));
}

TEST_F(HudScreen, FlashesRestartAndBannersHideAtTheEndOfTheirAnimation) {
    ASSERT_NE(Fly(), nullptr);
    // The sound counts below run on from here: two for the flashes, then a third for the reward.
    engine::SoundLog::Clear();
    const std::string flash = "Hud2D/SafeZone/Banners/FlashMessage";
    EXPECT_FALSE(Active(flash));
    hud->FlashMessage("Target destroyed");
    EXPECT_TRUE(Active(flash));
    EXPECT_EQ(engine::UiDriver::GetText(Hud(flash + "/Text")), "Target destroyed");
    EXPECT_EQ(engine::UiDriver::GetText(Hud(flash + "/Shadow")), "Target destroyed");
    auto* tween = Node(flash)->GetComponent<engine::TweenPlayer>();
    driver.Wait(30);
    // The flash grows as it plays. A scale smaller than this one a single frame after the second
    // call therefore proves that the animation went back to its start.
    const float midway = Node(flash)->GetTransform()->GetLocalScale().x;
    hud->FlashMessage("Second");  // while still showing: the animation and sound start again
    driver.Wait(1);
    EXPECT_LT(Node(flash)->GetTransform()->GetLocalScale().x, midway);
    EXPECT_EQ(Sounds("Sounds/HudFlash"), 2);
    EXPECT_TRUE(tween->IsPlaying());
    // Two seconds of frames, enough for the restarted animation to finish.
    driver.Wait(100);
    EXPECT_FALSE(Active(flash)) << "the animation's end hides the flash";

    hud->RewardMessage("+500");
    hud->RewardMessage("+600");  // already shown: no restart, one sound
    // A second reward replaces the text although it does not restart the banner.
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Banners/RewardMessage/Text")), "+600");
    EXPECT_EQ(Sounds("Sounds/HudFlash"), 3);
    driver.Wait(100);
    EXPECT_FALSE(Active("Hud2D/SafeZone/Banners/RewardMessage"));

    // Each star earned shows its objective banner in the current language.
    engine::Localization::SetLanguage("German");
    // Star numbers in the message count from 0, so star 1 is shown to the player as objective 2.
    MsgGotStar::Send(1);
    EXPECT_TRUE(Active("Hud2D/SafeZone/Banners/ObjectiveMessage"));
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Banners/ObjectiveMessage/Text")),
              "Ziel 2 Erfüllt!");
}

TEST_F(HudScreen, HelpPromptsFadeAndEveryFlightStartsWithThemCleared) {
    ASSERT_NE(Fly(), nullptr);
    const auto prompts = hud->Prompts();
    for (CanvasGroupFader* f : prompts)
        ASSERT_NE(f, nullptr);
    hud->ShowThrottleHelp(true);
    hud->ShowViewTorpedoHelp(true);
    // Prompts fade over several frames, so their state is read after 0.6 s rather than right after
    // the call.
    driver.Wait(30);
    EXPECT_EQ(hud->mHudThrottleHelp->mState, CanvasGroupFader::STATE::ON);
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Gameplay/Prompts/HelpThrottle/Text")),
              engine::Localization::Get("HudHelpThrottle"));
    hud->ShowThrottleHelp(false);
    driver.Wait(30);
    EXPECT_EQ(hud->mHudThrottleHelp->mState, CanvasGroupFader::STATE::OFF);
    // This and the next two calls, together with the torpedo prompt still showing from above,
    // leave the HUD untidy on purpose. The new flight has to clear what the last one left on.
    hud->FlashWarning("Pull up");
    hud->DirectionPointerShow(true);
    hud->ShowPlayAreaWarning(true);
    manager->Pop();
    // Pushing the running screen again is what starts the new flight's HUD. The wait that follows
    // gives the prompts time to finish fading out.
    PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME);
    driver.Wait(30);
    for (CanvasGroupFader* f : prompts)
        EXPECT_EQ(f->mState, CanvasGroupFader::STATE::OFF);
    EXPECT_FALSE(Active("Hud2D/SafeZone/Banners/FlashWarning"));
    EXPECT_FALSE(Active("Hud2D/SafeZone/Banners/PlayAreaWarning"));
    EXPECT_FALSE(Active("Hud2D/SafeZone/DirectionRing"));
    EXPECT_FLOAT_EQ(mLogic->GetTimeScale(), 1);
}

TEST_F(HudScreen, TheScrambleDisplaysShowTheFlightsPointsAndTheSilver) {
    ASSERT_NE(Fly(), nullptr);
    EXPECT_FALSE(Active("Hud2D/SafeZone/Scramble"));
    hud->ShowScrambleHud(true);
    hud->SetHudChain(3);
    // 5 s left of 20: the first number becomes the text, and 5 / 20 gives the ring its fill of
    // 0.25.
    hud->SetHudChainTimer(5, 20);
    mLogic->GetPlayerStat()->IncScramblePoints(250);
    mLogic->GetProfile().mSilver = 1200;
    driver.Wait(30);
    // The node names run opposite to their content: ProfileSilver shows the 250 points of this
    // flight, and EarnedSilver shows the 1200 silver held in the profile.
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Scramble/ProfileSilver")), "250");
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Scramble/EarnedSilver")), "1,200");
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Scramble/ScrambleClock/Chain")), "x3");
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Scramble/ScrambleClock/Text")), "5");
    EXPECT_FLOAT_EQ(engine::UiDriver::GetFillAmount(Hud("Hud2D/SafeZone/Scramble/ScrambleClock/Ring")),
                    0.25f);
}

TEST_F(HudScreen, DamageSettingsAndPhotographsReachTheirWidgets) {
    AircraftBase* aircraft = Fly();
    ASSERT_NE(aircraft, nullptr);
    DamageTaker* taker = aircraft->GetComponent<DamageTaker>();
    ASSERT_NE(taker, nullptr);
    EXPECT_FLOAT_EQ(hud->mHudHealthIndicator->mMaxHealth, aircraft->GetBaseHitPoints());
    taker->DoDamage(50, nullptr, nullptr, ProjectileType::BULLET, true);
    driver.Wait(1);
    // The text is what remains after 50 points of damage, so the aircraft that Fly() picks by
    // default must have 250 hit points. Another default aircraft would change this number.
    EXPECT_EQ(engine::UiDriver::GetText(Hud("Hud2D/SafeZone/Gameplay/Instruments/Health/Number")), "200");

    Profile& profile = mLogic->GetProfile();
    profile.mIsUsingJoystick = true;
    profile.mShowRudder = false;
    profile.mTouchJoystickSensitivity = 1;
    // Writing to the profile changes nothing on screen by itself; the HUD takes the settings over
    // when this message arrives. No frame runs before the checks, so it must do so at once.
    MsgProfileChanged::Send();
    EXPECT_TRUE(Active("Hud2D/SafeZone/Gameplay/Controls/Joystick"));
    EXPECT_FALSE(Active("Hud2D/SafeZone/Gameplay/Controls/Rudder"));
    // The radius is compared with the profile's own calculation, so the stick has to follow the
    // sensitivity set above without a number being repeated here.
    EXPECT_FLOAT_EQ(hud->mJoystick->Radius(), profile.GetStickRadius());

    MsgPlayerPhotograph::Send();
    EXPECT_TRUE(Active("Hud2D/SafeZone/Banners/Shutter"));
}

TEST_F(HudScreen, DeveloperControlsWorkOnlyInDeveloperMode) {
    ASSERT_NE(Fly(), nullptr);
    const std::string panel = "Debug/Panel";
    EXPECT_FALSE(Active("Debug")) << "no developer controls in a player's game";
    EXPECT_FALSE(driver.Tap(Hud("Debug/BtnDebug")));
    // Calls the handlers directly, past the inactive button, to show that they check the mode
    // themselves and do not depend on being unreachable.
    hud->OnDebugActivate();
    hud->OnMenu();
    EXPECT_FALSE(Active(panel));
    EXPECT_EQ(TopName(), "MenuGameRunning");

    engine::Device::SetDeveloperMode(true);
    // The developer node is switched when the screen opens, so the flight is left and entered
    // again after the mode changes.
    manager->Pop();
    ASSERT_NE(PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME), nullptr);
    const engine::UiResult tapped = driver.Tap(Hud("Debug/BtnDebug"));
    ASSERT_TRUE(tapped) << tapped.reason;
    EXPECT_TRUE(Active(panel));
    // The star toggles show the flight's stars and award or revoke them.
    PlayerStat* stat = mLogic->GetPlayerStat();
    ASSERT_NE(stat, nullptr);
    // Star 0 is awarded with the time 12, a value the panel would not produce itself. If
    // refreshing the toggles triggered their award action, this time would be overwritten.
    stat->AwardStar(0, 12);
    ASSERT_TRUE(driver.Tap(Hud("Debug/BtnDebug")));  // closes the panel
    ASSERT_TRUE(driver.Tap(Hud("Debug/BtnDebug")));  // and opens it again, refreshed
    // The toggles are numbered from 1 and the stars from 0: Star1 stands for star 0 and Star3 for
    // star 2.
    EXPECT_TRUE(Node(panel + "/Star1")->GetComponent<engine::Toggle>()->GetIsOn());
    EXPECT_FLOAT_EQ(stat->mMissionStarTimes[0], 12) << "showing a star awards nothing";
    ASSERT_TRUE(driver.Tap(Hud(panel + "/Star3")));
    EXPECT_TRUE(stat->HasStar(2));
    // This toggle is already on, so the tap turns it off and revokes the star, where the tap on
    // Star3 awarded one.
    ASSERT_TRUE(driver.Tap(Hud(panel + "/Star1")));
    EXPECT_FALSE(stat->HasStar(0));

    // The scenery switches find their objects once and toggle them.
    engine::Terrain* terrain = engine::FindInLiveScenes<engine::Terrain>();
    ASSERT_NE(terrain, nullptr);
    ASSERT_TRUE(driver.Tap(Hud(panel + "/BtnTerrain")));
    EXPECT_FALSE(terrain->GetGameObject()->ActiveSelf());
    // The terrain is inactive at this point, so switching it back relies on the reference kept
    // from the first tap.
    ASSERT_TRUE(driver.Tap(Hud(panel + "/BtnTerrain")));
    EXPECT_TRUE(terrain->GetGameObject()->ActiveSelf());

    // A requested win leaves for the results in the next frame.
    ASSERT_TRUE(driver.Tap(Hud(panel + "/BtnWin")));
    EXPECT_EQ(TopName(), "MenuMissionResults");
    EXPECT_FALSE(Active(panel));
    // The win has left the flight and closed the panel, so the menu button needs a fresh running
    // screen and an opened panel.
    manager->Pop();
    ASSERT_NE(PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME), nullptr);
    ASSERT_TRUE(driver.Tap(Hud("Debug/BtnDebug")));

    // The menu button leaves the flight through the mission cleanup, never straight to the menu.
    ASSERT_TRUE(driver.Tap(Hud(panel + "/BtnMenu")));
    EXPECT_EQ(TopName(), "MenuMissionCleanup");
    // One entry on the stack means that the cleanup screen replaced the flight instead of being
    // laid over it.
    EXPECT_EQ(manager->menuRootStack.Count(), 1);
}

}  // namespace

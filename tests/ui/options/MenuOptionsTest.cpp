// The options screen on its shipped layout, worked through the UI driver as a player would: every
// setting changed by its slider or toggle survives a restart, the flight-mode pair, the language
// re-texting the open screen, deleting the profile behind the typed word, customer-service grants
// good and hostile, and the screen opened and closed over a paused world.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/platform/SavedGameStore.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/audio/MixerChannelManager.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/water/TerrainOverride.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"
#include "game/services/GameServices.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/MenuOptions.hpp"

namespace {

// Drives the options screen by taps and drags and checks the results in the widgets, in the live
// profile held by logic, and in the profile read back from the save folder. Backend traffic goes
// to a shared TransportScript, through which a test answers requests and counts those sent.
// MenuOptions keeps its return screen and top-bar choice in the statics gNextMenu and gShowTopBar;
// they are set before the screen is pushed and outlive it, so SetUp and TearDown both reset them.
// Most tests start with OpenFromMenu, open a panel by its side button, and then work the widgets
// inside it.
const std::string kScreen = "MenuOptions/Canvas/";
// Both prefixes are built from kScreen, so they must stay below it: constants in one source file
// are initialised in the order they are defined. The closing slash lets a widget path follow
// directly, as in kPanels + "PanelAudio/UiVol/Slider".
const std::string kSide = kScreen + "SidePanel/";
const std::string kPanels = kScreen + "Panels/";

// Holds the scripted backend and the open screen. Whatever a test changes in global state, such as
// time scale, resolution or the backend, is put back in TearDown, which googletest also runs after
// a failed ASSERT has ended the test early.
class MenuOptionsTest : public ScreenTest {
protected:
    void SetUp() override {
        engine::BackendSdk::ResetForTests();
        // Shared ownership: the transport moved into the SDK holds one reference and the fixture
        // the other, so tests can still read script->sent and answer pending requests.
        script = std::make_shared<TransportScript>();
        script->available = false;
        // The transport is installed before GameServices is added, so a request made while that
        // component starts already goes to the script.
        engine::BackendSdk::Instance().SetTransport(std::make_unique<ScriptedTransport>(script));
        services = engine::GameObject::Create("GameServices")->AddComponent<GameServices>();
        BuildMain();
        AddStandIn(ScreenNames::MenuMain);
        AddStandIn(ScreenNames::MenuPause);
        MenuOptions::gNextMenu.clear();
        MenuOptions::gShowTopBar = true;
    }
    void TearDown() override {
        // The screen's statics, the clock, the resolution and the backend are reset first; the
        // base fixture's own teardown comes last.
        MenuOptions::gNextMenu.clear();
        MenuOptions::gShowTopBar = true;
        engine::Time::SetTimeScale(1);
        engine::Screen::Reset();
        engine::BackendSdk::ResetForTests();
        ScreenTest::TearDown();
    }
    // The options as the top bar opens them from the main menu.
    void OpenFromMenu() {
        manager->Push(ScreenNames::MenuMain);
        MenuOptions::SetNextMenu(ScreenNames::MenuMain);
        // The main menu is popped before the options open, so Back cannot simply uncover it and
        // has to bring it up again by name.
        manager->Pop();
        options = PushScreenAs<MenuOptions>(ScreenNames::MenuOptions);
        ASSERT_NE(options, nullptr);
        driver.Wait();
    }
    // An ASSERT in a helper ends only the helper, and the calling test runs on. The message
    // therefore carries the path and the driver's reason, to explain the later failures that a
    // missed tap causes.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path).ok) << path << ": " << driver.CanTouch(path).reason;
    }
    // The profile as the next start of the game reads it from the save folder.
    Profile Restarted() const {
        Profile p;
        // Any source other than MAIN fails the check, so a value that came from elsewhere cannot
        // pass as the saved one.
        EXPECT_EQ(ProfileFiles::LoadProfile(p).source, ProfileFiles::Source::MAIN);
        return p;
    }
    // Counts over everything sent since SetUp, as the tests here never clear script->sent. A
    // request without a string "eventKey" leaves k empty and so matches no real key.
    size_t Sent(const std::string& key) const {
        size_t n = 0;
        for (const engine::BackendRequest& r : script->sent) {
            std::string k;
            if (const engine::Json* e = r.data.Find("eventKey")) e->GetString(k);
            if (k == key) ++n;
        }
        return n;
    }

    std::shared_ptr<TransportScript> script;
    GameServices* services = nullptr;
    MenuOptions* options = nullptr;
};

TEST_F(MenuOptionsTest, EverySliderAndToggleIsSavedOnBackAndReadAfterARestart) {
    engine::Device::OverrideSystemMemoryMB(2048);  // trees and HD settings on offer
    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    // Both components are added while the object is inactive, so neither becomes active before the
    // other is there.
    ground->SetActive(false);
    ground->AddComponent<engine::Terrain>();
    auto* terrain = ground->AddComponent<TerrainOverride>();
    ground->SetActive(true);
    OpenFromMenu();
    // One row per slider: the side button that opens its panel, its path below kPanels, and a
    // reader that returns the profile value on the slider's own scale.
    struct SliderCase {
        const char* panel;
        std::string slider;
        std::function<float(const Profile&)> field;
    };
    // The readers return the stored number except for the dead zone, which the profile keeps at a
    // fifth of the slider value: a slider at 0.5 is stored as 0.1, and 0.1 / 0.2 gives 0.5 again.
    const std::vector<SliderCase> sliders = {
        {"BtnControls", "PanelControls/TiltPanel/PitchSens/Slider",
         [](const Profile& p) { return p.mAccelYSens; }},
        {"BtnControls", "PanelControls/TiltPanel/RollSens/Slider",
         [](const Profile& p) { return p.mAccelXSens; }},
        {"BtnControls", "PanelControls/TiltPanel/DeadZone/Slider",
         [](const Profile& p) { return p.mAccelXDead / 0.2f; }},
        {"BtnAudio", "PanelAudio/MusicVol/Slider", [](const Profile& p) { return p.mMusicVolume; }},
        {"BtnAudio", "PanelAudio/SoundVol/Slider", [](const Profile& p) { return p.mEffectsVolume; }},
        {"BtnAudio", "PanelAudio/EngineVol/Slider", [](const Profile& p) { return p.mEngineVolume; }},
        {"BtnAudio", "PanelAudio/UiVol/Slider", [](const Profile& p) { return p.mUiVolume; }},
        {"BtnGraphics", "PanelGraphics/TreeDensity/Slider", [](const Profile& p) { return p.mTreeDensity; }},
        {"BtnGraphics", "PanelGraphics/TreeRange/Slider", [](const Profile& p) { return p.mTreeRange; }},
        {"BtnGraphics", "PanelGraphics/TerrainQuality/Slider",
         [](const Profile& p) { return p.mTerrainQuality; }},
        {"BtnGraphics", "PanelGraphics/MarginWidth/Slider",
         [](const Profile& p) { return p.mHudMarginWidth; }},
        {"BtnGraphics", "PanelGraphics/MarginHeight/Slider",
         [](const Profile& p) { return p.mHudMarginHeight; }},
    };
    std::vector<float> set;
    for (const SliderCase& c : sliders) {
        SCOPED_TRACE(c.slider);
        Tap(kSide + c.panel);
        const float before = c.field(logic->GetProfile());
        // The drag goes left, so the slider must not already stand at its left end, or the value
        // would stay the same and the next check would fail. A new row needs a default above the
        // minimum.
        ASSERT_TRUE(driver.Drag(kPanels + c.slider, {-70, 0}).ok);
        const float value =
            engine::UiDriver::Find(kPanels + c.slider)->GetComponent<engine::Slider>()->GetValue();
        EXPECT_NE(value, before);
        // The profile is compared with what the slider reports after the drag, not with a computed
        // position, so the slider's width on the layout does not matter. The small tolerance
        // covers rounding in scaled values such as the dead zone.
        EXPECT_NEAR(c.field(logic->GetProfile()), value, 1e-5f);
        set.push_back(value);
    }
    struct ToggleCase {
        const char* panel;
        std::string toggle;
        std::function<bool(const Profile&)> field;
    };
    // The toggles run after the sliders because TglJoystick swaps the tilt panel for the stick
    // panel, and the slider table still needs the tilt panel on screen.
    const std::vector<ToggleCase> toggles = {
        {"BtnControls", "PanelControls/TglJoystick", [](const Profile& p) { return p.mIsUsingJoystick; }},
        {"BtnControls", "PanelControls/TglInvertY", [](const Profile& p) { return p.mJoystickInvertY; }},
        {"BtnFlightMode", "PanelSimMode/TglShowRudder", [](const Profile& p) { return p.mShowRudder; }},
        {"BtnFlightMode", "PanelSimMode/TglHudTiltIndicator",
         [](const Profile& p) { return p.mHudTiltIndicator; }},
        {"BtnFlightMode", "PanelSimMode/TglGunsCamera", [](const Profile& p) { return p.mUseGunsCamera; }},
        {"BtnFlightMode", "PanelSimMode/TglAutoAim", [](const Profile& p) { return p.mAutoAim; }},
        {"BtnFlightMode", "PanelSimMode/TglGearUp", [](const Profile& p) { return p.mAutoGearUp; }},
        {"BtnGraphics", "PanelGraphics/TglHDScenery", [](const Profile& p) { return p.mHDSceneryEnabled; }},
        {"BtnGraphics", "PanelGraphics/TglHDWater", [](const Profile& p) { return p.mHdWater; }},
        {"BtnGraphics", "PanelGraphics/TglLimitFrameRate",
         [](const Profile& p) { return p.mLimitFrameRate; }},
    };
    std::vector<bool> flipped;
    for (const ToggleCase& c : toggles) {
        SCOPED_TRACE(c.toggle);
        Tap(kSide + c.panel);
        const bool before = c.field(logic->GetProfile());
        Tap(kPanels + c.toggle);
        EXPECT_NE(c.field(logic->GetProfile()), before);
        // Records the state right after this tap. The final loop compares the saved profile with
        // these records, so a later toggle that disturbed an earlier one would show up there.
        flipped.push_back(c.field(logic->GetProfile()));
    }
    // The loaded terrain follows the three terrain sliders at once.
    EXPECT_FLOAT_EQ(terrain->TreeDensity(), logic->GetProfile().mTreeDensity);
    EXPECT_FLOAT_EQ(terrain->TreeRange(), logic->GetProfile().mTreeRange);
    EXPECT_FLOAT_EQ(terrain->TerrainQuality(), logic->GetProfile().mTerrainQuality);
    // The stick panel replaced the tilt panel; its slider is the last one to set.
    EXPECT_FALSE(engine::UiDriver::IsActive(kPanels + "PanelControls/TiltPanel"));
    // The last toggle was on the graphics panel, so the controls panel has to be opened again
    // before its slider can be dragged.
    Tap(kSide + std::string("BtnControls"));
    ASSERT_TRUE(driver.Drag(kPanels + "PanelControls/StickPanel/TouchSens/Slider", {90, 0}).ok);
    const float touch = logic->GetProfile().mTouchJoystickSensitivity;

    Tap(kScreen + "TopBar/BtnBack");
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
    // Read only after Back has closed the screen, since that is the moment by which the changes
    // must be in the file.
    const Profile p = Restarted();
    for (size_t i = 0; i < sliders.size(); ++i)
        EXPECT_NEAR(sliders[i].field(p), set[i], 1e-5f) << sliders[i].slider;
    for (size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i].field(p), flipped[i]) << toggles[i].toggle;
    EXPECT_FLOAT_EQ(p.mTouchJoystickSensitivity, touch);
}

TEST_F(MenuOptionsTest, TheVolumeSlidersDriveTheirMixerChannels) {
    // The sliders reach the mixer through the groups, while param loads "Main" by name, so both
    // must end at the same loaded asset. Clearing the assets here and at the end keeps levels from
    // carrying over between tests.
    engine::Assets::Clear();
    auto* mixer = engine::GameObject::Create("Mixer")->AddComponent<MixerChannelManager>();
    // Each row pairs a mixer group's asset path with the name of the volume parameter that belongs
    // to it.
    const char* rows[][2] = {{"Main/Master", "MasterVolume"}, {"Main/Music", "MusicVolume"},
                             {"Main/UI", "UIVolume"},         {"Main/VoiceOver", "VoiceOverVolume"},
                             {"Main/World", "WorldVolume"},   {"Main/Engine", "EngineVolume"}};
    for (auto& row : rows)
        mixer->mMixerGroups.push_back({engine::Assets::Load<engine::AudioMixerGroup>(row[0]), row[1]});
    const auto param = [](const char* name) {
        // Starts far from any real level, so a lookup that wrote nothing could not pass as a valid
        // reading such as the 0 dB expected of the master.
        float db = 12345;
        engine::Assets::Load<engine::AudioMixer>("Main")->GetFloat(name, db);
        return db;
    };
    OpenFromMenu();
    Tap(kSide + "BtnAudio");
    struct Case {
        const char* slider;
        std::vector<const char*> params;
    };
    // The sliders and channels are not one to one: UiVol has to move both the UI and the
    // voice-over channel, so its row lists two parameters.
    for (const Case& c :
         {Case{"MusicVol", {"MusicVolume"}}, Case{"SoundVol", {"WorldVolume"}},
          Case{"EngineVol", {"EngineVolume"}}, Case{"UiVol", {"UIVolume", "VoiceOverVolume"}}}) {
        SCOPED_TRACE(c.slider);
        const std::string path = kPanels + "PanelAudio/" + c.slider + "/Slider";
        ASSERT_TRUE(driver.Drag(path, {-100, 0}).ok);
        const float v = engine::UiDriver::Find(path)->GetComponent<engine::Slider>()->GetValue();
        // The expected level comes from the same conversion the manager offers, so this checks
        // which channel a slider reaches and not the shape of the volume curve.
        for (const char* name : c.params)
            EXPECT_NEAR(param(name), MixerChannelManager::VolumeToDecibels(v), 1e-3f);
    }
    EXPECT_FLOAT_EQ(param("MasterVolume"), 0) << "the master channel is no slider's";
    engine::Assets::Clear();
}

TEST_F(MenuOptionsTest, TheFlightModePairIsSetQuietlyAndEachSwitchesTheOther) {
    // Simulation with auto aim and gear kept on by hand: opening must not rewrite them.
    logic->GetProfile().mDiffMode = Profile::REAL;
    logic->GetProfile().mAutoAim = true;
    logic->GetProfile().mAutoGearUp = true;
    OpenFromMenu();
    Tap(kSide + "BtnFlightMode");
    const auto isOn = [](const std::string& t) {
        return engine::UiDriver::Find(kPanels + "PanelSimMode/" + t)
            ->GetComponent<engine::Toggle>()
            ->GetIsOn();
    };
    EXPECT_FALSE(isOn("TglCasual"));
    EXPECT_TRUE(isOn("TglSim"));
    // Opening sets the toggles to match the profile without running their change handling. Had
    // choosing Sim been handled as a tap, both assists would now be off, as they are after the
    // real tap on TglSim below.
    EXPECT_EQ(logic->GetProfile().mDiffMode, Profile::REAL);
    EXPECT_TRUE(logic->GetProfile().mAutoAim);
    EXPECT_TRUE(logic->GetProfile().mAutoGearUp);
    EXPECT_TRUE(isOn("TglAutoAim") && isOn("TglGearUp"));

    Tap(kPanels + "PanelSimMode/TglCasual");
    EXPECT_EQ(logic->GetProfile().mDiffMode, Profile::CASUAL);
    // Casual wants both assists on, and they were on already. It is the following tap on TglSim,
    // which turns both off, that shows a mode change rewriting them.
    EXPECT_TRUE(logic->GetProfile().mAutoAim && logic->GetProfile().mAutoGearUp);
    EXPECT_TRUE(isOn("TglAutoAim") && isOn("TglGearUp") && !isOn("TglSim"));
    Tap(kPanels + "PanelSimMode/TglSim");
    EXPECT_EQ(logic->GetProfile().mDiffMode, Profile::REAL);
    EXPECT_FALSE(logic->GetProfile().mAutoAim || logic->GetProfile().mAutoGearUp);
    EXPECT_FALSE(isOn("TglCasual") || isOn("TglAutoAim") || isOn("TglGearUp"));
}

TEST_F(MenuOptionsTest, TheMarginFrameIsInsetInCanvasUnitsAndShownOnlyWithTheGraphics) {
    engine::Screen::SetResolution(2560, 1440);  // two pixels per canvas unit
    logic->GetProfile().mHudMarginWidth = 0.5f;
    logic->GetProfile().mHudMarginHeight = 0.25f;
    OpenFromMenu();
    const std::string frame = kScreen + "MarginIndicator";
    EXPECT_FALSE(engine::UiDriver::IsActive(frame));
    Tap(kSide + "BtnGraphics");
    ASSERT_TRUE(engine::UiDriver::IsActive(frame));
    auto* rect = engine::UiDriver::Find(frame)->GetComponent<engine::RectTransform>();
    // The canvas is 1280 x 720 units: the inset is 10 % of it times the margin.
    EXPECT_NEAR(rect->GetOffsetMin().x, 64.0f, 1e-3f);
    // 720 units x 10 % x 0.25 = 18, and across, 1280 x 10 % x 0.5 = 64. Taken from the 2560 x 1440
    // pixels, the figures would come out twice as large. The maximum offsets are negative because
    // they run inwards from the far corner.
    EXPECT_NEAR(rect->GetOffsetMin().y, 18.0f, 1e-3f);
    EXPECT_NEAR(rect->GetOffsetMax().x, -64.0f, 1e-3f);
    EXPECT_NEAR(rect->GetOffsetMax().y, -18.0f, 1e-3f);
    // The reset must reach three places: the profile goes to 0.1, the frame follows with 1280 x 10
    // % x 0.1 = 12.8 units, and the slider handle moves to 0.1 as well.
    Tap(kPanels + "PanelGraphics/BtnMarginReset");
    EXPECT_FLOAT_EQ(logic->GetProfile().mHudMarginWidth, 0.1f);
    EXPECT_NEAR(rect->GetOffsetMin().x, 12.8f, 1e-3f);
    EXPECT_FLOAT_EQ(engine::UiDriver::Find(kPanels + "PanelGraphics/MarginWidth/Slider")
                        ->GetComponent<engine::Slider>()
                        ->GetValue(),
                    0.1f);
    Tap(kSide + "BtnAudio");
    EXPECT_FALSE(engine::UiDriver::IsActive(frame));
    engine::Screen::Reset();
}

TEST_F(MenuOptionsTest, TheLanguageSwitchReTextsTheOpenScreenInAllFiveLanguages) {
    OpenFromMenu();
    Tap(kSide + "BtnLanguage");
    struct Case {
        const char* toggle;
        Profile::LANGUAGE id;
        const char* title;
        const char* back;
    };
    // English comes last because a new profile already uses it; tapped first, it would change
    // nothing. French and English share the title "Options", so only the back label tells those
    // two apart.
    for (const Case& c : {Case{"TglFrench", Profile::FRENCH, "Options", "Retour"},
                          Case{"TglItalian", Profile::ITALIAN, "Opzioni", "Indietro"},
                          Case{"TglGerman", Profile::GERMAN, "Optionen", "Zurück"},
                          Case{"TglSpanish", Profile::SPANISH, "Opciones", "Atrás"},
                          Case{"TglEnglish", Profile::ENGLISH, "Options", "Back"}}) {
        SCOPED_TRACE(c.toggle);
        Tap(kPanels + "PanelLanguage/" + c.toggle);
        EXPECT_EQ(logic->GetProfile().mLanguage, c.id);
        EXPECT_EQ(engine::UiDriver::GetText(kScreen + "TopBar/Title"), c.title);
        EXPECT_EQ(engine::UiDriver::GetText(kScreen + "TopBar/BtnBack"), c.back);
    }
}

TEST_F(MenuOptionsTest, DeletingTheProfileNeedsTheWordAndKeepsACopy) {
    // A recognisable amount: it shows whether the live profile is still the old one, and later
    // whether the kept copy really holds the deleted data.
    logic->GetProfile().mGold = 98765;
    OpenFromMenu();
    Tap(kSide + "BtnSupport");
    Tap(kPanels + "PanelSupport/BtnDeleteProfile");
    const std::string dialog = kScreen + "ConfirmDeleteDialog/DialogBg/Panel/";
    ASSERT_TRUE(engine::UiDriver::IsActive(dialog + "Input"));
    // One letter off the right word, so a check of the length or of the first letters alone would
    // let it through.
    ASSERT_TRUE(driver.Type(dialog + "Input", "DELETX").ok);
    driver.Wait();
    EXPECT_FALSE(driver.CanTouch(dialog + "BtnDelete").ok) << "the delete button waits for the word";
    options->OnUserConfirmDeleteAccount();  // as if pressed anyway: a warning and no deletion
    EXPECT_TRUE(engine::UiDriver::IsActive(dialog + "Warning"));
    EXPECT_EQ(logic->GetProfile().mGold, 98765);

    Tap(dialog + "BtnCancel");
    EXPECT_FALSE(engine::UiDriver::IsActive(kScreen + "ConfirmDeleteDialog"));
    Tap(kPanels + "PanelSupport/BtnDeleteProfile");
    EXPECT_EQ(engine::UiDriver::GetText(dialog + "Input"), "") << "the input starts empty";
    // The word is typed in lower case here and must be accepted that way.
    ASSERT_TRUE(driver.Type(dialog + "Input", "delete").ok);
    driver.Wait();
    Tap(dialog + "BtnDelete");
    // The live profile is replaced by a new one on the spot, so its gold equals that of a default
    // Profile.
    EXPECT_EQ(logic->GetProfile().mGold, Profile().mGold);
    EXPECT_TRUE(engine::UiDriver::IsActive(kScreen + "ConfirmDeleteDialog/YouDeletedDialog"));
    EXPECT_FALSE(engine::UiDriver::IsActive(kScreen + "ConfirmDeleteDialog/DialogBg"));
    // The copy is stored scrambled, so it goes through ReadScrambled before it can be parsed as
    // JSON.
    const std::optional<std::string> kept = ProfileFiles::ReadScrambled(Folder() + "profiles_deleted-1.json");
    ASSERT_TRUE(kept);
    Profile copy;
    ASSERT_TRUE(copy.FromJsonString(*kept));
    EXPECT_EQ(copy.mGold, 98765);
    Tap(kScreen + "ConfirmDeleteDialog/YouDeletedDialog/Panel/BtnOK");
    EXPECT_FALSE(engine::UiDriver::IsActive(kScreen + "ConfirmDeleteDialog"));
}

TEST_F(MenuOptionsTest, AGoodGrantIsAppliedAndSavedAndAHostileOneChangesNothing) {
    PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    // The two flags are set directly, with no sign-in beforehand, as the script's transport starts
    // out unavailable.
    services->mInitialized = true;
    logic->mCanPushSavesToBackend = true;
    logic->GetProfile().mGold = 800;
    OpenFromMenu();
    Tap(kSide + "BtnSupport");
    // One round of the service check: the tap sends the request, the script answers it with the
    // given grants, and two frames let the answer be handled.
    const auto grant = [&](const std::string& grants) {
        Tap(kPanels + "PanelSupport/BtnCheckService");
        ASSERT_TRUE(script->AnswerPending("CUSTOMER_SERVICE", ScriptAnswerText(grants)));
        driver.Wait(2);
    };
    // The whole profile is kept as text, so a change in any field it writes out is noticed, not
    // just in gold or silver.
    const std::string before = logic->GetProfile().ToJsonString();
    engine::LogCapture log;
    grant(R"({"customerService":[{"gold":500},{"uuid":55001000,"qty":2}]})");  // no such item
    EXPECT_EQ(logic->GetProfile().ToJsonString(), before);
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    // A refused answer must not lead to an upload either. The count runs on through the test, so
    // the accepted grant below brings it to 1.
    EXPECT_EQ(Sent("STORE_PLAYER"), 0u);

    // Three entries with three rules: 500 gold is below the 800 held and changes nothing, 5000
    // silver raises the balance, and the item becomes owned.
    grant(R"({"customerService":[{"gold":500},{"silver":5000},{"uuid":13003000,"qty":1}]})");
    EXPECT_EQ(logic->GetProfile().mGold, 800) << "gold is raised to the grant, never lowered";
    EXPECT_EQ(logic->GetProfile().mSilver, 5000);
    EXPECT_TRUE(logic->GetProfile().HasPurchasable(13003000));
    // One upload for the whole answer, not one per entry.
    EXPECT_EQ(Sent("STORE_PLAYER"), 1u);
    EXPECT_EQ(Restarted().mSilver, 5000);
}

TEST_F(MenuOptionsTest, OverAPausedWorldTheOptionsOpenWithoutTopBarAndCloseBackToThePause) {
    AddClock();
    logic->SetTimeScale(1);
    manager->Push(ScreenNames::MenuPause);
    logic->PauseWorld();
    driver.Wait();
    ASSERT_TRUE(ZennTime::WorldPaused());
    // Created after the pause is set up, so the error count at the end covers only the work done
    // over the paused world.
    engine::LogCapture log;
    // Must come before the push, and it holds for one opening: the second opening below has its
    // top bar back without a call to show it.
    MenuOptions::HideTopBar();
    options = PushScreenAs<MenuOptions>(ScreenNames::MenuOptions);
    ASSERT_NE(options, nullptr);
    driver.Wait();
    EXPECT_FALSE(engine::UiDriver::IsActive(kScreen + "TopBar"));
    EXPECT_FALSE(engine::UiDriver::IsActive(kSide));
    EXPECT_TRUE(engine::UiDriver::IsActive(kScreen + "SidePanelFixed"));
    // In this mode the buttons sit in SidePanelFixed, so paths built from kSide do not apply,
    // while the panels keep theirs.
    Tap(kScreen + "SidePanelFixed/BtnAudio");
    ASSERT_TRUE(driver.Drag(kPanels + "PanelAudio/MusicVol/Slider", {80, 0}).ok);
    const float music = logic->GetProfile().mMusicVolume;
    Tap(kScreen + "MiniClose");
    EXPECT_EQ(TopName(), ScreenNames::MenuPause);
    // MiniClose has to save just as Back does, even though the world's time stands still.
    EXPECT_FLOAT_EQ(Restarted().mMusicVolume, music);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // The next opening from a menu has its top bar again, and Back with no return screen goes to
    // the main menu.
    EXPECT_TRUE(ZennTime::WorldPaused()) << "the world stays paused behind the options";
    manager->Pop();
    logic->ResumeWorld();
    // Pushed without SetNextMenu, so there is no return screen when Back is tapped.
    options = PushScreenAs<MenuOptions>(ScreenNames::MenuOptions);
    driver.Wait();
    EXPECT_TRUE(engine::UiDriver::IsActive(kScreen + "TopBar"));
    EXPECT_FALSE(engine::UiDriver::IsActive(kScreen + "MiniClose"));
    Tap(kScreen + "TopBar/BtnBack");
    EXPECT_EQ(TopName(), ScreenNames::MenuMain);
}

TEST_F(MenuOptionsTest, ConnectPullsTheSavedGameAndAHostileCopyChangesNothing) {
    engine::Platform::ResetForTests();
    // Puts a profile into the cloud slot as if it had been uploaded before: the slot is opened for
    // its metadata, then the JSON is committed in the byte form GameLogic::CloudBytes produces.
    const auto seed = [](const Profile& copy) {
        engine::SavedGameStore store(engine::PlatformSettings::Current().SavedGamesFolder());
        engine::SavedGameStore::OpenResult r = store.Open(GameLogic::CLOUD_SLOT);
        ASSERT_EQ(r.status, engine::SavedGameRequestStatus::Success);
        ASSERT_EQ(store.Commit(r.metadata, {}, GameLogic::CloudBytes(copy.ToJsonString()), 1).status,
                  engine::SavedGameRequestStatus::Success);
    };
    // Runs frames until no pull or push is in progress. The limit of 600 frames ends a transfer
    // that hangs, and the checks that follow then report it.
    const auto idle = [&] {
        for (int i = 0; i < 600 && (logic->mGpsPullingData || logic->mGpsPushingData); ++i)
            driver.Wait();
    };
    Profile hostile;
    hostile.mVersion = 50;
    // Two values out of range in one copy: negative gold and a language number outside the enum.
    // Neither may reach the profile, and nothing else from the copy should be taken.
    hostile.mGold = -999;
    hostile.mLanguage = static_cast<Profile::LANGUAGE>(12);
    seed(hostile);
    OpenFromMenu();
    Tap(kSide + "BtnSupport");
    engine::LogCapture log;
    Tap(kPanels + "PanelSupport/BtnConnect");
    // A few frames first, because the pull flags may not be up straight after the tap and idle
    // would then return at once.
    driver.Wait(5);
    idle();
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
    EXPECT_EQ(logic->GetProfile().mGold, Profile().mGold);
    EXPECT_EQ(logic->GetProfile().mLanguage, Profile::ENGLISH);

    Profile good;
    good.mVersion = 80;
    good.mGold = 4444;
    seed(good);
    // The connection already exists from the first part, so the pull button is enough to fetch the
    // new copy.
    Tap(kPanels + "PanelSupport/BtnPullSave");
    driver.Wait(5);
    idle();
    EXPECT_EQ(logic->GetProfile().mGold, 4444);
    engine::Platform::ResetForTests();
}

TEST_F(MenuOptionsTest, SupportShowsTheDeviceCodeAndOpensTheMailAndHelpPageFromTheLayoutsSettings) {
    services->mDeviceId = "ABC-42";
    logic->SetLastSyncCode(9);
    engine::Device::OverrideDeviceModel("Phone \"X\" & Co\r\nBcc: all");
    OpenFromMenu();
    Tap(kSide + "BtnSupport");
    EXPECT_EQ(engine::UiDriver::GetText(kPanels + "PanelSupport/TxtDevice2"), "ABC-42-9");
    // Emptied so that the two entries checked below come from the two taps, mail first and help
    // page second.
    engine::UrlOpener::ClearRecorded();
    Tap(kPanels + "PanelSupport/BtnContactUs");
    Tap(kPanels + "PanelSupport/BtnFAQ");
    ASSERT_EQ(engine::UrlOpener::Recorded().size(), 2u);
    const std::string& mail = engine::UrlOpener::Recorded()[0];
    // rfind with start 0 can only match at the very beginning, so a result of 0 means the link
    // starts with this text. The customer id appears in lower case here, although the panel shows
    // it as set.
    EXPECT_EQ(
        mail.rfind(
            "mailto:" + options->mSupportAddress + "?subject=Support%20Request&body=Customer:%20abc-42", 0),
        0u);
    // The model name must arrive as plain text inside the body: quotes become %22, the ampersand
    // %26, the line break %0D%0A and its colon %3A. An unencoded ampersand would end the body
    // parameter and start another one.
    EXPECT_NE(mail.find("Device:%20Phone%20%22X%22%20%26%20Co%0D%0ABcc%3A%20all%0D%0AVersion:"),
              std::string::npos);
    EXPECT_EQ(engine::UrlOpener::Recorded()[1], options->mFaqUrl);
    EXPECT_FALSE(options->mFaqUrl.empty());
}

TEST_F(MenuOptionsTest, TheDeveloperPanelExistsOnlyInDeveloperMode) {
    OpenFromMenu();
    EXPECT_FALSE(engine::UiDriver::IsActive(kSide + "BtnDebug"));
    options->OnAddSilver();  // a stray binding does nothing outside developer mode
    options->EnableDebugPanel();
    EXPECT_EQ(logic->GetProfile().mSilver, Profile().mSilver);
    EXPECT_FALSE(engine::UiDriver::IsActive(kPanels + "PanelDebug"));
    Tap(kScreen + "TopBar/BtnBack");

    // Switched on while the options are closed, so the next opening is the one that has to offer
    // the debug button.
    engine::Device::SetDeveloperMode(true);
    OpenFromMenu();
    Tap(kSide + "BtnDebug");
    const std::string dev = kPanels + "PanelDebug/";
    Tap(dev + "BtnAddSilver");
    Tap(dev + "BtnAddDrop");
    Tap(dev + "BtnSubGold");
    // A reference to the live profile, so the checks below see later changes without fetching it
    // again.
    const Profile& p = logic->GetProfile();
    EXPECT_EQ(p.mSilver, Profile().mSilver + 10000);
    EXPECT_EQ(p.mDrops, 1);
    EXPECT_EQ(p.mGold, 0) << "gold stops at 0";
    logic->GetProfile().mLastAdForGold = "01/01/2026 10:00:00";
    Tap(dev + "BtnClearAdRewardTime");
    EXPECT_EQ(p.mLastAdForGold, "");
    // Loaded before the button is tapped, since unlocking every item needs the list of items.
    PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    Tap(dev + "BtnUnlockItems");
    EXPECT_TRUE(p.HasPurchasable(13005000));
    // Back has not been tapped since the silver was added, so its presence in the file is due to
    // the unlock's own save.
    EXPECT_EQ(Restarted().mSilver, p.mSilver) << "unlocking every item saves";
    // This fixture's TearDown does not touch developer mode, so the test switches it off itself.
    engine::Device::SetDeveloperMode(false);
}

TEST_F(MenuOptionsTest, OnASmallDeviceTheHdTogglesStayOffAndTheTreesGiveWayToAWarning) {
    engine::Device::OverrideSystemMemoryMB(512);
    logic->GetProfile().mHDSceneryEnabled = true;  // e.g. a profile carried over from a bigger device
    logic->GetProfile().mHdWater = true;
    OpenFromMenu();
    Tap(kSide + "BtnGraphics");
    // No toggle has been tapped yet: the flags carried in by the profile are cleared by the screen
    // itself on a device this small.
    EXPECT_FALSE(logic->GetProfile().mHDSceneryEnabled);
    EXPECT_FALSE(logic->GetProfile().mHdWater);
    for (const char* toggle : {"PanelGraphics/TglHDScenery", "PanelGraphics/TglHDWater"}) {
        // The tap itself must be refused. The check after the loop then confirms that the attempts
        // changed nothing in the profile.
        EXPECT_FALSE(driver.Tap(kPanels + toggle).ok) << toggle;
    }
    EXPECT_FALSE(logic->GetProfile().mHDSceneryEnabled || logic->GetProfile().mHdWater);
    EXPECT_FALSE(engine::UiDriver::IsActive(kPanels + "PanelGraphics/TreeDensity/Slider"));
    EXPECT_FALSE(engine::UiDriver::IsActive(kPanels + "PanelGraphics/TextTreeInfo"));
    EXPECT_TRUE(engine::UiDriver::IsActive(kPanels + "PanelGraphics/TextTreeMemWarn"));
}

}  // namespace

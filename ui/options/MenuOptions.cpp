/*
 * Shows the player's profile settings as sliders and toggles and carries each change back.
 * OpenInitiate builds an OptionsSettings over the game logic, and InitializeControls then copies
 * the profile into the controls. From there a control's change event runs a handler, which passes
 * the value to mSettings. One panel is on view at a time, chosen through ShowPanel. Leaving by
 * OnBack or OnMinClose saves the profile. The same screen also runs the cloud save actions, the
 * guarded deletion of the profile and a developer panel whose actions each check for developer
 * mode.
 */
#include "ui/options/MenuOptions.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/audio/MixerChannelManager.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/services/OptionsSync.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/OptionsSettings.hpp"
#include "ui/options/ProfileDeletion.hpp"
#include "ui/options/SupportMail.hpp"

using engine::Log;

// One-shot requests set by other code before the screen is opened or left: gNextMenu is emptied by
// OnBack and gShowTopBar goes back to true in OpenInitiate, so neither carries over to a later
// visit.
std::string MenuOptions::gNextMenu;
bool MenuOptions::gShowTopBar = true;

ENGINE_REGISTER_COMPONENT(MenuOptions) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mSidePanel)
        .ENGINE_FIELD(mSidePanelFixed)
        .ENGINE_FIELD(mBtnDebug)
        .ENGINE_FIELD(mBtnFixedDebug)
        .ENGINE_FIELD(mPanelControlsPc)
        .ENGINE_FIELD(mPcJoystickSens)
        .ENGINE_FIELD(mPcTglTouchJoystick)
        .ENGINE_FIELD(mPcTglTouchRotate)
        .ENGINE_FIELD(mPcTglJoystickInvertY)
        .ENGINE_FIELD(mDialogControlLayout)
        .ENGINE_FIELD(mPanelControls)
        .ENGINE_FIELD(mPitchSens)
        .ENGINE_FIELD(mRollSens)
        .ENGINE_FIELD(mDeadZone)
        .ENGINE_FIELD(mTouchSens)
        .ENGINE_FIELD(mTglJoystick)
        .ENGINE_FIELD(mTglTilt)
        .ENGINE_FIELD(mTglJoystickInvertY)
        .ENGINE_FIELD(mStickPanel)
        .ENGINE_FIELD(mTiltPanel)
        .ENGINE_FIELD(mHdWaterToggle)
        .ENGINE_FIELD(mPanelSimMode)
        .ENGINE_FIELD(mTglShowRudder)
        .ENGINE_FIELD(mTglGearUp)
        .ENGINE_FIELD(mTglAutoAim)
        .ENGINE_FIELD(mTglCasual)
        .ENGINE_FIELD(mTglSim)
        .ENGINE_FIELD(mTglHudTiltIndicator)
        .ENGINE_FIELD(mTglGunsCamera)
        .ENGINE_FIELD(mPanelAudio)
        .ENGINE_FIELD(mMusicVol)
        .ENGINE_FIELD(mSoundVol)
        .ENGINE_FIELD(mEngineVol)
        .ENGINE_FIELD(mUiVol)
        .ENGINE_FIELD(mPanelGraphics)
        .ENGINE_FIELD(mPanelGraphicsPc)
        .ENGINE_FIELD(mTglHDScenery)
        .ENGINE_FIELD(mTglLimitFrameRate)
        .ENGINE_FIELD(mHudMarginWidth)
        .ENGINE_FIELD(mHudMarginHeight)
        .ENGINE_FIELD(mMarginIndicator)
        .ENGINE_FIELD(mTreeDensity)
        .ENGINE_FIELD(mTreeRange)
        .ENGINE_FIELD(mTerrainQuality)
        .ENGINE_FIELD(mGoConnectGps)
        .ENGINE_FIELD(mTextTreeInfo)
        .ENGINE_FIELD(mTextTreeMemWarn)
        .ENGINE_FIELD(mPanelLanguage)
        .ENGINE_FIELD(mTglEnglish)
        .ENGINE_FIELD(mTglFrench)
        .ENGINE_FIELD(mTglItalian)
        .ENGINE_FIELD(mTglGerman)
        .ENGINE_FIELD(mTglSpanish)
        .ENGINE_FIELD(mPanelAbout)
        .ENGINE_FIELD(mTxtDevice)
        .ENGINE_FIELD(mPanelSupport)
        .ENGINE_FIELD(mTxtDevice2)
        .ENGINE_FIELD(mConfirmDeleteDialog)
        .ENGINE_FIELD(mTxtConfirmText)
        .ENGINE_FIELD(mBtnResetMyProfile)
        .ENGINE_FIELD(mConfirmDeleteWarning)
        .ENGINE_FIELD(mConfirmDeleteDialogBg)
        .ENGINE_FIELD(mYouDeletedProfileDialog)
        .ENGINE_FIELD(mPanelDebug)
        .ENGINE_FIELD(mTopBar)
        .ENGINE_FIELD(mMiniClose)
        .ENGINE_FIELD(mSupportAddress)
        .ENGINE_FIELD(mFaqUrl);
    // Handlers are registered under string names, so renaming a method here means renaming it
    // wherever the name is used as text.
    type.Method("SetPitchSens", &MenuOptions::SetPitchSens)
        .Method("SetRollSens", &MenuOptions::SetRollSens)
        .Method("OnDeadzoneChanged", &MenuOptions::OnDeadzoneChanged)
        .Method("SetTouchStickSens", &MenuOptions::SetTouchStickSens)
        .Method("OnControlsReset", &MenuOptions::OnControlsReset)
        .Method("OnControlMode", &MenuOptions::OnControlMode)
        .Method("OnPcControlMode", &MenuOptions::OnPcControlMode)
        .Method("OnJoystickInvertY", &MenuOptions::OnJoystickInvertY)
        .Method("OnShowRudder", &MenuOptions::OnShowRudder)
        .Method("OnAutoGearUp", &MenuOptions::OnAutoGearUp)
        .Method("OnHudTiltIndicator", &MenuOptions::OnHudTiltIndicator)
        .Method("OnGunsCameraToggle", &MenuOptions::OnGunsCameraToggle)
        .Method("OnAutoAim", &MenuOptions::OnAutoAim)
        .Method("OnSimModeChanged", &MenuOptions::OnSimModeChanged)
        .Method("OnWaterToggle", &MenuOptions::OnWaterToggle)
        .Method("OnEnableHDScenery", &MenuOptions::OnEnableHDScenery)
        .Method("ToggleEffects", &MenuOptions::ToggleEffects)
        .Method("ToggleMusic", &MenuOptions::ToggleMusic)
        .Method("OnLimitFrameRate", &MenuOptions::OnLimitFrameRate)
        .Method("OnTreeDensity", &MenuOptions::OnTreeDensity)
        .Method("OnTreeRange", &MenuOptions::OnTreeRange)
        .Method("OnTerrainQuality", &MenuOptions::OnTerrainQuality)
        .Method("SetMusicVolume", &MenuOptions::SetMusicVolume)
        .Method("SetEffectsVolume", &MenuOptions::SetEffectsVolume)
        .Method("SetEngineVolume", &MenuOptions::SetEngineVolume)
        .Method("SetUiVolume", &MenuOptions::SetUiVolume)
        .Method("OnHudMarginWidth", &MenuOptions::OnHudMarginWidth)
        .Method("OnHudMarginHeight", &MenuOptions::OnHudMarginHeight)
        .Method("OnHudMarginReset", &MenuOptions::OnHudMarginReset)
        .Method("OnLanguageChanged", &MenuOptions::OnLanguageChanged)
        .Method("OnLanguageToggle", &MenuOptions::OnLanguageToggle)
        .Method("EnableControlsPanel", &MenuOptions::EnableControlsPanel)
        .Method("EnableSimModePanel", &MenuOptions::EnableSimModePanel)
        .Method("EnableAudioPanel", &MenuOptions::EnableAudioPanel)
        .Method("EnableGraphicsPanel", &MenuOptions::EnableGraphicsPanel)
        .Method("EnableLanguagePanel", &MenuOptions::EnableLanguagePanel)
        .Method("EnableAboutPanel", &MenuOptions::EnableAboutPanel)
        .Method("EnableSupportPanel", &MenuOptions::EnableSupportPanel)
        .Method("EnableDebugPanel", &MenuOptions::EnableDebugPanel)
        .Method("OpenDlgControlLayout", &MenuOptions::OpenDlgControlLayout)
        .Method("CloseDlgControlLayout", &MenuOptions::CloseDlgControlLayout)
        .Method("OnBack", &MenuOptions::OnBack)
        .Method("OnMinClose", &MenuOptions::OnMinClose)
        .Method("OnConnect", &MenuOptions::OnConnect)
        .Method("OnDisconnect", &MenuOptions::OnDisconnect)
        .Method("OnPushSave", &MenuOptions::OnPushSave)
        .Method("OnPullSave", &MenuOptions::OnPullSave)
        .Method("OnCheckServiceRequest", &MenuOptions::OnCheckServiceRequest)
        .Method("OnContactUs", &MenuOptions::OnContactUs)
        .Method("OnFAQ", &MenuOptions::OnFAQ)
        .Method("OnUserDeleteAccount", &MenuOptions::OnUserDeleteAccount)
        .Method("OnUserConfirmDeleteAccount", &MenuOptions::OnUserConfirmDeleteAccount)
        .Method("OnUserCancelDeleteAccount", &MenuOptions::OnUserCancelDeleteAccount)
        .Method("OnCleanupConfirmDel", &MenuOptions::OnCleanupConfirmDel)
        .Method("OnClearProfile", &MenuOptions::OnClearProfile)
        .Method("OnUnlockItems", &MenuOptions::OnUnlockItems)
        .Method("OnAddDrop", &MenuOptions::OnAddDrop)
        .Method("OnAddSilver", &MenuOptions::OnAddSilver)
        .Method("OnAddMoreSilver", &MenuOptions::OnAddMoreSilver)
        .Method("OnAddEvenMoreSilver", &MenuOptions::OnAddEvenMoreSilver)
        .Method("OnAddGold", &MenuOptions::OnAddGold)
        .Method("OnSubSilver", &MenuOptions::OnSubSilver)
        .Method("OnSubGold", &MenuOptions::OnSubGold)
        .Method("OnAddStar", &MenuOptions::OnAddStar)
        .Method("OnIncStars", &MenuOptions::OnIncStars)
        .Method("OnUnlockAllStars", &MenuOptions::OnUnlockAllStars)
        .Method("OnSynchDatabases", &MenuOptions::OnSynchDatabases)
        .Method("OnClearAdRewardTime", &MenuOptions::OnClearAdRewardTime);
}

// Without these the screen cannot be left, its panels chosen or the profile deletion confirmed.
static const bool kOptionsLinks = LayoutCheck::RequireLinks(
    "MenuOptions", {"mSidePanel", "mSidePanelFixed", "mPanelControls", "mTopBar", "mMiniClose",
                    "mConfirmDeleteDialog", "mTxtConfirmText", "mBtnResetMyProfile"});

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

// Asks for the state in the hierarchy, not the object's own flag: a dialog that is switched on
// under a hidden parent does not count as shown.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.Get();
    return go && go->ActiveInHierarchy();
}

// Sets a control to a value, raising its change event when the value changes.
void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}
void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOn(on);
}
// A toggle that is not linked reads as off. In OnControlMode, for example, a layout without
// mTglJoystick always yields tilt control.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t && t->GetIsOn();
}

}  // namespace

// Defined here, where OptionsSettings and OptionsSync are complete types, because destroying the
// owning pointers mSettings and mSync needs their full definitions.
MenuOptions::MenuOptions() = default;
MenuOptions::~MenuOptions() = default;

// Either lookup may come back empty. OpenInitiate asks for the services again, and the mixer
// manager is handed to OptionsSettings as a pointer that can be null.
void MenuOptions::Awake() {
    MenuBaseGame::Awake();
    mGameServices = GameServices::Instance();
    mMixChanManager = engine::FindInLiveScenes<MixerChannelManager>();
}

// The delete button follows the typed text by polling: while the dialog is visible, each frame
// enables it if ProfileDeletion accepts the text and disables it otherwise. A missing input field
// keeps it disabled.
void MenuOptions::Update() {
    MenuBaseGame::Update();
    if (IsShown(mConfirmDeleteDialog)) {
        engine::InputField* input = mTxtConfirmText.Get();
        if (engine::Button* button = mBtnResetMyProfile.Get())
            button->SetInteractable(input && ProfileDeletion::Confirms(input->GetText()));
    }
}

// The order matters here. mSettings has to exist before InitializeControls, which returns at once
// without it and whose change events are handled through it. The panel is chosen last, when the
// controls already show the profile.
void MenuOptions::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    GameLogic* logic = Game();
    if (logic) {
        // Made anew at each opening, so it works on the current game logic and mixer manager.
        mSettings = std::make_unique<OptionsSettings>(*logic, mMixChanManager.Get());
        logic->EnableBackgroundScene(true);
        // Touch orbit is off while the options are open; CloseComplete turns it on again.
        logic->EnableTouchOrbit(false);
    }
    // Hidden until InitializeControls reaches its last line. If that returns early for want of
    // game logic or settings, the object stays hidden.
    Show(mGoConnectGps, false);
    // All three developer objects are hidden first, so a state left by an earlier opening cannot
    // persist. Further down only the button of the visible side panel may come back.
    const bool developer = engine::Device::DeveloperMode();
    Show(mBtnDebug, false);
    Show(mBtnFixedDebug, false);
    Show(mPanelDebug, false);

    InitializeControls();

    // Read into a local before the static is reset below. With the top bar, the screen uses
    // mSidePanel; without it, mSidePanelFixed and the small close button take over. A caller that
    // wants the second form must clear the flag before each opening.
    const bool topBar = gShowTopBar;
    Show(mTopBar, topBar);
    Show(mSidePanel, topBar);
    Show(mMiniClose, !topBar);
    Show(mSidePanelFixed, !topBar);
    gShowTopBar = true;
    // Developer mode reaches the developer panel through the debug button of the side panel shown.
    Show(topBar ? mBtnDebug : mBtnFixedDebug, developer);

    EnableControlsPanel();

    // Covers the case where no services existed yet when Awake ran.
    GameServices* services = mGameServices.Get();
    if (!services) services = GameServices::Instance();
    // Dropped before the test, so that an opening without services or game logic does not keep the
    // sync object of an earlier one.
    mSync.reset();
    if (services && logic) mSync = std::make_unique<OptionsSync>(*services, *logic);
}

// mSync ends with the screen, after which OnCheckServiceRequest does nothing. mSettings is kept
// until the next opening replaces it.
void MenuOptions::CloseComplete() {
    MenuBaseGame::CloseComplete();
    mSync.reset();
    if (GameLogic* logic = Game()) logic->EnableTouchOrbit(true);
}

// Copies the profile into every control. Most are set with notification, so a value that differs
// from what the control showed runs its handler and is written back through mSettings. It is
// called again after a controls reset and after a profile deletion, whenever the profile changed
// underneath the controls.
void MenuOptions::InitializeControls() {
    GameLogic* logic = Game();
    if (!logic || !mSettings) return;
    // A live reference, not a copy: handlers raised by the calls below can change the fields while
    // this method is still reading them.
    Profile& p = logic->GetProfile();
    SetSlider(mPitchSens, p.mAccelYSens);
    SetSlider(mRollSens, p.mAccelXSens);
    // The dead zone is the one slider whose position comes from mSettings; the others take the
    // profile field as it is.
    SetSlider(mDeadZone, mSettings->DeadZoneSliderValue());
    SetSlider(mTouchSens, p.mTouchJoystickSensitivity);
    // Kept in a local because the two toggles can raise OnControlMode in between. Going from stick
    // to tilt, switching mTglTilt on happens while mTglJoystick is still on, so the handler stores
    // stick; switching mTglJoystick off then stores tilt. Reading the profile again after the
    // first call could pick up the wrong mode.
    const bool stick = p.mIsUsingJoystick;
    SetToggle(stick ? mTglJoystick : mTglTilt, true);
    SetToggle(stick ? mTglTilt : mTglJoystick, false);
    Show(mStickPanel, stick);
    Show(mTiltPanel, !stick);
    SetToggle(mTglJoystickInvertY, p.mJoystickInvertY);
    SetToggle(mTglShowRudder, p.mShowRudder);
    SetToggle(mTglAutoAim, p.mAutoAim);
    // The flight-mode pair is set quietly: each would otherwise rewrite the mode and its flags.
    if (engine::Toggle* casual = mTglCasual.Get())
        casual->SetIsOnWithoutNotify(p.mDiffMode == Profile::CASUAL);
    // Any mode other than CASUAL shows as sim, so exactly one of the pair is on.
    if (engine::Toggle* sim = mTglSim.Get()) sim->SetIsOnWithoutNotify(p.mDiffMode != Profile::CASUAL);
    SetToggle(mTglGearUp, p.mAutoGearUp);
    SetToggle(mTglHudTiltIndicator, p.mHudTiltIndicator);
    SetToggle(mTglGunsCamera, p.mUseGunsCamera);
    SetToggle(mTglLimitFrameRate, p.mLimitFrameRate);

    // Without enough memory the profile itself is changed, not just the display. This comes before
    // the toggles are set, so they show off and agree with the stored values. The toggles also
    // stop reacting to input.
    const bool hd = GameLogic::EnoughMemForHD();
    if (!hd) {
        p.mHDSceneryEnabled = false;
        p.mHdWater = false;
    }
    for (const ToggleRef* toggle : {&mTglHDScenery, &mHdWaterToggle})
        if (engine::Toggle* t = toggle->Get()) t->SetInteractable(hd);
    SetToggle(mTglHDScenery, p.mHDSceneryEnabled);

    // Tree sliders are hidden rather than greyed out on a device short of memory, and the warning
    // takes the place of the info text. Their values are still set, so the profile's choice is not
    // lost.
    const bool trees = GameLogic::EnoughMemForTrees();
    for (const SliderRef* slider : {&mTreeDensity, &mTreeRange})
        if (engine::Slider* s = slider->Get()) s->GetGameObject()->SetActive(trees);
    Show(mTextTreeInfo, trees);
    Show(mTextTreeMemWarn, !trees);
    SetSlider(mTreeDensity, p.mTreeDensity);
    SetSlider(mTreeRange, p.mTreeRange);
    SetSlider(mTerrainQuality, p.mTerrainQuality);
    SetToggle(mHdWaterToggle, p.mHdWater);
    SetSlider(mMusicVol, p.mMusicVolume);
    SetSlider(mSoundVol, p.mEffectsVolume);
    SetSlider(mEngineVol, p.mEngineVolume);
    SetSlider(mUiVol, p.mUiVolume);
    SetSlider(mHudMarginWidth, p.mHudMarginWidth);
    SetSlider(mHudMarginHeight, p.mHudMarginHeight);
    // The position in this array is the profile's language number, and OnLanguageToggle relies on
    // the same order. The range test below guards the index: a number outside ENGLISH to SPANISH
    // leaves the toggles as they are.
    const ToggleRef* languages[] = {&mTglEnglish, &mTglFrench, &mTglItalian, &mTglGerman, &mTglSpanish};
    if (p.mLanguage >= Profile::ENGLISH && p.mLanguage <= Profile::SPANISH)
        SetToggle(*languages[static_cast<size_t>(p.mLanguage)], true);

    const GameServices* services = mGameServices.Get();
    // Device id, a dash and the last sync code: id "abc" and code 7 give "abc-7". Without services
    // the id part is empty and the text is "-7".
    const std::string device =
        (services ? services->mDeviceId : std::string()) + "-" + std::to_string(logic->GetLastSyncCode());
    if (engine::TextLabel* label = mTxtDevice.Get()) label->SetText(device);
    if (engine::TextLabel* label = mTxtDevice2.Get()) label->SetText(device);
    Show(mGoConnectGps, true);
}

// Places the frame that previews the HUD margins. A margin of 1 means a tenth of the canvas on
// each side.
void MenuOptions::UpdateHudMargins() {
    engine::RectTransform* frame = mMarginIndicator.Get();
    GameLogic* logic = Game();
    if (!frame || !logic) return;
    // Offsets are canvas units: the inset is a share of the canvas, not of the screen's pixels.
    const engine::Canvas* canvas = frame->GetRootCanvas();
    const engine::RectTransform* root = canvas ? canvas->GetRectTransform() : nullptr;
    // Without a root canvas the parent's rectangle serves as the area to measure.
    const engine::Rect area = root ? root->GetRect() : frame->GetParentRect();
    const Profile& p = logic->GetProfile();
    // On a canvas of 1920 by 1080 units with both margins at 0.5, the inset is 96 by 54. The
    // minimum offset becomes (96, 54) and the maximum (-96, -54), since the upper right corner has
    // to move inwards too.
    const engine::Vector2 inset(area.width * 0.1f * p.mHudMarginWidth,
                                area.height * 0.1f * p.mHudMarginHeight);
    frame->SetOffsetMin(inset);
    frame->SetOffsetMax(engine::Vector2(-inset.x, -inset.y));
}

// ---- control handlers ----

void MenuOptions::SetPitchSens(float f) {
    if (mSettings) mSettings->SetPitchSens(f);
}
// Like the other setting handlers, does nothing until OpenInitiate has made mSettings, so an early
// change event is harmless.
void MenuOptions::SetRollSens(float f) {
    if (mSettings) mSettings->SetRollSens(f);
}
void MenuOptions::OnDeadzoneChanged(float f) {
    if (mSettings) mSettings->SetDeadZone(f);
}
void MenuOptions::SetTouchStickSens(float f) {
    if (mSettings) mSettings->SetTouchStickSens(f);
}
void MenuOptions::OnControlsReset() {
    if (!mSettings) return;
    mSettings->ResetControls();
    // The reset changes the profile behind the controls, so they are loaded from it again.
    InitializeControls();
}
// The argument is ignored, because either toggle of the pair may call this and "on" would mean a
// different mode for each. The state of mTglJoystick alone decides.
void MenuOptions::OnControlMode(bool) {
    if (!mSettings) return;
    const bool stick = IsOn(mTglJoystick);
    mSettings->SetUseJoystick(stick);
    Show(mStickPanel, stick);
    Show(mTiltPanel, !stick);
}
// Reads the desktop toggle instead and leaves the stick and tilt panels alone.
void MenuOptions::OnPcControlMode(bool) {
    if (mSettings) mSettings->SetUseJoystick(IsOn(mPcTglTouchJoystick));
}
void MenuOptions::OnJoystickInvertY(bool on) {
    if (mSettings) mSettings->SetJoystickInvertY(on);
}
void MenuOptions::OnShowRudder(bool on) {
    if (mSettings) mSettings->SetShowRudder(on);
}
void MenuOptions::OnAutoGearUp(bool on) {
    if (mSettings) mSettings->SetAutoGearUp(on);
}
void MenuOptions::OnHudTiltIndicator(bool on) {
    if (mSettings) mSettings->SetHudTiltIndicator(on);
}
void MenuOptions::OnGunsCameraToggle(bool on) {
    if (mSettings) mSettings->SetGunsCamera(on);
}
void MenuOptions::OnAutoAim(bool on) {
    if (mSettings) mSettings->SetAutoAim(on);
}
// As with the control mode, the argument says nothing about which toggle changed, so mTglCasual is
// read.
void MenuOptions::OnSimModeChanged(bool) {
    if (!mSettings) return;
    const bool casual = IsOn(mTglCasual);
    mSettings->SetCasual(casual);
    // The auto-aim and gear toggles show the mode's flags without writing them again.
    if (engine::Toggle* t = mTglAutoAim.Get()) t->SetIsOnWithoutNotify(casual);
    if (engine::Toggle* t = mTglGearUp.Get()) t->SetIsOnWithoutNotify(casual);
}
// Memory is checked again here, so switching the toggle on cannot store HD water on a device that
// lacks the memory for it.
void MenuOptions::OnWaterToggle(bool on) {
    if (mSettings) mSettings->SetHdWater(on && GameLogic::EnoughMemForHD());
}
void MenuOptions::OnEnableHDScenery(bool on) {
    if (!mSettings) return;
    mSettings->SetHDScenery(on && GameLogic::EnoughMemForHD());
    if (GameLogic* logic = Game()) logic->SetHDSceneryState(on);
}

// This and ToggleMusic set switches on the game logic directly; the volume sliders go through
// mSettings instead.
void MenuOptions::ToggleEffects(bool on) {
    if (GameLogic* logic = Game()) logic->mSFXOn = on;
}

void MenuOptions::ToggleMusic(bool on) {
    if (GameLogic* logic = Game()) logic->mMusicOn = on;
}
void MenuOptions::OnLimitFrameRate(bool on) {
    if (mSettings) mSettings->SetLimitFrameRate(on);
}
void MenuOptions::OnTreeDensity(float f) {
    if (mSettings) mSettings->SetTreeDensity(f);
}
void MenuOptions::OnTreeRange(float f) {
    if (mSettings) mSettings->SetTreeRange(f);
}
void MenuOptions::OnTerrainQuality(float f) {
    if (mSettings) mSettings->SetTerrainQuality(f);
}
void MenuOptions::SetMusicVolume(float v) {
    if (mSettings) mSettings->SetMusicVolume(v);
}
void MenuOptions::SetEffectsVolume(float v) {
    if (mSettings) mSettings->SetEffectsVolume(v);
}
void MenuOptions::SetEngineVolume(float v) {
    if (mSettings) mSettings->SetEngineVolume(v);
}
void MenuOptions::SetUiVolume(float v) {
    if (mSettings) mSettings->SetUiVolume(v);
}
// The value is stored first, because UpdateHudMargins reads the margins from the profile and would
// otherwise draw the old ones.
void MenuOptions::OnHudMarginWidth(float f) {
    if (!mSettings) return;
    mSettings->SetHudMarginWidth(f);
    UpdateHudMargins();
}
void MenuOptions::OnHudMarginHeight(float f) {
    if (!mSettings) return;
    mSettings->SetHudMarginHeight(f);
    UpdateHudMargins();
}
void MenuOptions::OnHudMarginReset() {
    if (!mSettings) return;
    mSettings->ResetHudMargins();
    const Profile& p = mSettings->GetProfile();
    // Set quietly: with notification each slider would run its own handler, storing the value
    // again and redrawing the frame. The single UpdateHudMargins below covers both.
    if (engine::Slider* s = mHudMarginWidth.Get()) s->SetValueWithoutNotify(p.mHudMarginWidth);
    if (engine::Slider* s = mHudMarginHeight.Get()) s->SetValueWithoutNotify(p.mHudMarginHeight);
    UpdateHudMargins();
}
void MenuOptions::OnLanguageChanged(int id) {
    if (mSettings) mSettings->SetLanguage(id);
}
// Choosing a language can raise this twice, once for the toggle going off and once for the one
// going on; the off event is dropped.
void MenuOptions::OnLanguageToggle(bool on) {
    if (!on || !mSettings) return;
    const ToggleRef* languages[] = {&mTglEnglish, &mTglFrench, &mTglItalian, &mTglGerman, &mTglSpanish};
    // The first toggle found on decides, so the lowest id wins if two are on for a moment.
    for (int id = 0; id < 5; ++id) {
        if (!IsOn(*languages[id])) continue;
        // Applied when either the profile or the running localization differs. If the profile
        // already holds 3, the number of mTglGerman, but the texts still run in another language,
        // the change goes through; if both agree, nothing is done, as when InitializeControls
        // merely shows the stored language.
        if (id != mSettings->GetProfile().mLanguage ||
            engine::Localization::CurrentLanguageCode() != engine::Localization::Languages()[id].code)
            OnLanguageChanged(id);
        return;
    }
}

// ---- panels ----

void MenuOptions::ShowPanel(const GameObjectRef& panel) {
    // Every panel that excludes the others belongs in this list; one left out would stay visible
    // beneath the next. mPanelGraphicsPc is handled separately below.
    const GameObjectRef* panels[] = {&mPanelControls, &mPanelControlsPc, &mPanelSimMode,
                                     &mPanelAudio,    &mPanelGraphics,   &mPanelLanguage,
                                     &mPanelAbout,    &mPanelSupport,    &mPanelDebug};
    // The first test matters when links are missing: two empty references would compare equal, and
    // an absent panel would pass for the graphics panel.
    const bool graphics = panel.Get() && panel.Get() == mPanelGraphics.Get();
    // The chosen panel is skipped rather than switched off and on again. If its link is empty, the
    // others are still hidden and nothing takes their place.
    for (const GameObjectRef* p : panels)
        if (p->Get() != panel.Get()) Show(*p, false);
    if (!graphics) Show(mPanelGraphicsPc, false);  // the graphics panel leaves its desktop twin alone
    Show(panel, true);
    // The margin frame belongs to the graphics panel alone. It is placed on each showing, so it
    // fits the current canvas size and profile.
    if (engine::RectTransform* frame = mMarginIndicator.Get()) frame->GetGameObject()->SetActive(graphics);
    if (graphics) UpdateHudMargins();
}

void MenuOptions::EnableControlsPanel() {
    ShowPanel(mPanelControls);
}
void MenuOptions::EnableSimModePanel() {
    ShowPanel(mPanelSimMode);
}
void MenuOptions::EnableAudioPanel() {
    ShowPanel(mPanelAudio);
}
void MenuOptions::EnableGraphicsPanel() {
    ShowPanel(mPanelGraphics);
}
void MenuOptions::EnableLanguagePanel() {
    ShowPanel(mPanelLanguage);
}
void MenuOptions::EnableAboutPanel() {
    ShowPanel(mPanelAbout);
}
void MenuOptions::EnableSupportPanel() {
    ShowPanel(mPanelSupport);
}
// Checked here as well as in OpenInitiate, because hiding the buttons does not stop a call by
// name.
void MenuOptions::EnableDebugPanel() {
    if (DeveloperAllowed("the developer panel")) ShowPanel(mPanelDebug);
}
void MenuOptions::OpenDlgControlLayout() {
    Show(mDialogControlLayout, true);
}
void MenuOptions::CloseDlgControlLayout() {
    Show(mDialogControlLayout, false);
}

// ---- leaving ----

void MenuOptions::OnBack() {
    // Saved before the change message and the screen switch, so whatever follows finds the options
    // already stored.
    if (GameLogic* logic = Game()) logic->SaveProfile(true);
    MsgProfileChanged::Send();
    // Copied before the clear below, which would otherwise empty the name about to be used. An
    // empty request leads to the main menu.
    const std::string next = gNextMenu.empty() ? ScreenNames::MenuMain : gNextMenu;
    gNextMenu.clear();
    ReplaceScreen(next);
}

// Closes by popping this screen off the menu manager instead of replacing it, so gNextMenu plays
// no part and keeps its value.
void MenuOptions::OnMinClose() {
    if (GameLogic* logic = Game()) logic->SaveProfile(true);
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

// ---- game service, support ----

void MenuOptions::OnConnect() {
    GameLogic* logic = Game();
    if (!logic) return;
    // The answer may come after this screen has closed. The callback therefore captures a
    // reference to the game logic and not the screen, and looks the logic up again before using
    // it. The save is pulled only after a successful connection.
    engine::Ref<GameLogic> held(logic);
    logic->CloudConnect([held](bool success) {
        if (GameLogic* l = held.Get(); l && success) l->CloudPullSave();
    });
}

void MenuOptions::OnDisconnect() {
    if (GameLogic* logic = Game()) logic->CloudDisconnect();
}

void MenuOptions::OnPushSave() {
    if (GameLogic* logic = Game()) logic->CloudPushSave();
}

void MenuOptions::OnPullSave() {
    if (GameLogic* logic = Game()) logic->CloudPullSave();
}

void MenuOptions::OnCheckServiceRequest() {
    // mSync exists only while the screen is open and both services and game logic were found.
    if (mSync) mSync->CustomerServiceCheck();
}

void MenuOptions::OnContactUs() {
    const GameServices* services = mGameServices.Get();
    SupportMail::Open(mSupportAddress, SupportDeviceReport::Current(services ? services->mDeviceId : ""));
}

void MenuOptions::OnFAQ() {
    if (mFaqUrl.empty()) {
        Log::Warning("MenuOptions: no help page address is set");
        return;
    }
    engine::UrlOpener::Open(mFaqUrl);
}

// ---- delete profile ----

void MenuOptions::OnUserDeleteAccount() {
    // Clearing the old text matters: Update enables the delete button from whatever the field
    // holds, so a confirmation typed earlier would arm it at once. The warning and the result
    // dialog of a previous attempt are hidden too.
    if (engine::InputField* input = mTxtConfirmText.Get()) input->SetText("");
    Show(mConfirmDeleteWarning, false);
    Show(mConfirmDeleteDialog, true);
    Show(mConfirmDeleteDialogBg, true);
    Show(mYouDeletedProfileDialog, false);
}

// Repeats the text check that Update uses for the button, so the deletion does not depend on the
// button's state. A missing field, a wrong text and missing game logic all end in the warning.
void MenuOptions::OnUserConfirmDeleteAccount() {
    const engine::InputField* input = mTxtConfirmText.Get();
    GameLogic* logic = Game();
    if (!input || !ProfileDeletion::Confirms(input->GetText()) || !logic) {
        Show(mConfirmDeleteWarning, true);
        return;
    }
    // A failed deletion shows the same warning and leaves the dialog open, so the player can try
    // again.
    if (!ProfileDeletion::DeleteWithBackup(*logic)) {
        Show(mConfirmDeleteWarning, true);
        return;
    }
    // Loads the controls from the profile as the deletion left it; otherwise they would go on
    // showing the deleted values. mConfirmDeleteDialog stays on under the result message until
    // OnCleanupConfirmDel hides it.
    InitializeControls();
    Show(mConfirmDeleteDialogBg, false);
    Show(mYouDeletedProfileDialog, true);
}

// The typed text is left in the field; OnUserDeleteAccount clears it when the dialog is next
// opened.
void MenuOptions::OnUserCancelDeleteAccount() {
    Show(mConfirmDeleteDialog, false);
}

void MenuOptions::OnCleanupConfirmDel() {
    Show(mConfirmDeleteDialog, false);
    if (engine::InputField* input = mTxtConfirmText.Get()) input->SetText("");
}

// The developer's shortcut skips the typed confirmation but uses the same deletion with backup.
// The controls are reloaded only if it succeeded.
void MenuOptions::OnClearProfile() {
    GameLogic* logic = Game();
    if (!logic || !DeveloperAllowed("clearing the profile")) return;
    if (ProfileDeletion::DeleteWithBackup(*logic)) InitializeControls();
}

// ---- developer panel ----

bool MenuOptions::DeveloperAllowed(const char* what) const {
    // A true result also promises that Game() is not null, which is why the developer methods
    // below use it without a test of their own. Missing game logic is refused with the same log
    // message.
    if (engine::Device::DeveloperMode() && Game()) return true;
    Log::Warning(std::string("MenuOptions: ") + what + " is for developer mode only");
    return false;
}

// Takes signed amounts and turns them into the profile's separate increase and decrease calls,
// which receive amounts of zero or more: silver -5000 becomes DecSilver(5000), and 0 becomes
// IncSilver(0). Drops go straight to IncDrops, so they are meant to be zero or more. Nothing is
// saved here; that happens when the screen is left.
void MenuOptions::DeveloperCurrencyChange(int32_t silver, int32_t gold, int32_t drops) {
    if (!DeveloperAllowed("a currency cheat")) return;
    Profile& p = Game()->GetProfile();
    if (silver >= 0)
        p.IncSilver(silver);
    else
        p.DecSilver(-silver);
    if (gold >= 0)
        p.IncGold(gold);
    else
        p.DecGold(-gold);
    p.IncDrops(drops);
    MsgProfileChanged::Send();
}

void MenuOptions::OnUnlockItems() {
    if (!DeveloperAllowed("unlocking every item")) return;
    Game()->UnlockAllItems();
    // Saved at once, unlike the currency and star cheats, which only announce the change.
    Game()->SaveProfile(true);
}
void MenuOptions::OnAddDrop() {
    DeveloperCurrencyChange(0, 0, 1);
}
void MenuOptions::OnAddSilver() {
    DeveloperCurrencyChange(10000, 0, 0);
}
void MenuOptions::OnAddMoreSilver() {
    DeveloperCurrencyChange(100000, 0, 0);
}
void MenuOptions::OnAddEvenMoreSilver() {
    DeveloperCurrencyChange(250000, 0, 0);
}
void MenuOptions::OnAddGold() {
    DeveloperCurrencyChange(0, 10000, 0);
}
void MenuOptions::OnSubSilver() {
    DeveloperCurrencyChange(-5000, 0, 0);
}
void MenuOptions::OnSubGold() {
    DeveloperCurrencyChange(0, -5000, 0);
}
void MenuOptions::OnAddStar() {
    if (!DeveloperAllowed("a star cheat")) return;
    Game()->UnlockNextStar();
    MsgProfileChanged::Send();
}
void MenuOptions::OnIncStars() {
    if (!DeveloperAllowed("a star cheat")) return;
    Game()->UnlockNextMissions();
    MsgProfileChanged::Send();
}
void MenuOptions::OnUnlockAllStars() {
    if (!DeveloperAllowed("a star cheat")) return;
    Game()->UnlockAllStars();
    MsgProfileChanged::Send();
}
void MenuOptions::OnSynchDatabases() {
    if (!DeveloperAllowed("the catalogue sync")) return;
    // Cleared before the sync screen is pushed, so that screen finds no earlier sync date in the
    // profile.
    Game()->GetProfile().mLastSyncDate.clear();
    if (MenuManager* manager = MenuManager::Instance()) manager->Push(ScreenNames::MenuSyncDatabases);
}
void MenuOptions::OnClearAdRewardTime() {
    // Changes the profile in memory only; the save on leaving the screen makes it last.
    if (DeveloperAllowed("clearing the video time")) Game()->GetProfile().mLastAdForGold.clear();
}

#pragma once
// MenuOptions: the options screen. It edits the player's settings (controls, flight mode, sound,
// graphics and HUD margins, language) through OptionsSettings, shows the device code for support,
// opens the support mail and the help page (their addresses are settings of the layout), connects
// the platform's game service for the saved game, deletes the profile after the typed word (keeping
// a copy, ProfileDeletion) and applies customer-service grants (OptionsSync, subscribed from the
// start of opening to the end of closing). Changes apply at once; the profile is saved with a push
// when the screen is left.
//
// It opens from a menu's top bar, replacing that menu (the bar stores the menu in gNextMenu, which
// Back returns to, "MenuMain" when empty), or from the pause screen on top of it without top bar
// (HideTopBar, for that one opening; the small close button pops back). Its transitions are
// immediate, so it works over a paused world.
//
// The developer panel and its buttons exist only in developer mode (engine::Device::DeveloperMode):
// otherwise every opening hides the debug buttons and the developer handlers do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Slider;
class TextLabel;
class Toggle;
}  // namespace engine
class GameServices;
class MixerChannelManager;
class OptionsSettings;
class OptionsSync;

class MenuOptions : public MenuBaseGame {
public:
    using GameObjectRef = engine::Ref<engine::GameObject>;
    using SliderRef = engine::Ref<engine::Slider>;
    using ToggleRef = engine::Ref<engine::Toggle>;

    // ---- layout links ----
    GameObjectRef mSidePanel, mSidePanelFixed;  // panel chooser with and without top bar
    GameObjectRef mBtnDebug, mBtnFixedDebug;    // open the developer panel (developer mode only)
    GameObjectRef mPanelControlsPc;             // desktop controls panel (never shown)
    SliderRef mPcJoystickSens;
    ToggleRef mPcTglTouchJoystick, mPcTglTouchRotate, mPcTglJoystickInvertY;
    GameObjectRef mDialogControlLayout;  // control-layout help dialog
    GameObjectRef mPanelControls;
    SliderRef mPitchSens, mRollSens, mDeadZone, mTouchSens;
    ToggleRef mTglJoystick, mTglTilt, mTglJoystickInvertY;
    GameObjectRef mStickPanel, mTiltPanel;  // stick-only and tilt-only settings
    ToggleRef mHdWaterToggle;
    GameObjectRef mPanelSimMode;
    ToggleRef mTglShowRudder, mTglGearUp, mTglAutoAim, mTglCasual, mTglSim, mTglHudTiltIndicator,
        mTglGunsCamera;
    GameObjectRef mPanelAudio;
    SliderRef mMusicVol, mSoundVol, mEngineVol, mUiVol;
    GameObjectRef mPanelGraphics, mPanelGraphicsPc;
    ToggleRef mTglHDScenery, mTglLimitFrameRate;
    SliderRef mHudMarginWidth, mHudMarginHeight;
    engine::Ref<engine::RectTransform> mMarginIndicator;  // frame showing the HUD margins
    SliderRef mTreeDensity, mTreeRange, mTerrainQuality;
    GameObjectRef mGoConnectGps;                    // connect-to-game-service button
    GameObjectRef mTextTreeInfo, mTextTreeMemWarn;  // tree note; warning on low-memory devices
    GameObjectRef mPanelLanguage;
    ToggleRef mTglEnglish, mTglFrench, mTglItalian, mTglGerman, mTglSpanish;
    GameObjectRef mPanelAbout;
    engine::Ref<engine::TextLabel> mTxtDevice;
    GameObjectRef mPanelSupport;
    engine::Ref<engine::TextLabel> mTxtDevice2;
    GameObjectRef mConfirmDeleteDialog;
    engine::Ref<engine::InputField> mTxtConfirmText;  // where the confirmation word is typed
    engine::Ref<engine::Button> mBtnResetMyProfile;   // the dialog's delete button
    GameObjectRef mConfirmDeleteWarning, mConfirmDeleteDialogBg, mYouDeletedProfileDialog;
    GameObjectRef mPanelDebug;
    GameObjectRef mTopBar, mMiniClose;  // top bar; small close button used without it
    // Settings (layout values): the support mail address and the help page.
    std::string mSupportAddress;
    std::string mFaqUrl;
    // Taken when the screen wakes.
    engine::Ref<GameServices> mGameServices;
    engine::Ref<MixerChannelManager> mMixChanManager;

    // The screen Back returns to; emptied when used.
    static std::string gNextMenu;
    // Whether the next opening shows the top bar; set back to true by every opening.
    static bool gShowTopBar;
    static void SetNextMenu(const std::string& menu) { gNextMenu = menu; }
    static void HideTopBar() { gShowTopBar = false; }

    MenuOptions();
    ~MenuOptions() override;

    void Awake() override;
    void Update() override;
    void OpenInitiate() override;
    void CloseComplete() override;

    // ---- control handlers (bound in the layout) ----
    void SetPitchSens(float f);
    void SetRollSens(float f);
    void OnDeadzoneChanged(float f);
    void SetTouchStickSens(float f);
    void OnControlsReset();
    void OnControlMode(bool on);
    void OnPcControlMode(bool on);
    void OnJoystickInvertY(bool on);
    void OnShowRudder(bool on);
    void OnAutoGearUp(bool on);
    void OnHudTiltIndicator(bool on);
    void OnGunsCameraToggle(bool on);
    void OnAutoAim(bool on);
    void OnSimModeChanged(bool on);
    void OnWaterToggle(bool on);
    void OnEnableHDScenery(bool on);
    void ToggleEffects(bool on);  // GameLogic::mSFXOn
    void ToggleMusic(bool on);    // GameLogic::mMusicOn
    void OnLimitFrameRate(bool on);
    void OnTreeDensity(float f);
    void OnTreeRange(float f);
    void OnTerrainQuality(float f);
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    void SetEngineVolume(float v);
    void SetUiVolume(float v);
    void OnHudMarginWidth(float f);
    void OnHudMarginHeight(float f);
    void OnHudMarginReset();
    void OnLanguageChanged(int id);
    // A language toggle changed: the language of the toggle that is on.
    void OnLanguageToggle(bool on);

    // ---- buttons ----
    void EnableControlsPanel();
    void EnableSimModePanel();
    void EnableAudioPanel();
    void EnableGraphicsPanel();
    void EnableLanguagePanel();
    void EnableAboutPanel();
    void EnableSupportPanel();
    void EnableDebugPanel();
    void OpenDlgControlLayout();
    void CloseDlgControlLayout();
    void OnBack();
    void OnMinClose();
    void OnConnect();
    void OnDisconnect();
    void OnPushSave();
    void OnPullSave();
    void OnCheckServiceRequest();
    void OnContactUs();
    void OnFAQ();
    void OnUserDeleteAccount();
    void OnUserConfirmDeleteAccount();
    void OnUserCancelDeleteAccount();
    void OnCleanupConfirmDel();
    void OnClearProfile();

    // ---- developer panel (developer mode only) ----
    void OnUnlockItems();
    void OnAddDrop();
    void OnAddSilver();
    void OnAddMoreSilver();
    void OnAddEvenMoreSilver();
    void OnAddGold();
    void OnSubSilver();
    void OnSubGold();
    void OnAddStar();
    void OnIncStars();
    void OnUnlockAllStars();
    void OnSynchDatabases();
    void OnClearAdRewardTime();

    // Reads every control from the profile.
    void InitializeControls();
    // The margin frame inset by the profile's HUD margins, in canvas units as the HUD does.
    void UpdateHudMargins();

    OptionsSync* Sync() const { return mSync.get(); }

private:
    void ShowPanel(const GameObjectRef& panel);
    // Developer mode with the controller present; logs a refusal otherwise.
    bool DeveloperAllowed(const char* what) const;
    void DeveloperCurrencyChange(int32_t silver, int32_t gold, int32_t drops);

    std::unique_ptr<OptionsSettings> mSettings;  // the settings handlers, while the controller lives
    std::unique_ptr<OptionsSync> mSync;          // backend subscription from opening to closing end
};

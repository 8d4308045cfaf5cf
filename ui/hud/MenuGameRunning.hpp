#pragma once
// MenuGameRunning: the flight HUD, the screen on top of the menu stack while the player flies. It
// holds the HUD's widgets (instruments, banners, the direction ring, reticles, the on-screen
// controls, the 28 help prompts, the scramble displays and a developer panel), offers missions
// the operations that drive them, refreshes the instruments from the player aircraft every frame,
// turns the on-screen controls into commands of the on-screen controller and listens to
// "PLYR_PHOTOGRAPH", "PLYR_DAMAGE", "PROFILE_CHANGED", "PLYR_CAM_PRESS" and "PLYR_CAM_RELEASE".
//
// Every push enables the screen and runs Reset, so each flight starts with cleared prompts,
// messages, ring, clock and time scale 1. Programmatic changes of the controls are muted
// (mCanHudBeChanged) so their change handlers do not send them back to the aircraft.
//
// Safe zone: the margins are fractions of the screen in pixels (0.1 x margin per side), turned
// into canvas units by the canvas scale factor, so they are right at any screen size.
//
// The developer canvas shows, and its handlers work, only in developer mode (engine::Device).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class TextLabel;
class Toggle;
}  // namespace engine
class CanvasGroupFader;
class GameObjectSelector;
class ToggleObjectToggler;
class VirtualJoystick2;
class HudAltitude;
class HudSpeed;
class HudCompass;
class HudClock;
class HudFireButton;
class HudHealthIndicator;
class HudPoints;
class HudStallWarning2;
class HudStickInfo;
class HudVelocityVector;
class HudMissionMessage;
class HudFlashMessage;
class HudRewardMessage;
class HudStallWarning;
class HudRadialDirIndicator2;
class HudGroundReticle;
class AircraftBase;
class AircraftControllerScreen;

class MenuGameRunning : public MenuBaseGame {
public:
    static constexpr const char* NAME = "MenuGameRunning";
    static constexpr int kPromptCount = 28;

    engine::Ref<engine::GameObject> mFps;
    engine::Ref<CanvasGroupFader> mHudGameplay;
    engine::Ref<engine::CanvasGroup> mHudDebug;
    engine::Ref<engine::CanvasGroup> mHudMenu2D;
    engine::Ref<engine::RectTransform> mHudSafeZone;
    engine::Ref<HudFireButton> mHudFireButton;
    engine::Ref<engine::Button> mFireButton;
    engine::Ref<engine::Button> mWheelBrakeButton;
    engine::Ref<engine::Toggle> mTglHook, mTglGear, mTglFlaps, mTglCockpit;
    engine::Ref<engine::GameObject> mToggleSpeed;
    engine::Ref<engine::Slider> mHudThrottleSlider;
    engine::Ref<engine::Image> m1xSpeed, m2xSpeed;
    engine::Ref<engine::Button> mBtnCamera;
    engine::Ref<VirtualJoystick2> mJoystick;
    engine::Ref<engine::GameObject> mHudRudder;
    engine::Ref<engine::GameObject> mHudPlayAreaWarning;
    engine::Ref<HudMissionMessage> mHudMissionMessage;
    engine::Ref<HudFlashMessage> mHudFlashMessage, mHudFlashWarning;
    engine::Ref<HudStallWarning> mHudStallWarning;
    engine::Ref<HudStallWarning2> mHudStallWarning2;
    engine::Ref<HudFlashMessage> mHudFlashScore;
    engine::Ref<HudRewardMessage> mHudRewardMessage;
    engine::Ref<HudHealthIndicator> mHudHealthIndicator;
    // The help prompts, in the order of the Show...Help operations.
    engine::Ref<CanvasGroupFader> mHudHoldDeviceHelp, mHudThrottleHelp, mHudPitchHelp, mHudRollHelp,
        mHudWeaponSwitchHelp, mHudSupplyDropHelp, mHud2XSpeedHelp, mHud2XDisableHelp, mHudLandingGearHelp,
        mHudSelectSupplyHelp, mHudFireWeaponHelp, mHudDropBombHelp, mHudLowerGearHelp, mHudReduceThrottleHelp,
        mHudReduceThrottle50Help, mHudBrakesHelp, mHudHookHelp, mHudCutThrottleHelp, mHudLeadTargetHelp,
        mHudSwitchCameraHelp, mHudUpgradeWeaponHelp, mHudFlapHelp, mHudViewHelp, mHudRudderHelp,
        mHudWaterLandingGearHelp, mHudSelectTorpedosHelp, mHudLaunchTorpedoHelp, mHudViewTorpedoHelp;
    engine::Ref<HudAltitude> mHudAltitude;
    engine::Ref<HudSpeed> mHudAirspeed;
    engine::Ref<HudCompass> mHudCompass;
    engine::Ref<HudRadialDirIndicator2> mHudRadialDirIndicator2;
    engine::Ref<HudGroundReticle> mHudGroundReticle;
    engine::Ref<engine::GameObject> mHudGunReticle;
    engine::Ref<GameObjectSelector> mHudReticleManager;
    engine::Ref<engine::GameObject> mHudShutter;
    engine::Ref<HudStickInfo> mHudStickInfo;
    engine::Ref<HudClock> mHudClock;
    engine::Ref<HudVelocityVector> mHudVelocityVector;
    engine::Ref<engine::GameObject> mHudScrambleDisplays;
    engine::Ref<HudPoints> mHudEarnedSilver, mHudProfileSilver;
    engine::Ref<HudClock> mHudScrambleClock;
    engine::Ref<engine::TextLabel> mHudChain;
    engine::Ref<engine::Image> mHudScrambleClockValue;
    engine::Ref<engine::Toggle> mTglDiffCasual;
    engine::Ref<engine::TextLabel> mTmpDebug;
    float mBrakeBtnTime = 2;       // seconds the brake button stays after leaving the ground
    float mHideBreakBtnTimer = 0;  // seconds left before the brake button hides
    bool mCanHudBeChanged = true;  // false while the screen sets a control itself
    int mCurWeaponCategory = 0;    // category the reticle was last set for (EMPTY after Reset)
    engine::Ref<engine::Image> mMenuDebug;
    std::vector<engine::Ref<engine::Toggle>> mToggleStars;  // the five star toggles

    // ---- operations for missions ----
    void SetHudMessage(const std::string& s);
    void ShowMissionMessage(bool flag);
    void FlashMessage(const std::string& s);
    void FlashWarning(const std::string& s);
    void FlashScore(const std::string& s);
    void RewardMessage(const std::string& s);
    void StallWarning(const std::string& /*s*/) {}
    void TriggerShutter();
    void DirectionPointerShow(bool flag);
    void DirectionPointerSet(engine::Transform* target);
    void DirectionPointerSet(engine::Transform* target, engine::Color colour);
    void DirectionPointerSet(engine::Transform* target, engine::Color colour, engine::Vector3 offset);
    void DirectionPointerAdd(engine::Transform* target);
    void DirectionPointerAdd(engine::Transform* target, engine::Color colour);
    void DirectionPointerAdd(engine::Transform* target, engine::Color colour, engine::Vector3 offset);
    void DirectionPointerRemove(engine::Transform* target);
    void DirectionPointerClear();
    void ShowScrambleHud(bool flag);
    void ShowScrambleClock(bool flag);
    void SetHudChain(int chain);
    void ClearHudChain();
    void SetHudChainTimer(float t, float max);
    void ShowGameplayHud(bool flag, bool fade);
    void ShowPlayAreaWarning(bool flag);
    void HideHud();
    void ShowHud();
    void ActivateSpeedToggle(bool flag);
    void ShowGearButton(bool flag);
    void ShowFlapsButton(bool flag);
    void ShowRudder(bool flag);
    void ShowHudTiltIndicator(bool flag);
    void ShowVirtualJoystick(bool flag);
    void SetHudThrottleSlider(float value);
    void SetHudGearToggle(bool flag);
    void SetHudHookToggle(bool flag);
    void SetHudFlapsToggle(bool flag);
    void SetHudCockpitView(bool flag);
    void IncTimeMultiplier();
    void SetTimeScale(int t);
    void Reset();
    void UpdateHudMargins(float w, float h);

    // The help prompts: fade in (true) or out (false).
    void ShowHoldDeviceHelp(bool f) { Prompt(mHudHoldDeviceHelp, f); }
    void ShowThrottleHelp(bool f) { Prompt(mHudThrottleHelp, f); }
    void ShowPitchHelp(bool f) { Prompt(mHudPitchHelp, f); }
    void ShowRollHelp(bool f) { Prompt(mHudRollHelp, f); }
    void ShowWeaponSwitchHelp(bool f) { Prompt(mHudWeaponSwitchHelp, f); }
    void ShowSupplyDropHelp(bool f) { Prompt(mHudSupplyDropHelp, f); }
    void Show2XTimeHelp(bool f) { Prompt(mHud2XSpeedHelp, f); }
    void Show2XDisableHelp(bool f) { Prompt(mHud2XDisableHelp, f); }
    void ShowLandingGearHelp(bool f) { Prompt(mHudLandingGearHelp, f); }
    void ShowSelectSupplyHelp(bool f) { Prompt(mHudSelectSupplyHelp, f); }
    void ShowFireWeaponHelp(bool f) { Prompt(mHudFireWeaponHelp, f); }
    void ShowDropBombHelp(bool f) { Prompt(mHudDropBombHelp, f); }
    void ShowLowerGearHelp(bool f) { Prompt(mHudLowerGearHelp, f); }
    void ShowReduceThrottleHelp(bool f) { Prompt(mHudReduceThrottleHelp, f); }
    void ShowReduceThrottle50Help(bool f) { Prompt(mHudReduceThrottle50Help, f); }
    void ShowBrakesHelp(bool f) { Prompt(mHudBrakesHelp, f); }
    void ShowHookHelp(bool f) { Prompt(mHudHookHelp, f); }
    void ShowCutThrottleHelp(bool f) { Prompt(mHudCutThrottleHelp, f); }
    void ShowLeadTargetHelp(bool f) { Prompt(mHudLeadTargetHelp, f); }
    void ShowSwitchCameraHelp(bool f) { Prompt(mHudSwitchCameraHelp, f); }
    void ShowUpgradeWeaponHelp(bool f) { Prompt(mHudUpgradeWeaponHelp, f); }
    void ShowFlapHelp(bool f) { Prompt(mHudFlapHelp, f); }
    void ShowViewHelp(bool f) { Prompt(mHudViewHelp, f); }
    void ShowRudderHelp(bool f) { Prompt(mHudRudderHelp, f); }
    void ShowWaterLandingGearHelp(bool f) { Prompt(mHudWaterLandingGearHelp, f); }
    void ShowSelectTorpedosHelp(bool f) { Prompt(mHudSelectTorpedosHelp, f); }
    void ShowLaunchTorpedoHelp(bool f) { Prompt(mHudLaunchTorpedoHelp, f); }
    void ShowViewTorpedoHelp(bool f) { Prompt(mHudViewTorpedoHelp, f); }
    // The 28 prompt faders in declaration order (null entries for unset links).
    std::array<CanvasGroupFader*, kPromptCount> Prompts() const;

    // ---- control handlers ----
    void OnFirePrimaryPress();
    void OnFirePrimaryRelease();
    void OnBrakePressed();
    void OnBrakeReleased();
    void OnGearPressed();
    void OnFlapsToggle(bool flag);
    void OnArrestorHookToggle(bool flag);
    void OnThrottleChanged(float val);
    void OnRudderLPress();
    void OnRudderLRelease();
    void OnRudderRPress();
    void OnRudderRRelease();
    void OnCockpitPressed(bool on);
    void OnCameraPress();
    void OnCameraRelease();
    void OnWeaponSwitch();
    void OnPause();
    void OnMenu();

    // ---- developer panel (developer mode only) ----
    void OnDebugActivate();
    void OnDebugWinMission();
    void OnDebugFailMission();
    void OnDebugCrash();
    void OnSetXP();
    void OnToggleFps();
    void ToggleGamePlayHud();
    void OnToggleAircraft();
    void OnToggleTerrain();
    void OnToggleFeatures();
    void OnToggleFoliage();
    void OnToggleWater();
    void OnToggleLensFlare();
    void OnToggleFpv();
    void OnToggleClouds();
    // Award (true) or revoke (false) star 0..4 of the current flight.
    void OnObjective1Changed(bool val) { OnObjectiveChanged(0, val); }
    void OnObjective2Changed(bool val) { OnObjectiveChanged(1, val); }
    void OnObjective3Changed(bool val) { OnObjectiveChanged(2, val); }
    void OnObjective4Changed(bool val) { OnObjectiveChanged(3, val); }
    void OnObjective5Changed(bool val) { OnObjectiveChanged(4, val); }

    // ---- menu base ----
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ActivateInput() override;
    void DeactivateInput() override;

    // The per-frame refresh of the instruments and controls from the player aircraft (the frame
    // step's part 4); nothing without a player aircraft.
    void RefreshFromAircraft();

private:
    void Prompt(const engine::Ref<CanvasGroupFader>& fader, bool flag);
    void ShowDeveloperCanvas();
    void OnObjectiveChanged(int star, bool val);
    void OnPlayerPhotograph(const engine::Message& msg);
    void OnPlayerDamaged(const engine::Message& msg);
    void OnProfileChanged(const engine::Message& msg);
    void OnCameraPressMsg(const engine::Message& msg);
    void OnCameraReleaseMsg(const engine::Message& msg);
    void Subscribe(bool on);
    void SetToggleMuted(engine::Toggle* toggle, ToggleObjectToggler* toggler, bool value);
    void UpdateBrakeButton(AircraftBase* aircraft);
    void UpdateWeapons(AircraftBase* aircraft);
    void ActivateHudGroundReticle(AircraftBase* aircraft);
    void ShowObject(engine::GameObject* go, bool flag);
    AircraftControllerScreen* Controller() const;
    // Toggles the cached object, caching found first when none is kept yet.
    void ToggleObject(engine::Ref<engine::GameObject>& cache, engine::GameObject* found);

    engine::Ref<ToggleObjectToggler> mTglHookTglr, mTglGearTglr, mTglFlapsTglr, mTglCockpitTglr;
    bool mSubscribed = false;
    bool mMissionFailed = false;
    bool mMissionWon = false;
    bool mAircraftHidden = false;
    engine::Ref<engine::GameObject> mTerrain, mCulture, mFoliage, mWaterGrid, mLensFlare;
};

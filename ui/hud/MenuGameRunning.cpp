/*
 * Runs the in-flight HUD as a two-way bridge between the widgets and the player's aircraft.
 * Control handlers pass the player's touches to the AircraftControllerScreen or to GameLogic,
 * while Update polls the aircraft and writes its state back into the toggles, slider, gauges and
 * fire button. Those write-backs would set off the same handlers, so mCanHudBeChanged is lowered
 * around them and the affected handlers return early. Messages bring in profile changes, damage
 * and camera presses between frames. Reset puts the HUD into its start-of-flight state when the
 * screen is enabled, and a won or failed flag makes Update replace this screen with a result
 * screen.
 */
#include "ui/hud/MenuGameRunning.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/input/VirtualJoystick2.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/FoliageControl.hpp"
#include "framework/water/WaterGrid.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "framework/widgets/GameObjectSelector.hpp"
#include "framework/widgets/ToggleObjectToggler.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/hud/aids/HudGroundReticle.hpp"
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"
#include "ui/hud/banners/HudBanners.hpp"
#include "ui/hud/banners/HudMissionMessage.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/hud/instruments/HudFireButton.hpp"
#include "ui/hud/instruments/HudFlightMarkers.hpp"
#include "ui/hud/instruments/HudGauges.hpp"
#include "ui/hud/instruments/HudReadouts.hpp"
#include "ui/hud/instruments/HudStallWarning2.hpp"

using Cat = PurchasablesInfo::CATEGORIES;

ENGINE_REGISTER_COMPONENT(MenuGameRunning) {
    type.Base<MenuBaseGame>()
        .ENGINE_FIELD(mFps)
        .ENGINE_FIELD(mHudGameplay)
        .ENGINE_FIELD(mHudDebug)
        .ENGINE_FIELD(mHudMenu2D)
        .ENGINE_FIELD(mHudSafeZone)
        .ENGINE_FIELD(mHudFireButton)
        .ENGINE_FIELD(mFireButton)
        .ENGINE_FIELD(mWheelBrakeButton)
        .ENGINE_FIELD(mTglHook)
        .ENGINE_FIELD(mTglGear)
        .ENGINE_FIELD(mTglFlaps)
        .ENGINE_FIELD(mTglCockpit)
        .ENGINE_FIELD(mToggleSpeed)
        .ENGINE_FIELD(mHudThrottleSlider)
        .ENGINE_FIELD(m1xSpeed)
        .ENGINE_FIELD(m2xSpeed)
        .ENGINE_FIELD(mBtnCamera)
        .ENGINE_FIELD(mJoystick)
        .ENGINE_FIELD(mHudRudder)
        .ENGINE_FIELD(mHudPlayAreaWarning)
        .ENGINE_FIELD(mHudMissionMessage)
        .ENGINE_FIELD(mHudFlashMessage)
        .ENGINE_FIELD(mHudFlashWarning)
        .ENGINE_FIELD(mHudStallWarning)
        .ENGINE_FIELD(mHudStallWarning2)
        .ENGINE_FIELD(mHudFlashScore)
        .ENGINE_FIELD(mHudRewardMessage)
        .ENGINE_FIELD(mHudHealthIndicator)
        .ENGINE_FIELD(mHudHoldDeviceHelp)
        .ENGINE_FIELD(mHudThrottleHelp)
        .ENGINE_FIELD(mHudPitchHelp)
        .ENGINE_FIELD(mHudRollHelp)
        .ENGINE_FIELD(mHudWeaponSwitchHelp)
        .ENGINE_FIELD(mHudSupplyDropHelp)
        .ENGINE_FIELD(mHud2XSpeedHelp)
        .ENGINE_FIELD(mHud2XDisableHelp)
        .ENGINE_FIELD(mHudLandingGearHelp)
        .ENGINE_FIELD(mHudSelectSupplyHelp)
        .ENGINE_FIELD(mHudFireWeaponHelp)
        .ENGINE_FIELD(mHudDropBombHelp)
        .ENGINE_FIELD(mHudLowerGearHelp)
        .ENGINE_FIELD(mHudReduceThrottleHelp)
        .ENGINE_FIELD(mHudReduceThrottle50Help)
        .ENGINE_FIELD(mHudBrakesHelp)
        .ENGINE_FIELD(mHudHookHelp)
        .ENGINE_FIELD(mHudCutThrottleHelp)
        .ENGINE_FIELD(mHudLeadTargetHelp)
        .ENGINE_FIELD(mHudSwitchCameraHelp)
        .ENGINE_FIELD(mHudUpgradeWeaponHelp)
        .ENGINE_FIELD(mHudFlapHelp)
        .ENGINE_FIELD(mHudViewHelp)
        .ENGINE_FIELD(mHudRudderHelp)
        .ENGINE_FIELD(mHudWaterLandingGearHelp)
        .ENGINE_FIELD(mHudSelectTorpedosHelp)
        .ENGINE_FIELD(mHudLaunchTorpedoHelp)
        .ENGINE_FIELD(mHudViewTorpedoHelp)
        .ENGINE_FIELD(mHudAltitude)
        .ENGINE_FIELD(mHudAirspeed)
        .ENGINE_FIELD(mHudCompass)
        .ENGINE_FIELD(mHudRadialDirIndicator2)
        .ENGINE_FIELD(mHudGroundReticle)
        .ENGINE_FIELD(mHudGunReticle)
        .ENGINE_FIELD(mHudReticleManager)
        .ENGINE_FIELD(mHudShutter)
        .ENGINE_FIELD(mHudStickInfo)
        .ENGINE_FIELD(mHudClock)
        .ENGINE_FIELD(mHudVelocityVector)
        .ENGINE_FIELD(mHudScrambleDisplays)
        .ENGINE_FIELD(mHudEarnedSilver)
        .ENGINE_FIELD(mHudProfileSilver)
        .ENGINE_FIELD(mHudScrambleClock)
        .ENGINE_FIELD(mHudChain)
        .ENGINE_FIELD(mHudScrambleClockValue)
        .ENGINE_FIELD(mTglDiffCasual)
        .ENGINE_FIELD(mTmpDebug)
        .ENGINE_FIELD(mBrakeBtnTime)
        .ENGINE_FIELD(mMenuDebug)
        .ENGINE_FIELD(mToggleStars)
        .Method("OnFirePrimaryPress", &MenuGameRunning::OnFirePrimaryPress)
        .Method("OnFirePrimaryRelease", &MenuGameRunning::OnFirePrimaryRelease)
        .Method("OnBrakePressed", &MenuGameRunning::OnBrakePressed)
        .Method("OnBrakeReleased", &MenuGameRunning::OnBrakeReleased)
        .Method("OnGearPressed", &MenuGameRunning::OnGearPressed)
        .Method("OnFlapsToggle", &MenuGameRunning::OnFlapsToggle)
        .Method("OnArrestorHookToggle", &MenuGameRunning::OnArrestorHookToggle)
        .Method("OnThrottleChanged", &MenuGameRunning::OnThrottleChanged)
        .Method("OnRudderLPress", &MenuGameRunning::OnRudderLPress)
        .Method("OnRudderLRelease", &MenuGameRunning::OnRudderLRelease)
        .Method("OnRudderRPress", &MenuGameRunning::OnRudderRPress)
        .Method("OnRudderRRelease", &MenuGameRunning::OnRudderRRelease)
        .Method("OnCockpitPressed", &MenuGameRunning::OnCockpitPressed)
        .Method("OnCameraPress", &MenuGameRunning::OnCameraPress)
        .Method("OnCameraRelease", &MenuGameRunning::OnCameraRelease)
        .Method("OnWeaponSwitch", &MenuGameRunning::OnWeaponSwitch)
        .Method("OnPause", &MenuGameRunning::OnPause)
        .Method("OnMenu", &MenuGameRunning::OnMenu)
        .Method("IncTimeMultiplier", &MenuGameRunning::IncTimeMultiplier)
        .Method("OnDebugActivate", &MenuGameRunning::OnDebugActivate)
        .Method("OnDebugWinMission", &MenuGameRunning::OnDebugWinMission)
        .Method("OnDebugFailMission", &MenuGameRunning::OnDebugFailMission)
        .Method("OnDebugCrash", &MenuGameRunning::OnDebugCrash)
        .Method("OnSetXP", &MenuGameRunning::OnSetXP)
        .Method("OnToggleFps", &MenuGameRunning::OnToggleFps)
        .Method("ToggleGamePlayHud", &MenuGameRunning::ToggleGamePlayHud)
        .Method("OnToggleAircraft", &MenuGameRunning::OnToggleAircraft)
        .Method("OnToggleTerrain", &MenuGameRunning::OnToggleTerrain)
        .Method("OnToggleFeatures", &MenuGameRunning::OnToggleFeatures)
        .Method("OnToggleFoliage", &MenuGameRunning::OnToggleFoliage)
        .Method("OnToggleWater", &MenuGameRunning::OnToggleWater)
        .Method("OnToggleLensFlare", &MenuGameRunning::OnToggleLensFlare)
        .Method("OnToggleFpv", &MenuGameRunning::OnToggleFpv)
        .Method("OnToggleClouds", &MenuGameRunning::OnToggleClouds)
        .Method("OnObjective1Changed", &MenuGameRunning::OnObjective1Changed)
        .Method("OnObjective2Changed", &MenuGameRunning::OnObjective2Changed)
        .Method("OnObjective3Changed", &MenuGameRunning::OnObjective3Changed)
        .Method("OnObjective4Changed", &MenuGameRunning::OnObjective4Changed)
        .Method("OnObjective5Changed", &MenuGameRunning::OnObjective5Changed);
}

// Every widget the screen drives; the layout check holds the HUD layout to them.
static const bool kHudLinks = LayoutCheck::RequireLinks("MenuGameRunning", {"mHudGameplay",
                                                                            "mHudDebug",
                                                                            "mHudMenu2D",
                                                                            "mHudSafeZone",
                                                                            "mHudFireButton",
                                                                            "mFireButton",
                                                                            "mWheelBrakeButton",
                                                                            "mTglHook",
                                                                            "mTglGear",
                                                                            "mTglFlaps",
                                                                            "mTglCockpit",
                                                                            "mToggleSpeed",
                                                                            "mHudThrottleSlider",
                                                                            "m2xSpeed",
                                                                            "mJoystick",
                                                                            "mHudRudder",
                                                                            "mHudMissionMessage",
                                                                            "mHudFlashMessage",
                                                                            "mHudFlashWarning",
                                                                            "mHudFlashScore",
                                                                            "mHudRewardMessage",
                                                                            "mHudStallWarning",
                                                                            "mHudStallWarning2",
                                                                            "mHudHealthIndicator",
                                                                            "mHudAltitude",
                                                                            "mHudAirspeed",
                                                                            "mHudClock",
                                                                            "mHudStickInfo",
                                                                            "mHudRadialDirIndicator2",
                                                                            "mHudGroundReticle",
                                                                            "mHudReticleManager",
                                                                            "mHudScrambleDisplays",
                                                                            "mHudScrambleClock",
                                                                            "mMenuDebug"});

// ---- lifecycle ----

void MenuGameRunning::Start() {
    MenuBase::Start();
    ShowPlayAreaWarning(false);
    // The slider takes its position from the throttle already in force, and through the muted
    // setter, so the HUD's arrival does not change the engine setting.
    if (GameLogic* g = Game())
        if (AircraftInputMultiplexer* mux = g->GetAircraftInputMultiplexer())
            SetHudThrottleSlider(mux->GetThrottle());
    // The handlers stay registered until OnDestroy. Disabling the screen does not unhook them, so
    // OnEnable and OnDisable need no matching calls.
    Subscribe(true);
    auto toggler = [](engine::Toggle* t) { return t ? t->GetComponent<ToggleObjectToggler>() : nullptr; };
    // The togglers are looked up once and kept, because SetToggleMuted needs them on every
    // refresh. A control without one leaves its link null, and SetToggleMuted then writes the
    // Toggle directly.
    mTglHookTglr = toggler(mTglHook.Get());
    mTglGearTglr = toggler(mTglGear.Get());
    mTglFlapsTglr = toggler(mTglFlaps.Get());
    mTglCockpitTglr = toggler(mTglCockpit.Get());
    if (AircraftControllerScreen* c = Controller()) c->SetWheelBrakes(false);
    ShowDeveloperCanvas();
}

// Runs from Start and again on each enable, so a canvas left active in the layout, or switched on
// in between, is brought back in line with the mode.
void MenuGameRunning::ShowDeveloperCanvas() {
    // The developer canvas exists for developers only: hidden in a player's game.
    if (engine::CanvasGroup* dbg = mHudDebug.Get())
        ShowObject(dbg->GetGameObject(), engine::Device::DeveloperMode());
}

void MenuGameRunning::OnEnable() {
    MenuBase::OnEnable();
    ShowDeveloperCanvas();
    Reset();
    // With navigation events on, the keys and pad that fly the aircraft would also move the UI
    // selection. OnDisable turns them on again for the menus.
    if (engine::EventSystem* events = engine::FindInLiveScenes<engine::EventSystem>())
        events->sendNavigationEvents = false;
}

void MenuGameRunning::OnDisable() {
    if (engine::EventSystem* events = engine::FindInLiveScenes<engine::EventSystem>())
        events->sendNavigationEvents = true;
}

void MenuGameRunning::OnDestroy() {
    Subscribe(false);
}

// The guard makes repeated calls harmless: a second Subscribe(true) adds nothing twice, and
// OnDestroy without an earlier Start removes nothing. The two lists below must stay matched,
// because a handler that is added but not removed would remain registered for a destroyed screen.
void MenuGameRunning::Subscribe(bool on) {
    if (on == mSubscribed) return;
    mSubscribed = on;
    if (on) {
        MsgPlayerPhotograph::Add(this, &MenuGameRunning::OnPlayerPhotograph);
        MsgPlayerDamaged::Add(this, &MenuGameRunning::OnPlayerDamaged);
        MsgProfileChanged::Add(this, &MenuGameRunning::OnProfileChanged);
        MsgCameraPress::Add(this, &MenuGameRunning::OnCameraPressMsg);
        MsgCameraRelease::Add(this, &MenuGameRunning::OnCameraReleaseMsg);
    } else {
        MsgPlayerPhotograph::Remove(this, &MenuGameRunning::OnPlayerPhotograph);
        MsgPlayerDamaged::Remove(this, &MenuGameRunning::OnPlayerDamaged);
        MsgProfileChanged::Remove(this, &MenuGameRunning::OnProfileChanged);
        MsgCameraPress::Remove(this, &MenuGameRunning::OnCameraPressMsg);
        MsgCameraRelease::Remove(this, &MenuGameRunning::OnCameraReleaseMsg);
    }
}

// Null while there is no game or the game has no screen controller, so callers test the result
// before using it.
AircraftControllerScreen* MenuGameRunning::Controller() const {
    GameLogic* g = Game();
    return g ? g->GetAircraftControllerScreen() : nullptr;
}

// Accepts null and skips a call that would change nothing, which lets the per-frame refresh use it
// freely. The comparison is with the object's own flag, not the inherited one, so an object under
// a hidden parent still gets the state it should have when the parent returns.
void MenuGameRunning::ShowObject(engine::GameObject* go, bool flag) {
    if (go && go->ActiveSelf() != flag) go->SetActive(flag);
}

// ---- messages ----

void MenuGameRunning::OnPlayerPhotograph(const engine::Message&) {
    TriggerShutter();
}

// The message only tells whose aircraft was hit. The bar is set from the current hit points of
// that object's DamageTaker, not by subtracting an amount, so it cannot drift if a message is
// missed. A player object without a DamageTaker leaves the bar as it was.
void MenuGameRunning::OnPlayerDamaged(const engine::Message& msg) {
    const auto* d = msg.As<MsgPlayerDamaged>();
    HudHealthIndicator* health = mHudHealthIndicator.Get();
    if (!d || !health) return;
    engine::GameObject* player = d->mPlayer.Get();
    const DamageTaker* taker = player ? player->GetComponent<DamageTaker>() : nullptr;
    if (taker) health->UpdateHealth(taker->GetCurHitPoints());
}

// Applies changed settings to the running flight. Reset applies the same ones when the screen is
// enabled, so a new HUD setting usually belongs in both places.
void MenuGameRunning::OnProfileChanged(const engine::Message&) {
    GameLogic* g = Game();
    if (!g) return;
    const Profile& p = g->GetProfile();
    // Tilt steering and the on-screen stick are alternatives: one profile flag turns one on and
    // the other off, and the two calls must keep opposite values.
    g->EnableAccelerometer(!p.mIsUsingJoystick);
    ShowVirtualJoystick(p.mIsUsingJoystick);
    ShowRudder(p.mShowRudder);
    UpdateHudMargins(p.mHudMarginWidth, p.mHudMarginHeight);
    if (VirtualJoystick2* stick = mJoystick.Get()) stick->Radius(p.GetStickRadius());
}

// Camera presses arrive here as a message, whether from this screen's own button through
// OnCameraPress or from another sender, so the game call is made in one place.
void MenuGameRunning::OnCameraPressMsg(const engine::Message&) {
    if (GameLogic* g = Game()) g->ActivateContextCamera();
}

void MenuGameRunning::OnCameraReleaseMsg(const engine::Message&) {
    if (GameLogic* g = Game()) g->DeactivateContextCamera();
}

// ---- mission operations ----

void MenuGameRunning::SetHudMessage(const std::string& s) {
    if (HudMissionMessage* m = mHudMissionMessage.Get()) m->Trigger(s);
}

void MenuGameRunning::ShowMissionMessage(bool flag) {
    if (HudMissionMessage* m = mHudMissionMessage.Get()) m->SetActive(flag);
}

void MenuGameRunning::FlashMessage(const std::string& s) {
    if (HudFlashMessage* m = mHudFlashMessage.Get()) m->Trigger(s);
}

void MenuGameRunning::FlashWarning(const std::string& s) {
    if (HudFlashMessage* m = mHudFlashWarning.Get()) m->Trigger(s);
}

void MenuGameRunning::FlashScore(const std::string& s) {
    if (HudFlashMessage* m = mHudFlashScore.Get()) m->Trigger(s);
}

void MenuGameRunning::RewardMessage(const std::string& s) {
    if (HudRewardMessage* m = mHudRewardMessage.Get()) m->Trigger(s);
}

void MenuGameRunning::TriggerShutter() {
    ShowObject(mHudShutter.Get(), true);
}

void MenuGameRunning::DirectionPointerShow(bool flag) {
    if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get()) ShowObject(ring->GetGameObject(), flag);
}

void MenuGameRunning::DirectionPointerSet(engine::Transform* target) {
    DirectionPointerSet(target, engine::Color(1, 1, 1, 1), engine::Vector3::zero());
}
void MenuGameRunning::DirectionPointerSet(engine::Transform* target, engine::Color colour) {
    DirectionPointerSet(target, colour, engine::Vector3::zero());
}
void MenuGameRunning::DirectionPointerSet(engine::Transform* target, engine::Color colour,
                                          engine::Vector3 offset) {
    // The shorter overloads end here with opaque white and a zero offset filled in. This does not
    // call DirectionPointerShow, so giving the ring a target and making it visible are separate
    // steps for the caller. The Add overloads follow the same pattern.
    if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get()) ring->SetTarget(target, colour, offset);
}
void MenuGameRunning::DirectionPointerAdd(engine::Transform* target) {
    DirectionPointerAdd(target, engine::Color(1, 1, 1, 1), engine::Vector3::zero());
}
void MenuGameRunning::DirectionPointerAdd(engine::Transform* target, engine::Color colour) {
    DirectionPointerAdd(target, colour, engine::Vector3::zero());
}
void MenuGameRunning::DirectionPointerAdd(engine::Transform* target, engine::Color colour,
                                          engine::Vector3 offset) {
    if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get()) ring->AddTarget(target, colour, offset);
}
void MenuGameRunning::DirectionPointerRemove(engine::Transform* target) {
    if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get()) ring->RemoveTarget(target);
}
void MenuGameRunning::DirectionPointerClear() {
    if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get()) ring->ClearTargets();
}

void MenuGameRunning::ShowScrambleHud(bool flag) {
    ShowObject(mHudScrambleDisplays.Get(), flag);
    if (HudClock* c = mHudScrambleClock.Get()) c->Show();
}

// The chain text is cleared when the clock is shown as well as when it is hidden, so an old "x3"
// does not come back with the next clock.
void MenuGameRunning::ShowScrambleClock(bool flag) {
    ClearHudChain();
    if (HudClock* c = mHudScrambleClock.Get()) ShowObject(c->GetGameObject(), flag);
}

void MenuGameRunning::SetHudChain(int chain) {
    if (engine::TextLabel* t = mHudChain.Get()) t->text = "x" + std::to_string(chain);
}

void MenuGameRunning::ClearHudChain() {
    if (engine::TextLabel* t = mHudChain.Get()) t->text.clear();
}

// Drives the clock's number and the ring around it from one value. With t at 2 and max at 8 the
// ring is filled to 0.25. A max of zero gives an empty ring instead of a division by zero.
void MenuGameRunning::SetHudChainTimer(float t, float max) {
    if (HudClock* c = mHudScrambleClock.Get()) c->SetClock(t);
    if (engine::Image* ring = mHudScrambleClockValue.Get()) ring->SetFillAmount(max != 0 ? t / max : 0);
}

void MenuGameRunning::ShowGameplayHud(bool flag, bool fade) {
    CanvasGroupFader* f = mHudGameplay.Get();
    if (f) {
        if (flag) {
            fade ? f->FadeIn() : f->Show();
        } else {
            fade ? f->FadeOut() : f->Hide();
        }
    }
    // Hiding the HUD can take the camera button away from under a finger, and its release would
    // then not arrive. Sending the release here keeps the context camera from staying on. It is
    // sent even when the fader link is empty.
    if (!flag) MsgCameraRelease::Send();
}

void MenuGameRunning::ShowPlayAreaWarning(bool flag) {
    ShowObject(mHudPlayAreaWarning.Get(), flag);
}

// Changes opacity and leaves the objects active, so the widgets keep their state and ShowHud can
// bring them back without a reset. DeactivateInput and ActivateInput use the two as a pair.
void MenuGameRunning::HideHud() {
    if (engine::CanvasGroup* g = mHudMenu2D.Get()) g->alpha = 0;
}

void MenuGameRunning::ShowHud() {
    if (engine::CanvasGroup* g = mHudMenu2D.Get()) g->alpha = 1;
    if (GameLogic* game = Game(); game && game->GetProfile().mHudTiltIndicator) ShowHudTiltIndicator(true);
}

void MenuGameRunning::ActivateSpeedToggle(bool flag) {
    ShowObject(mToggleSpeed.Get(), flag);
}

void MenuGameRunning::ShowGearButton(bool flag) {
    if (engine::Toggle* t = mTglGear.Get()) ShowObject(t->GetGameObject(), flag);
}

void MenuGameRunning::ShowFlapsButton(bool flag) {
    if (engine::Toggle* t = mTglFlaps.Get()) ShowObject(t->GetGameObject(), flag);
}

void MenuGameRunning::ShowRudder(bool flag) {
    ShowObject(mHudRudder.Get(), flag);
}

void MenuGameRunning::ShowHudTiltIndicator(bool flag) {
    if (HudStickInfo* s = mHudStickInfo.Get()) ShowObject(s->GetGameObject(), flag);
}

// Sets up the stick as well as showing or hiding it. The inverted axis is read from the profile on
// each call, which is how a change of that setting reaches the stick through OnProfileChanged.
void MenuGameRunning::ShowVirtualJoystick(bool flag) {
    VirtualJoystick2* stick = mJoystick.Get();
    if (!stick) return;
    ShowObject(stick->GetGameObject(), flag);
    if (GameLogic* g = Game()) stick->InvertY(g->GetProfile().mJoystickInvertY);
    // Done for hiding as well as for showing, so a deflection held at the moment of the switch is
    // not carried over.
    stick->Clear();
}

// Moves the slider without commanding the aircraft. The slider's change event leads to
// OnThrottleChanged, which would otherwise send the value back as if the player had dragged it.
// The flag is shared by the muted controls and is set to true at the end, not restored, so muted
// sections must not be nested: the inner one would end the muting of the outer one.
void MenuGameRunning::SetHudThrottleSlider(float value) {
    engine::Slider* s = mHudThrottleSlider.Get();
    if (!s) return;
    mCanHudBeChanged = false;
    s->SetValue(value);
    mCanHudBeChanged = true;
}

// Brings a toggle in line with the aircraft without triggering its handler. With a toggler the
// change goes through the toggler's Reset, and only when the value differs, as this runs on each
// refresh. If the gear comes up by another control, for example, the toggle is still on while
// value is false, so Reset(false) is called once and later refreshes find them equal.
void MenuGameRunning::SetToggleMuted(engine::Toggle* toggle, ToggleObjectToggler* toggler, bool value) {
    if (!toggle) return;
    mCanHudBeChanged = false;
    if (toggler) {
        if (toggle->GetIsOn() != value) toggler->Reset(value);
    } else {
        toggle->SetIsOn(value);
    }
    mCanHudBeChanged = true;
}

void MenuGameRunning::SetHudGearToggle(bool flag) {
    SetToggleMuted(mTglGear.Get(), mTglGearTglr.Get(), flag);
}
void MenuGameRunning::SetHudHookToggle(bool flag) {
    SetToggleMuted(mTglHook.Get(), mTglHookTglr.Get(), flag);
}
void MenuGameRunning::SetHudFlapsToggle(bool flag) {
    SetToggleMuted(mTglFlaps.Get(), mTglFlapsTglr.Get(), flag);
}
void MenuGameRunning::SetHudCockpitView(bool flag) {
    SetToggleMuted(mTglCockpit.Get(), mTglCockpitTglr.Get(), flag);
}

void MenuGameRunning::IncTimeMultiplier() {
    GameLogic* g = Game();
    if (!g) return;
    // The cast drops the fraction: a scale of 1 or 1.5 goes to 2, while 2, and also 0.5, go to 1.
    if (static_cast<int>(g->GetTimeScale()) == 1) {
        SetTimeScale(2);
    } else {
        g->SetTimeScale(1);
    }
}

void MenuGameRunning::SetTimeScale(int t) {
    GameLogic* g = Game();
    if (!g) return;
    g->SetTimeScale(static_cast<float>(t));
    // Lights the marker at once for double speed. Turning it off is left to RefreshFromAircraft,
    // which compares it with the game's scale.
    if (t == 2)
        if (engine::Image* img = m2xSpeed.Get()) img->SetEnabled(true);
}

void MenuGameRunning::UpdateHudMargins(float w, float h) {
    engine::RectTransform* zone = mHudSafeZone.Get();
    if (!zone) return;
    // The margins are fractions of the screen in pixels; the rect's offsets are canvas units, so
    // the pixel inset is divided by the canvas scale factor.
    float scale = 1;
    if (const engine::Canvas* c = zone->GetComponentInParent<engine::Canvas>()) scale = c->GetScaleFactor();
    // Written as a negated test so that it catches NaN as well as zero and negative factors. All
    // of them fall back to one pixel per unit.
    if (!(scale > 0)) scale = 1;
    // A margin of 1 means a tenth of the screen on each side. At 1920 pixels wide, with w at 0.5
    // and a canvas scale of 2, the inset is 1920 x 0.1 x 0.5 = 96 pixels, which is 48 canvas
    // units.
    const float ix = static_cast<float>(engine::Screen::Width()) * 0.1f * w / scale;
    const float iy = static_cast<float>(engine::Screen::Height()) * 0.1f * h / scale;
    zone->SetOffsetMin(engine::Vector2(ix, iy));
    // The maximum offset is measured from the upper right anchor, so the inset has to be negative
    // there to pull that corner inwards.
    zone->SetOffsetMax(engine::Vector2(-ix, -iy));
}

// Lists the help prompts so that Reset can clear them in one loop; a prompt left out here is
// missed by that loop. The number of entries must agree with kPromptCount: too many do not
// compile, and too few leave null entries at the end. Callers test for null, as a layout may also
// leave a link empty.
std::array<CanvasGroupFader*, MenuGameRunning::kPromptCount> MenuGameRunning::Prompts() const {
    return {mHudHoldDeviceHelp.Get(),
            mHudThrottleHelp.Get(),
            mHudPitchHelp.Get(),
            mHudRollHelp.Get(),
            mHudWeaponSwitchHelp.Get(),
            mHudSupplyDropHelp.Get(),
            mHud2XSpeedHelp.Get(),
            mHud2XDisableHelp.Get(),
            mHudLandingGearHelp.Get(),
            mHudSelectSupplyHelp.Get(),
            mHudFireWeaponHelp.Get(),
            mHudDropBombHelp.Get(),
            mHudLowerGearHelp.Get(),
            mHudReduceThrottleHelp.Get(),
            mHudReduceThrottle50Help.Get(),
            mHudBrakesHelp.Get(),
            mHudHookHelp.Get(),
            mHudCutThrottleHelp.Get(),
            mHudLeadTargetHelp.Get(),
            mHudSwitchCameraHelp.Get(),
            mHudUpgradeWeaponHelp.Get(),
            mHudFlapHelp.Get(),
            mHudViewHelp.Get(),
            mHudRudderHelp.Get(),
            mHudWaterLandingGearHelp.Get(),
            mHudSelectTorpedosHelp.Get(),
            mHudLaunchTorpedoHelp.Get(),
            mHudViewTorpedoHelp.Get()};
}

void MenuGameRunning::Prompt(const engine::Ref<CanvasGroupFader>& fader, bool flag) {
    if (CanvasGroupFader* f = fader.Get()) f->SetActive(flag);
}

// Prepares the HUD for a new flight, using the profile for the player's settings and the current
// aircraft for its equipment. Without a game nothing is reset. Without an aircraft the reset still
// runs, but the gear and flaps buttons are hidden and the health bar gets no current value.
void MenuGameRunning::Reset() {
    GameLogic* g = Game();
    if (!g) return;
    const Profile& p = g->GetProfile();
    UpdateHudMargins(p.mHudMarginWidth, p.mHudMarginHeight);
    SetHudThrottleSlider(0);
    AircraftControllerScreen* controller = Controller();
    if (controller) controller->Reset();
    mHideBreakBtnTimer = 0;
    if (HudMissionMessage* m = mHudMissionMessage.Get()) m->SetActive(false);
    ShowScrambleHud(false);
    // The banners are of different classes, so the casts to their common base give the list a
    // single element type. mHudStallWarning2 is not in the list: it is set to zero below and not
    // hidden here.
    for (HudBannerBase* b : {static_cast<HudBannerBase*>(mHudFlashMessage.Get()),
                             static_cast<HudBannerBase*>(mHudFlashWarning.Get()),
                             static_cast<HudBannerBase*>(mHudFlashScore.Get()),
                             static_cast<HudBannerBase*>(mHudRewardMessage.Get()),
                             static_cast<HudBannerBase*>(mHudStallWarning.Get())})
        if (b) ShowObject(b->GetGameObject(), false);
    if (HudStallWarning2* s = mHudStallWarning2.Get()) s->Value(0);
    DirectionPointerShow(false);
    ShowPlayAreaWarning(false);
    for (CanvasGroupFader* f : Prompts())
        if (f) f->FadeOut();
    ShowVirtualJoystick(p.mIsUsingJoystick);
    ShowRudder(p.mShowRudder);
    ShowHudTiltIndicator(p.mHudTiltIndicator);
    // With no mission selected this is false, so the speed toggle is shown. Only a scramble
    // mission takes it away.
    const bool scramble = g->mCurMissionInfo && g->mCurMissionInfo->mType == MissionInfo::SCRAMBLE;
    ActivateSpeedToggle(!scramble);
    // The loop above has already started to fade these two out. Hide ends that for them at once.
    if (CanvasGroupFader* f = mHudSupplyDropHelp.Get()) f->Hide();
    if (CanvasGroupFader* f = mHudSelectSupplyHelp.Get()) f->Hide();
    AircraftBase* aircraft = g->PlayerAircraft();
    ShowGearButton(aircraft && aircraft->HasRetractableGear());
    ShowFlapsButton(aircraft && aircraft->HasFlapControl());
    SetHudMessage("");
    if (HudClock* c = mHudClock.Get()) c->Hide();
    if (HudClock* c = mHudScrambleClock.Get()) {
        c->SetClock(0);
        c->SetCountdown(true);
    }
    // The direction ring is given the player camera's transform as its reference, not the
    // aircraft's. If the camera manager or the camera cannot be found, the ring keeps the
    // reference it had.
    if (Zenn::CameraManager* cams = Zenn::CameraManager::instance())
        if (CameraHelper* cam = cams->Find("CamPlayer"))
            if (HudRadialDirIndicator2* ring = mHudRadialDirIndicator2.Get())
                ring->Player(cam->GetTransform());
    if (HudHealthIndicator* health = mHudHealthIndicator.Get()) {
        // Full health is the aircraft's own hit points plus the armour bonus: an aircraft of 200
        // with a bonus of 50 gives a bar of 250. No armour counts as zero.
        const float armour = g->MaxArmor() ? g->MaxArmor()->mFloat1 : 0;
        health->SetMaxHealth(armour + (aircraft ? aircraft->GetBaseHitPoints() : 0));
    }
    // Read after the controller's Reset above, so the slider ends on the throttle in force now.
    // This replaces the zero written at the start.
    if (AircraftInputMultiplexer* mux = g->GetAircraftInputMultiplexer())
        SetHudThrottleSlider(mux->GetThrottle());
    // A flight begins at normal speed even if the last one ended at double speed. The marker
    // follows at the next refresh.
    g->SetTimeScale(1);
    // Comes after SetMaxHealth, so that the current points are shown against this flight's maximum
    // and not the previous aircraft's.
    if (HudHealthIndicator* health = mHudHealthIndicator.Get(); health && aircraft)
        health->UpdateHealth(aircraft->GetCurHitPoints());
    DirectionPointerClear();
    if (HudFireButton* fire = mHudFireButton.Get()) {
        fire->SetCoolDownValue(0);
        fire->SetReloadValue(0);
    }
    // Forgetting the category makes UpdateWeapons treat the first real one as a change. Otherwise
    // a new flight that starts with the same category as the last would skip setting the icon and
    // the reticle.
    mCurWeaponCategory = Cat::EMPTY;
    g->ClearContextCamera();
    g->EnableAccelerometer(!p.mIsUsingJoystick);
    if (VirtualJoystick2* stick = mJoystick.Get()) stick->Radius(p.GetStickRadius());
    if (HudStickInfo* s = mHudStickInfo.Get()) s->SetValue(0, 0);
}

// ---- frame ----

void MenuGameRunning::Update() {
    MenuBaseGame::Update();
    // The outcome flags are raised elsewhere and acted on here, at a fixed point of the frame. If
    // both are set, failure wins.
    if (mMissionFailed || mMissionWon) {
        const char* next = mMissionFailed ? "MenuFail" : "MenuMissionResults";
        // Cleared before the menus change, so the same outcome cannot be handled twice.
        mMissionFailed = mMissionWon = false;
        if (engine::Image* panel = mMenuDebug.Get()) ShowObject(panel->GetGameObject(), false);
        if (MenuManager* menus = MenuManager::Instance()) {
            // Popping first replaces this screen instead of covering it, so leaving the result
            // screen does not lead back into the finished flight.
            menus->Pop();
            menus->Push(next);
        }
        return;
    }
    // The pad goes straight to the game. The HUD's cockpit toggle is not touched here and catches
    // up when RefreshFromAircraft reads the view back.
    if (engine::Input::GetButtonDown("X2"))
        if (GameLogic* g = Game()) g->ToggleCockpitView();
    if (engine::Input::GetButtonDown("Start2")) OnPause();
    RefreshFromAircraft();
}

// Copies the aircraft's state into the widgets once a frame. The aircraft and the game hold the
// true values, and the HUD follows them whichever control caused a change. Without an aircraft it
// returns at once and the displays keep their last values.
void MenuGameRunning::RefreshFromAircraft() {
    GameLogic* g = Game();
    AircraftBase* aircraft = g ? g->PlayerAircraft() : nullptr;
    if (!aircraft) return;
    const float agl = aircraft->Agl();
    // The readouts take whole numbers and the cast drops the fraction, so 99.9 shows as 99.
    if (HudAltitude* a = mHudAltitude.Get()) a->SetAltitude(static_cast<int>(agl));
    if (HudSpeed* s = mHudAirspeed.Get()) s->SetSpeed(static_cast<int>(aircraft->Airspeed()));
    if (HudStickInfo* s = mHudStickInfo.Get())
        if (const AircraftState* st = aircraft->inputState.Get()) s->SetValue(st->aileron, st->elevator);
    if (HudStallWarning2* s = mHudStallWarning2.Get()) {
        float value = 0;
        // The warning value is the size of mAoA as a share of mAoACritical: -12 against 16 gives
        // 0.75, the same as +12. With wheels on the ground it stays at 0, and the test for a zero
        // mAoACritical prevents a division by zero.
        if (!aircraft->WheelsOnGround() && aircraft->mAoACritical != 0)
            value = std::fabs(aircraft->mAoA / aircraft->mAoACritical);
        s->Value(value);
        s->Agl(agl);
    }
    // These writes are muted. Without that, setting a toggle from the aircraft's state would call
    // its handler and send a command back on the same frame.
    SetHudGearToggle(aircraft->GetGearDown());
    SetHudHookToggle(aircraft->HookDown());
    SetHudFlapsToggle(aircraft->GetFlapState());
    if (AircraftInputMultiplexer* mux = g->GetAircraftInputMultiplexer())
        if (const AircraftState* st = mux->GetState()) SetHudThrottleSlider(st->throttle);
    SetHudCockpitView(g->GetCockpitView());
    if (engine::Image* img = m2xSpeed.Get()) {
        // An exact comparison works for the speeds this screen sets, because SetTimeScale passes
        // whole numbers and a float holds 2 exactly.
        const bool two = g->GetTimeScale() == 2;
        if (img->GetEnabled() != two) img->SetEnabled(two);
    }
    // ActiveInHierarchy also takes hidden parents into account, so the counters are left alone
    // while the display cannot be seen. Inside, a number is set only when it has changed, which
    // avoids starting the same update again on each frame.
    if (engine::GameObject* scramble = mHudScrambleDisplays.Get();
        scramble && scramble->ActiveInHierarchy()) {
        if (HudPoints* points = mHudProfileSilver.Get()) {
            const int flight = g->GetScramblePoints();
            if (points->GetPoints() != flight) points->SetPoints(flight);
        }
        if (HudPoints* earned = mHudEarnedSilver.Get()) {
            const int silver = g->GetProfile().mSilver;
            if (earned->GetPoints() != silver) earned->SetPoints(silver);
        }
    }
    UpdateBrakeButton(aircraft);
    // The hook button needs carrier airspace, an aircraft with a hook and wheels off the ground.
    // In that situation UpdateBrakeButton has just hidden the brake button, so the two are not
    // shown together.
    if (engine::Toggle* hook = mTglHook.Get())
        ShowObject(hook->GetGameObject(), aircraft->InCarrierAirspace() && aircraft->HasArrestorHook() &&
                                              !aircraft->WheelsOnGround());
    UpdateWeapons(aircraft);
}

// Shows the brake button while the aircraft stands or rolls on its wheels and lets it linger for
// mBrakeBtnTime after they leave the ground. With a time of 2 seconds, a bounce of half a second
// brings the timer to 1.5 and the next touch sets it to 2 again, so the button does not flicker.
// In carrier airspace an aircraft with a hook gets no such delay.
void MenuGameRunning::UpdateBrakeButton(AircraftBase* aircraft) {
    engine::Button* brake = mWheelBrakeButton.Get();
    if (!brake) return;
    engine::GameObject* go = brake->GetGameObject();
    AircraftControllerScreen* controller = Controller();
    // Hiding also lets go of the brakes, since a button that disappears under a finger may not
    // report the release and the wheels would stay locked for the next landing.
    auto hide = [&] {
        ShowObject(go, false);
        if (controller) controller->SetWheelBrakes(false);
    };
    if (aircraft->GetGearDown() && aircraft->WheelsOnGround()) {
        mHideBreakBtnTimer = mBrakeBtnTime;
        if (!go->ActiveSelf()) {
            ShowObject(go, true);
            // The button appears unpressed, so the brakes are released to match it.
            if (controller) controller->SetWheelBrakes(false);
        }
    } else if (aircraft->InCarrierAirspace() && aircraft->HasArrestorHook()) {
        mHideBreakBtnTimer = 0;
        // Repeated on each frame spent in this state, which also keeps the brakes off for as long
        // as it lasts.
        hide();
    } else if (mHideBreakBtnTimer > 0 || go->ActiveSelf()) {
        mHideBreakBtnTimer -= ZennTime::deltaUiTime;  // UI clock
        if (mHideBreakBtnTimer <= 0) hide();
    }
}

// Switches the ground reticle on with fresh data. Velocity, position and impact point are set
// before activation, so the first visible frame does not show where the last weapon pointed, and
// ResetPos follows once they are in place. A reticle that is already on is left alone, so its
// movement is not restarted.
void MenuGameRunning::ActivateHudGroundReticle(AircraftBase* aircraft) {
    HudGroundReticle* reticle = mHudGroundReticle.Get();
    if (!reticle || reticle->GetGameObject()->ActiveSelf()) return;
    reticle->PlatformVelocity(aircraft->GetVelocity());
    reticle->PlatformPosition(aircraft->GetPosition());
    reticle->ImpactPoint(aircraft->GetCCIP());
    reticle->GetGameObject()->SetActive(true);
    reticle->ResetPos();
}

// Works in two parts. The first runs when the weapon category changes and picks the icon and
// reticle; the second runs on each refresh and updates impact point, heat, ammunition and reload.
// With no weapon package the fire button and reticles stay as they were.
void MenuGameRunning::UpdateWeapons(AircraftBase* aircraft) {
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    WeaponPackage* package = weapons ? weapons->GetActiveWeaponPackage() : nullptr;
    if (!package) return;
    HudFireButton* fire = mHudFireButton.Get();
    GameObjectSelector* reticles = mHudReticleManager.Get();
    HudGroundReticle* ground = mHudGroundReticle.Get();
    AircraftWeaponBase* weapon = package->GetActiveWeapon();
    const int category = package->GetCategory();
    if (category != mCurWeaponCategory) {
        mCurWeaponCategory = category;
        // The index is a position in mHudReticleManager, so its entries must stand in the order
        // used by the cases below: 0 for nothing, then guns, bombs, rockets, torpedoes, depth
        // charges, camera and drops.
        int index = 0;
        // Hide is the default, so a new category has to ask for the ground reticle. Keep leaves it
        // as the previous category did: going from bombs to torpedoes it stays on, going from guns
        // to torpedoes it stays off.
        enum class Ground { Hide, Show, Keep } groundState = Ground::Hide;
        switch (category) {
            case Cat::GUNS:
                index = weapon ? 1 : 0;
                if (fire) {
                    if (weapon) {
                        fire->ShowGunIcon();
                    } else {
                        // The counters are cleared here because the per-frame part below returns
                        // early when there is no weapon. The button would otherwise go on showing
                        // the previous weapon's numbers.
                        fire->ShowEmptyIcon();
                        fire->ShowFireIcon(false);
                        fire->SetAmmoCount(-1);
                        fire->SetCoolDownValue(0);
                        fire->SetReloadValue(0);
                    }
                }
                break;
            case Cat::BOMBS:
                index = 2;
                if (fire) fire->ShowBombIcon();
                groundState = Ground::Show;
                break;
            case Cat::DROPS:
                index = 7;
                if (fire) fire->ShowDropIcon();
                break;
            case Cat::CAMERA:
                index = 6;
                if (fire) fire->ShowCameraIcon();
                break;
            case Cat::ROCKETS:
                index = 3;
                if (fire) fire->ShowRocketIcon();
                break;
            case Cat::TORPEDOS:
                index = 4;
                if (fire) fire->ShowTorpedoIcon();
                groundState = Ground::Keep;
                break;
            case Cat::DEPTHCHARGES:
                index = 5;
                if (fire) fire->ShowDepthChargeIcon();
                groundState = Ground::Show;
                break;
            default:
                index = 0;
                if (fire) fire->ShowEmptyIcon();
                break;
        }
        // Done after the switch, so a category handled by the default case also turns the last
        // reticle over to index 0.
        if (reticles) reticles->ActivateByIndex(index);
        if (groundState == Ground::Show) {
            ActivateHudGroundReticle(aircraft);
        } else if (groundState == Ground::Hide && ground) {
            ShowObject(ground->GetGameObject(), false);
        }
    }
    // Tests visibility, not category, so a reticle that was kept on through a change goes on
    // following the aircraft too.
    if (ground && ground->GetGameObject()->ActiveSelf()) {
        ground->PlatformVelocity(aircraft->GetVelocity());
        ground->PlatformPosition(aircraft->GetPosition());
        ground->ImpactPoint(aircraft->GetCCIP());
    }
    // A package may have no active weapon, and then there is no heat, reload or readiness to show.
    if (!weapon || !fire) return;
    fire->SetCoolDownValue(weapon->GetTemperature());
    const int ammo = package->GetAmmoCount();
    fire->SetAmmoCount(ammo);
    // Zero is the resting value; the reloading case below replaces it with the real progress.
    fire->SetReloadValue(0);
    engine::Button* button = mFireButton.Get();
    // Reloading is tested first, because a weapon may still have ammunition while it reloads and
    // would otherwise count as ready. The interactable flag set here is what OnFirePrimaryPress
    // consults before it fires.
    if (weapon->IsReloading()) {
        fire->SetReloadValue(weapon->GetReloadNrm());
        if (button) button->interactable = false;
        fire->ShowFireIcon(false);
    } else if (!weapon->IsOverHeated() && ammo != 0) {
        if (button) button->interactable = true;
    } else {
        if (button) button->interactable = false;
        fire->ShowFireIcon(false);
    }
}

// ---- input ----

void MenuGameRunning::ActivateInput() {
    MenuBase::ActivateInput();
    ShowHud();
}

void MenuGameRunning::DeactivateInput() {
    // Trigger and brakes are let go before input is taken away. A finger still on them when
    // another screen opens may lift without this screen hearing of it, and the guns would go on
    // firing.
    if (AircraftControllerScreen* c = Controller()) {
        c->SetFirePrimary(false);
        c->SetWheelBrakes(false);
    }
    MenuBase::DeactivateInput();
    HideHud();
}

// ---- control handlers ----

void MenuGameRunning::OnFirePrimaryPress() {
    engine::Button* button = mFireButton.Get();
    // The press handler can be reached although UpdateWeapons has disabled the button, so it
    // checks for itself. If no button is linked, the press goes through.
    if (button && !button->IsInteractable()) return;
    if (AircraftControllerScreen* c = Controller()) c->SetFirePrimary(true);
    if (HudFireButton* fire = mHudFireButton.Get()) fire->ShowFireIcon(true);
}

void MenuGameRunning::OnFirePrimaryRelease() {
    // Unlike the press, the release is not tested against the button. A weapon that overheats or
    // runs dry while the trigger is held disables the button, and the release must still reach the
    // controller.
    if (AircraftControllerScreen* c = Controller()) c->SetFirePrimary(false);
    if (HudFireButton* fire = mHudFireButton.Get()) fire->ShowFireIcon(false);
}

void MenuGameRunning::OnBrakePressed() {
    if (AircraftControllerScreen* c = Controller()) c->SetWheelBrakes(true);
}

void MenuGameRunning::OnBrakeReleased() {
    if (AircraftControllerScreen* c = Controller()) c->SetWheelBrakes(false);
}

void MenuGameRunning::OnGearPressed() {
    if (!mCanHudBeChanged) return;
    engine::Toggle* t = mTglGear.Get();
    // This handler receives no value, so the wanted gear position is read from the toggle, which
    // has already flipped when it is called.
    if (AircraftControllerScreen* c = Controller(); c && t) c->SetGear(t->GetIsOn());
}

void MenuGameRunning::OnFlapsToggle(bool flag) {
    if (!mCanHudBeChanged) return;
    if (AircraftControllerScreen* c = Controller()) c->SetFlaps(flag);
}

void MenuGameRunning::OnArrestorHookToggle(bool flag) {
    if (!mCanHudBeChanged) return;
    if (AircraftControllerScreen* c = Controller()) c->SetHook(flag);
}

void MenuGameRunning::OnThrottleChanged(float val) {
    // Separates the player's drag from the HUD's own update. If the throttle is set to 0.7
    // elsewhere, the slider is moved to 0.7 while muted, and this test stops that value from being
    // sent back as a new command.
    if (!mCanHudBeChanged) return;
    if (AircraftControllerScreen* c = Controller()) c->SetThrottle(val);
}

void MenuGameRunning::OnRudderLPress() {
    // Left and right are separate held states and each needs its own release. What both together
    // mean is left to the controller.
    if (AircraftControllerScreen* c = Controller()) c->SetRudderLeft(true);
}
void MenuGameRunning::OnRudderLRelease() {
    if (AircraftControllerScreen* c = Controller()) c->SetRudderLeft(false);
}
void MenuGameRunning::OnRudderRPress() {
    if (AircraftControllerScreen* c = Controller()) c->SetRudderRight(true);
}
void MenuGameRunning::OnRudderRRelease() {
    if (AircraftControllerScreen* c = Controller()) c->SetRudderRight(false);
}

void MenuGameRunning::OnCockpitPressed(bool /*on*/) {
    // The muted test matters more here than for the other toggles. This handler flips the view and
    // ignores the value it is given, so a write-back that got through would switch the view
    // straight back.
    if (!mCanHudBeChanged) return;
    if (GameLogic* g = Game()) g->ToggleCockpitView();
}

void MenuGameRunning::OnCameraPress() {
    // Sent as a message so that the button takes the same path as other senders; OnCameraPressMsg
    // receives it and calls the game.
    MsgCameraPress::Send();
}
void MenuGameRunning::OnCameraRelease() {
    MsgCameraRelease::Send();
}

void MenuGameRunning::OnWeaponSwitch() {
    GameLogic* g = Game();
    AircraftBase* aircraft = g ? g->PlayerAircraft() : nullptr;
    // The HUD is not updated here. UpdateWeapons notices the new category on a later refresh and
    // then changes the icon and reticle.
    if (AircraftWeaponSystem* w = aircraft ? aircraft->GetWeaponSystem() : nullptr) w->CycleWeapon();
}

void MenuGameRunning::OnPause() {
    // Pushed without a Pop, so this screen stays on the stack underneath and the flight can be
    // resumed.
    if (MenuManager* menus = MenuManager::Instance()) menus->Push("MenuPause");
}

void MenuGameRunning::OnMenu() {
    // A developer control: the flight is left through the mission cleanup (which reloads the
    // hangar and unwinds the mission), never straight to the main menu over a running mission.
    if (!engine::Device::DeveloperMode()) return;
    if (MenuManager* menus = MenuManager::Instance()) {
        menus->Pop();
        menus->Push("MenuMissionCleanup");
    }
}

// ---- developer panel ----

void MenuGameRunning::OnDebugActivate() {
    if (!engine::Device::DeveloperMode()) return;
    // The star toggles show the flight's earned stars (muted: showing them awards nothing).
    GameLogic* g = Game();
    const PlayerStat* stat = g ? g->GetPlayerStat() : nullptr;
    mCanHudBeChanged = false;
    // The position in the array is the star number passed to HasStar, counted from zero, so the
    // toggles must be linked in star order. Without flight statistics they are all switched off.
    for (size_t i = 0; i < mToggleStars.size(); ++i)
        if (engine::Toggle* t = mToggleStars[i].Get()) t->SetIsOn(stat && stat->HasStar(static_cast<int>(i)));
    mCanHudBeChanged = true;
    engine::Image* panel = mMenuDebug.Get();
    // The panel opens and closes with the same control, so the star toggles are also refreshed on
    // closing.
    if (panel) ShowObject(panel->GetGameObject(), !panel->GetGameObject()->ActiveSelf());
}

void MenuGameRunning::OnObjectiveChanged(int star, bool val) {
    // The muted test tells a developer's tap from the toggles being set by OnDebugActivate.
    // Without it, opening the panel would award or revoke stars just by displaying them.
    if (!engine::Device::DeveloperMode() || !mCanHudBeChanged) return;
    GameLogic* g = Game();
    PlayerStat* stat = g ? g->GetPlayerStat() : nullptr;
    if (!stat) return;
    if (val) {
        stat->AwardStar(star, 0);
    } else {
        stat->RevokeStar(star);
    }
}

void MenuGameRunning::OnToggleClouds() {
    if (!engine::Device::DeveloperMode()) return;
    if (GameLogic* g = Game()) g->SetCloudState(false);
}

void MenuGameRunning::OnDebugWinMission() {
    // Only raises the flag. Update changes the screens on its next run, so this screen is not
    // popped while its own button event is still being handled. OnDebugFailMission works the same
    // way.
    if (engine::Device::DeveloperMode()) mMissionWon = true;
}

void MenuGameRunning::OnDebugFailMission() {
    if (engine::Device::DeveloperMode()) mMissionFailed = true;
}

void MenuGameRunning::OnDebugCrash() {
    if (engine::Device::DeveloperMode()) MsgPlayerCrashed::Send();
}

void MenuGameRunning::OnSetXP() {
    if (engine::Device::DeveloperMode()) engine::Log::Info("On SetXP");
}

void MenuGameRunning::OnToggleFps() {
    if (!engine::Device::DeveloperMode()) return;
    if (engine::GameObject* fps = mFps.Get()) fps->SetActive(!fps->ActiveSelf());
}

void MenuGameRunning::ToggleGamePlayHud() {
    if (!engine::Device::DeveloperMode()) return;
    CanvasGroupFader* f = mHudGameplay.Get();
    if (!f) return;
    // The object's active state stands for visible here, so this relies on the fader's Show and
    // Hide switching that state.
    if (!f->GetGameObject()->ActiveSelf()) {
        f->Show();
    } else {
        f->Hide();
    }
}

void MenuGameRunning::OnToggleAircraft() {
    if (!engine::Device::DeveloperMode()) return;
    GameLogic* g = Game();
    AircraftBase* aircraft = g ? g->PlayerAircraft() : nullptr;
    if (!aircraft) return;
    // The state is kept in a flag, not read from the renderers, which may differ from one another.
    // The search includes inactive children, so parts hidden at the moment are covered too.
    // Switching back enables every renderer found, also one that was off before.
    mAircraftHidden = !mAircraftHidden;
    for (engine::Renderer* r : aircraft->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
        r->SetEnabled(!mAircraftHidden);
}

// Flips a scenery object that the caller has searched for. If nothing was found the cache stays
// empty, nothing happens, and the next press searches again.
void MenuGameRunning::ToggleObject(engine::Ref<engine::GameObject>& cache, engine::GameObject* found) {
    if (!engine::Device::DeveloperMode()) return;
    if (!cache) cache = found;  // found once, then kept (a hidden object is not found again)
    if (engine::GameObject* go = cache.Get()) go->SetActive(!go->ActiveSelf());
}

namespace {

// Returns the object that carries a T in the loaded scenes, or null. It yields a single object, so
// where several carry a T the rest are not switched.
template <class T>
engine::GameObject* ObjectWith() {
    T* c = engine::FindInLiveScenes<T>();
    return c ? c->GetGameObject() : nullptr;
}

}  // namespace

void MenuGameRunning::OnToggleTerrain() {
    // The argument is evaluated before ToggleObject can look at the cache, so the cache is tested
    // here as well to avoid a needless search of the scenes.
    ToggleObject(mTerrain, mTerrain ? nullptr : ObjectWith<engine::Terrain>());
}
void MenuGameRunning::OnToggleFeatures() {
    // Found by object name and not by type, so renaming that object in the scene would leave this
    // control without effect. The lens flare control depends on a name in the same way.
    ToggleObject(mCulture, mCulture ? nullptr : engine::GameObject::Find("Culture"));
}
void MenuGameRunning::OnToggleFoliage() {
    ToggleObject(mFoliage, mFoliage ? nullptr : ObjectWith<FoliageControl>());
}
void MenuGameRunning::OnToggleWater() {
    ToggleObject(mWaterGrid, mWaterGrid ? nullptr : ObjectWith<WaterGrid>());
}
void MenuGameRunning::OnToggleLensFlare() {
    ToggleObject(mLensFlare, mLensFlare ? nullptr : engine::GameObject::Find("LensFlare"));
}

void MenuGameRunning::OnToggleFpv() {
    if (!engine::Device::DeveloperMode()) return;
    // Hides the aircraft along with the camera change, so the fixed view is not blocked by the
    // model. Both steps are flips: pressing OnToggleAircraft in between pairs the modes the other
    // way round.
    OnToggleAircraft();
    GameLogic* g = Game();
    CamAircraft* cam = g ? g->mCamPlayer.Get() : nullptr;
    if (!cam) return;
    // A mode other than FIXED goes to FIXED, and the way back leads to TARN_FOLLOW whichever mode
    // was in use before.
    cam->mMode =
        cam->mMode == CamAircraft::MODE::FIXED ? CamAircraft::MODE::TARN_FOLLOW : CamAircraft::MODE::FIXED;
}

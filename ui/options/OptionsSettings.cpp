/*
 * Carries each control's value into the profile and on to the code that acts on it. Slider values
 * pass through Clamp first. The controller's update calls take no argument, so a setter has to
 * write its fields before making them. Switches with no follow-up call only change their field.
 */
#include "ui/options/OptionsSettings.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/text/Localization.hpp"
#include "framework/audio/MixerChannelManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/TerrainOverride.hpp"
#include "framework/water/WaterGrid.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"

// The controller must be present whenever a method uses the profile, because it is dereferenced
// without a check. The mixer is tested at each volume change.
OptionsSettings::OptionsSettings(GameLogic& logic, MixerChannelManager* mixer)
    : mLogic(&logic), mMixer(mixer) {}

// Asked for afresh by each setter and not cached, so writes go to the profile the controller holds
// at that moment.
Profile& OptionsSettings::GetProfile() const {
    return mLogic.Get()->GetProfile();
}

float OptionsSettings::Clamp(float f) {
    // NaN fails both comparisons below and would come out unchanged, so it is caught first.
    // Otherwise 1.7 gives 1 and -0.2 gives 0.
    if (std::isnan(f)) return VALUE_MIN;
    return f < VALUE_MIN ? VALUE_MIN : (f > VALUE_MAX ? VALUE_MAX : f);
}

float OptionsSettings::DeadZoneSliderValue() const {
    // Reverses SetDeadZone from the roll value alone: a stored 0.05 shows as 0.25, and anything
    // above 0.2 shows as full travel.
    return Clamp(GetProfile().mAccelXDead / ROLL_DEAD_ZONE_SCALE);
}

// ---- controls ----

void OptionsSettings::SetPitchSens(float f) {
    GetProfile().mAccelYSens = Clamp(f);
    mLogic.Get()->SetAccelerometerSensitivity();
}

void OptionsSettings::SetRollSens(float f) {
    GetProfile().mAccelXSens = Clamp(f);
    mLogic.Get()->SetAccelerometerSensitivity();
}

void OptionsSettings::SetDeadZone(float f) {
    const float v = Clamp(f);
    // One slider drives both axes at different scales: 0.5 stores 0.1 for roll and 0.05 for pitch.
    GetProfile().mAccelXDead = ROLL_DEAD_ZONE_SCALE * v;
    GetProfile().mAccelYDead = PITCH_DEAD_ZONE_SCALE * v;
    mLogic.Get()->SetAccelerometerDeadZone();
}

void OptionsSettings::SetTouchStickSens(float f) {
    GetProfile().mTouchJoystickSensitivity = Clamp(f);
    MsgProfileChanged::Send();
}

void OptionsSettings::ResetControls() {
    GetProfile().DefaultControlOptions();
    // The restored values reach the tilt controller through the same two calls the sliders use.
    mLogic.Get()->SetAccelerometerSensitivity();
    mLogic.Get()->SetAccelerometerDeadZone();
    MsgProfileChanged::Send();
}

void OptionsSettings::SetUseJoystick(bool stick) {
    GetProfile().mIsUsingJoystick = stick;
}

void OptionsSettings::SetJoystickInvertY(bool on) {
    GetProfile().mJoystickInvertY = on;
}

// ---- flight mode ----

void OptionsSettings::SetShowRudder(bool on) {
    GetProfile().mShowRudder = on;
}

void OptionsSettings::SetAutoGearUp(bool on) {
    GetProfile().mAutoGearUp = on;
}

void OptionsSettings::SetHudTiltIndicator(bool on) {
    GetProfile().mHudTiltIndicator = on;
}

void OptionsSettings::SetGunsCamera(bool on) {
    GetProfile().mUseGunsCamera = on;
}

void OptionsSettings::SetAutoAim(bool on) {
    GetProfile().mAutoAim = on;
    mLogic.Get()->UpdateFlightMode();
}

void OptionsSettings::SetCasual(bool casual) {
    Profile& p = GetProfile();
    p.mDiffMode = casual ? Profile::CASUAL : Profile::REAL;
    // Overwrites earlier choices for both aids. SetAutoAim and SetAutoGearUp can still change them
    // afterwards without altering mDiffMode.
    p.mAutoAim = casual;
    p.mAutoGearUp = casual;
    mLogic.Get()->UpdateFlightMode();
}

// ---- graphics ----

void OptionsSettings::SetHdWater(bool on) {
    GetProfile().mHdWater = on;
    // The water grid has its own static flag, so the field and the flag must be set together.
    WaterGrid::gUseHDWater = on;
}

void OptionsSettings::SetHDScenery(bool on) {
    GetProfile().mHDSceneryEnabled = on;
}

void OptionsSettings::SetLimitFrameRate(bool on) {
    GetProfile().mLimitFrameRate = on;
    MsgProfileChanged::Send();
    engine::Device::SetTargetFrameRate(on ? 30 : 60);
}

void OptionsSettings::ApplyTerrain() const {
    const Profile& p = GetProfile();
    // All three values are passed together, so moving one slider re-applies the other two as
    // stored.
    TerrainOverride::UpdateRuntime(p.mTreeDensity, p.mTreeRange, p.mTerrainQuality);
    MsgProfileChanged::Send();
}

void OptionsSettings::SetTreeDensity(float f) {
    GetProfile().mTreeDensity = Clamp(f);
    ApplyTerrain();
}

void OptionsSettings::SetTreeRange(float f) {
    GetProfile().mTreeRange = Clamp(f);
    ApplyTerrain();
}

void OptionsSettings::SetTerrainQuality(float f) {
    GetProfile().mTerrainQuality = Clamp(f);
    ApplyTerrain();
}

void OptionsSettings::SetHudMarginWidth(float f) {
    GetProfile().mHudMarginWidth = Clamp(f);
    MsgProfileChanged::Send();
}

void OptionsSettings::SetHudMarginHeight(float f) {
    GetProfile().mHudMarginHeight = Clamp(f);
    MsgProfileChanged::Send();
}

void OptionsSettings::ResetHudMargins() {
    GetProfile().DefaultHudMargins();
    MsgProfileChanged::Send();
}

// ---- sound ----

void OptionsSettings::SetMusicVolume(float v) {
    const float volume = Clamp(v);
    if (MixerChannelManager* mixer = mMixer.Get())
        mixer->SetChannelVolume(MixerChannelManager::MUSIC, volume);
    // Written with or without a mixer, and with the same clamped value the channel received.
    GetProfile().mMusicVolume = volume;
}

void OptionsSettings::SetEffectsVolume(float v) {
    const float volume = Clamp(v);
    if (MixerChannelManager* mixer = mMixer.Get())
        mixer->SetChannelVolume(MixerChannelManager::WORLD, volume);
    GetProfile().mEffectsVolume = volume;
}

void OptionsSettings::SetEngineVolume(float v) {
    const float volume = Clamp(v);
    if (MixerChannelManager* mixer = mMixer.Get())
        mixer->SetChannelVolume(MixerChannelManager::ENGINE, volume);
    GetProfile().mEngineVolume = volume;
}

void OptionsSettings::SetUiVolume(float v) {
    const float volume = Clamp(v);
    if (MixerChannelManager* mixer = mMixer.Get()) {
        mixer->SetChannelVolume(MixerChannelManager::UI, volume);
        // Voice-over has no field here: a UI volume of 0.4 sets both channels and is stored once.
        mixer->SetChannelVolume(MixerChannelManager::VOICE_OVER, volume);
    }
    GetProfile().mUiVolume = volume;
}

// ---- language ----

void OptionsSettings::SetLanguage(int32_t id) {
    const auto& languages = engine::Localization::Languages();
    // The id is both the enum value and the index into the list, so their orders must match. With
    // three languages loaded, id 4 is refused even though the enum has it, and nothing changes.
    if (id < Profile::ENGLISH || id > Profile::SPANISH || static_cast<size_t>(id) >= languages.size()) {
        engine::Log::Warning("OptionsSettings: no language " + std::to_string(id));
        return;
    }
    GetProfile().mLanguage = static_cast<Profile::LANGUAGE>(id);
    // Switched before the message goes out, so listeners that refresh their texts find the new
    // language.
    engine::Localization::SetLanguage(languages[static_cast<size_t>(id)].name);
    MsgProfileChanged::Send();
}

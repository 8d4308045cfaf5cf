#pragma once
// OptionsSettings: what each control of the options screen does to the player's settings. Every
// change writes its profile field at once and applies it where it takes effect (tilt controller,
// guns' auto-aim switch, water, frame rate, terrain, mixer channels, language); the changes noted
// below announce "PROFILE_CHANGED". Nothing is saved here: the screen saves when it is left.
//
// Every value is kept within its range (VALUE_RANGE, a fraction 0..1) whatever the control sends,
// so a layout with a wider slider cannot put a value into the profile that the game cannot use.
#include <cstdint>

#include "engine/core/Ref.hpp"

class GameLogic;
class MixerChannelManager;
class Profile;

class OptionsSettings {
public:
    // The range every slider value of the screen is kept in.
    static constexpr float VALUE_MIN = 0.0f;
    static constexpr float VALUE_MAX = 1.0f;
    // The dead-zone slider's full travel: roll and pitch dead zones at a slider value of 1.
    static constexpr float ROLL_DEAD_ZONE_SCALE = 0.2f;
    static constexpr float PITCH_DEAD_ZONE_SCALE = 0.1f;

    // The mixer may be absent: volume changes then only write the profile.
    OptionsSettings(GameLogic& logic, MixerChannelManager* mixer);

    Profile& GetProfile() const;
    // The slider value that shows the profile's dead zones (roll dead zone / 0.2).
    float DeadZoneSliderValue() const;

    // ---- controls ----
    void SetPitchSens(float f);        // mAccelYSens; the tilt controller follows
    void SetRollSens(float f);         // mAccelXSens; the tilt controller follows
    void SetDeadZone(float f);         // 0.2 f roll, 0.1 f pitch; the tilt controller follows
    void SetTouchStickSens(float f);   // mTouchJoystickSensitivity; announced
    void ResetControls();              // the control defaults; announced
    void SetUseJoystick(bool stick);   // mIsUsingJoystick
    void SetJoystickInvertY(bool on);  // mJoystickInvertY

    // ---- flight mode ----
    void SetShowRudder(bool on);
    void SetAutoGearUp(bool on);
    void SetHudTiltIndicator(bool on);
    void SetGunsCamera(bool on);
    void SetAutoAim(bool on);  // the guns' auto-aim switch follows
    // Casual: mode CASUAL with auto aim and gear up; otherwise REAL with both off.
    void SetCasual(bool casual);

    // ---- graphics ----
    void SetHdWater(bool on);         // the water's high-detail switch follows
    void SetHDScenery(bool on);       // takes effect with the next world load
    void SetLimitFrameRate(bool on);  // 30 or 60 frames per second; announced
    void SetTreeDensity(float f);     // terrain re-applied; announced
    void SetTreeRange(float f);
    void SetTerrainQuality(float f);
    void SetHudMarginWidth(float f);  // announced
    void SetHudMarginHeight(float f);
    void ResetHudMargins();

    // ---- sound: the mixer channel (UI drives the voice-over channel too) and the field ----
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    void SetEngineVolume(float v);
    void SetUiVolume(float v);

    // ---- language: ids 0..4 (English, French, Italian, German, Spanish); others are ignored ----
    void SetLanguage(int32_t id);

    // The range clamp of every value (NaN gives VALUE_MIN).
    static float Clamp(float f);

private:
    void ApplyTerrain() const;

    engine::Ref<GameLogic> mLogic;            // the controller that holds the profile
    engine::Ref<MixerChannelManager> mMixer;  // the mixer channels, may be none
};

#pragma once
// InputSettings: the player's control settings that the input controllers need (casual
// difficulty, inverted pitch, touch-stick size, tilt sensitivity and dead zones). They belong to
// the player profile; the controllers read them through this small interface so that they work
// without one (in the hangar, in tests). The profile installs a provider; without a provider every
// reader gets the defaults below, which are those of a new, non-casual player.
//
// Who reads what: AircraftAutoLevel reads casualMode every frame; the HUD (or whoever builds the
// controls) pushes the rest into the sticks and the tilt controller through their ApplySettings.
#include <functional>

struct InputSettings {
    bool casualMode = false;        // casual difficulty: the auto-levelling aid is active
    bool invertPitch = false;       // touch sticks: pushing up raises the nose (stick InvertY)
    float stickRadius = 128;        // touch-stick radius, canvas units
    float tiltSensitivityX = 0.5f;  // tilt roll sensitivity slider, 0..1 (into the x gain range)
    float tiltSensitivityY = 0.5f;  // tilt pitch sensitivity slider, 0..1 (into the y gain range)
    float tiltDeadZoneX = 0.1f;     // tilt roll dead zone, fraction of full deflection
    float tiltDeadZoneY = 0.1f;     // tilt pitch dead zone, fraction of full deflection

    // Returns the settings in force; called at every read, so a change shows at once.
    using Provider = std::function<InputSettings()>;

    // Installs the provider (an empty one restores the defaults).
    static void SetProvider(Provider provider);
    // The provider's settings, or the defaults when there is none.
    static InputSettings Current();
};

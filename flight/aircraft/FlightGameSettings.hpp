#pragma once
// FlightGameSettings: the few profile settings the player flight model reads at the moment of use
// (casual difficulty, automatic gear-up). The game controller provides them by deriving from this
// component and overriding the two getters; the plain component answers its two fields, which a
// scene or a test may set. A flight model that finds none in the scenes (the hangar, tests) uses
// Defaults(): not casual, no automatic gear-up.
#include "engine/core/Component.hpp"

class FlightGameSettings : public engine::Component {
public:
    bool mDiffCasual = false;  // casual difficulty (the profile's DiffCasual)
    bool mAutoGearUp = false;  // the gear goes up by itself after take-off

    virtual bool IsCasualDifficulty() const { return mDiffCasual; }
    virtual bool IsAutoGearUp() const { return mAutoGearUp; }

    // The answers used when no settings component is found: both false.
    static const FlightGameSettings& Defaults();
};

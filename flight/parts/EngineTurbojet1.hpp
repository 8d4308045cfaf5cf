#pragma once
// EngineTurbojet1: a jet engine of the modular aircraft components. Every frame: spool, the turbine
// and rumble loops' volume and pitch from curves over the rpm fraction, and the exhaust's throttle
// = the rpm fraction. Every physics step: thrust = mThrustMax x rpm fraction + thrustBurner x
// throttleBurner (the afterburner adds its thrust at once, without spooling).
#include "flight/aircraft/ValueCurve.hpp"
#include "flight/parts/EngineBase.hpp"

class JetExhaustController;

class EngineTurbojet1 : public EngineBase {
public:
    float thrustBurner = 0;                             // extra thrust at full afterburner, N
    engine::Ref<JetExhaustController> vfxExhaust;       // exhaust fed with the rpm fraction
    engine::Ref<AudioEvent> sfxTurbine;                 // turbine loop
    engine::Ref<AudioEvent> sfxRumble;                  // rumble loop
    engine::Ref<AudioEvent> sfxAfterburner;             // not used
    ValueCurve volTurbine = ValueCurve::Constant(1);    // turbine volume over the rpm fraction
    ValueCurve pitchTurbine = ValueCurve::Constant(1);  // turbine pitch over the rpm fraction
    ValueCurve volRumble = ValueCurve::Constant(1);     // rumble volume over the rpm fraction
    ValueCurve pitchRumble = ValueCurve::Constant(1);   // rumble pitch over the rpm fraction
    float mOffset = 0;                                  // not used
    engine::Ref<AudioEventTrack> trackTurbine;          // the turbine loop's track
    engine::Ref<AudioEventTrack> trackRumble;           // the rumble loop's track

    void Update() override;
    void FixedUpdate() override;

protected:
    void StartSounds() override;
    void StopSounds() override;

private:
    OwnedTrack mOwnTurbine;  // trackTurbine's ownership
    OwnedTrack mOwnRumble;   // trackRumble's ownership
};

/*
 * Feeds the spooled rpm fraction to the turbine and rumble tracks, the exhaust effect and the
 * thrust. Spool runs first in Update so that sound and exhaust agree within the frame; FixedUpdate
 * then reuses the latest fraction.
 */
#include "flight/parts/EngineTurbojet1.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/parts/JetExhaustController.hpp"

ENGINE_REGISTER_COMPONENT(EngineTurbojet1) {
    type.Base<EngineBase>()
        .ENGINE_FIELD(thrustBurner)
        .ENGINE_FIELD(vfxExhaust)
        .ENGINE_FIELD(sfxTurbine)
        .ENGINE_FIELD(sfxRumble)
        .ENGINE_FIELD(sfxAfterburner)
        .ENGINE_FIELD(volTurbine)
        .ENGINE_FIELD(pitchTurbine)
        .ENGINE_FIELD(volRumble)
        .ENGINE_FIELD(pitchRumble)
        .ENGINE_FIELD(mOffset)
        .ENGINE_FIELD(trackTurbine)
        .ENGINE_FIELD(trackRumble);
}

void EngineTurbojet1::Update() {
    Spool();
    SetTrack(trackTurbine, mOwnTurbine, volTurbine.Evaluate(curRpmPct), pitchTurbine.Evaluate(curRpmPct));
    SetTrack(trackRumble, mOwnRumble, volRumble.Evaluate(curRpmPct), pitchRumble.Evaluate(curRpmPct));
    if (JetExhaustController* fx = vfxExhaust.Get()) fx->throttle = curRpmPct;
}

void EngineTurbojet1::FixedUpdate() {
    // With mThrustMax 20000, rpm fraction 0.8, thrustBurner 15000 and burner input 0.5, this gives
    // 16000 + 7500 = 23500 N.
    thrustCur = mThrustMax * curRpmPct + thrustBurner * throttleBurner;
    ApplyThrust(thrustCur);
}

void EngineTurbojet1::StartSounds() {
    // Each track must keep its own ownership record, the same pair SetTrack and StopTrack receive.
    StartTrack(trackTurbine, mOwnTurbine, sfxTurbine.Get());
    StartTrack(trackRumble, mOwnRumble, sfxRumble.Get());
}

void EngineTurbojet1::StopSounds() {
    StopTrack(trackTurbine, mOwnTurbine);
    StopTrack(trackRumble, mOwnRumble);
}

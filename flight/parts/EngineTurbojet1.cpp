#include "flight/parts/EngineTurbojet1.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "flight/parts/JetExhaustController.hpp"

ENGINE_REGISTER_COMPONENT(EngineTurbojet1) {
    using T = EngineTurbojet1;
    type.Base<EngineBase>()
        .Field("thrustBurner", &T::thrustBurner)
        .Field("vfxExhaust", &T::vfxExhaust)
        .Field("sfxTurbine", &T::sfxTurbine)
        .Field("sfxRumble", &T::sfxRumble)
        .Field("sfxAfterburner", &T::sfxAfterburner)
        .Field("volTurbine", &T::volTurbine)
        .Field("pitchTurbine", &T::pitchTurbine)
        .Field("volRumble", &T::volRumble)
        .Field("pitchRumble", &T::pitchRumble)
        .Field("mOffset", &T::mOffset)
        .Field("trackTurbine", &T::trackTurbine)
        .Field("trackRumble", &T::trackRumble);
}

void EngineTurbojet1::Update() {
    Spool();
    SetTrack(trackTurbine, mOwnTurbine, volTurbine.Evaluate(curRpmPct), pitchTurbine.Evaluate(curRpmPct));
    SetTrack(trackRumble, mOwnRumble, volRumble.Evaluate(curRpmPct), pitchRumble.Evaluate(curRpmPct));
    if (JetExhaustController* fx = vfxExhaust.Get()) fx->throttle = curRpmPct;
}

void EngineTurbojet1::FixedUpdate() {
    thrustCur = mThrustMax * curRpmPct + thrustBurner * throttleBurner;
    ApplyThrust(thrustCur);
}

void EngineTurbojet1::StartSounds() {
    StartTrack(trackTurbine, mOwnTurbine, sfxTurbine.Get());
    StartTrack(trackRumble, mOwnRumble, sfxRumble.Get());
}

void EngineTurbojet1::StopSounds() {
    StopTrack(trackTurbine, mOwnTurbine);
    StopTrack(trackRumble, mOwnRumble);
}

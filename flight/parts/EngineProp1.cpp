/*
 * Drives everything a propeller engine shows, plays and pushes from one number, curRpmPct, which
 * the base eases toward the throttle. Update must call Spool first, because the rpm, loop
 * settings, spin and blur choice that follow all read its result. FixedUpdate reads the same
 * fraction on the physics clock, so thrust uses the value left by the latest frame. OnEnable finds
 * the renderers that ApplyBlur later switches.
 */
#include "flight/parts/EngineProp1.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Material.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(EngineProp1) {
    type.Base<EngineBase>()
        .ENGINE_FIELD(rpmIdle)
        .ENGINE_FIELD(rpmMax)
        .ENGINE_FIELD(rpmCur)
        .ENGINE_FIELD(rpmDivisor)
        .ENGINE_FIELD(propellerModel)
        .ENGINE_FIELD(propellerBlur)
        .ENGINE_FIELD(propellerBlurTextures)
        .ENGINE_FIELD(rpmBlurStart)
        .ENGINE_FIELD(rpmBlurStop)
        .ENGINE_FIELD(sfxProp)
        .ENGINE_FIELD(sfxRumble)
        .ENGINE_FIELD(volProp)
        .ENGINE_FIELD(pitchProp)
        .ENGINE_FIELD(volRumble)
        .ENGINE_FIELD(pitchRumble)
        .ENGINE_FIELD(trackTurbine)
        .ENGINE_FIELD(trackRumble)
        .ENGINE_FIELD(propRenderer)
        .ENGINE_FIELD(blurRenderer)
        .ENGINE_FIELD(curBlurState)
        .ENGINE_FIELD(newBlurState);
}

using engine::Mathf;

// With start 0.25, stop 0.5 and four textures, a fraction of 0.4 gives f = 0.6, and floor(0.6 * 3)
// = 1; from 0.5 upward the result is 3, the last valid index. The negated comparison also sends a
// NaN fraction to 0, and equal start and stop skip the division.
int EngineProp1::BlurIndex(float rpmFraction, float start, float stop, int textureCount) {
    if (!(rpmFraction > start) || textureCount < 2) return 0;
    const float f = stop != start ? Mathf::Clamp01((rpmFraction - start) / (stop - start)) : 0.0f;
    return static_cast<int>(std::floor(f * static_cast<float>(textureCount - 1)));
}

void EngineProp1::OnEnable() {
    EngineBase::OnEnable();
    if (engine::Transform* model = propellerModel.Get())
        propRenderer = model->GetGameObject()->GetComponent<engine::Renderer>();
    if (engine::Transform* blur = propellerBlur.Get()) {
        blurRenderer = blur->GetGameObject()->GetComponent<engine::Renderer>();
        if (engine::Transform* model = propellerModel.Get()) blur->SetParent(model, true);
    }
}

void EngineProp1::Update() {
    Spool();
    // Zero throttle still turns at rpmIdle: with 600 and 2400, a curRpmPct of 0.5 gives 1500 rpm.
    rpmCur = rpmIdle + curRpmPct * (rpmMax - rpmIdle);
    SetTrack(trackTurbine, mOwnTurbine, volProp.Evaluate(curRpmPct), pitchProp.Evaluate(curRpmPct));
    SetTrack(trackRumble, mOwnRumble, volRumble.Evaluate(curRpmPct), pitchRumble.Evaluate(curRpmPct));
    if (engine::Transform* model = propellerModel.Get()) {
        const float divisor = rpmDivisor != 0 ? rpmDivisor : 1.0f;
        model->Rotate({0, 0, ZennTime::deltaGameTime * rpmCur * 0.0166f / divisor * 360.0f},
                      engine::Space::Self);
    }
    if (propellerBlur) {
        // This is a share of rpmMax, not curRpmPct: 1500 of 2400 rpm gives 0.625.
        const float fraction = rpmMax > 0 ? rpmCur / rpmMax : 0.0f;
        newBlurState =
            BlurIndex(fraction, rpmBlurStart, rpmBlurStop, static_cast<int>(propellerBlurTextures.size()));
        // The initial -1 matches no index, so the first pass sets the renderers; later ones touch
        // them only on a change.
        if (newBlurState != curBlurState) ApplyBlur(newBlurState);
    }
}

void EngineProp1::ApplyBlur(int index) {
    curBlurState = index;
    engine::Renderer* prop = propRenderer.Get();
    engine::Renderer* blur = blurRenderer.Get();
    if (prop) prop->SetEnabled(index <= 1);
    if (blur) {
        blur->SetEnabled(index >= 1);
        if (index >= 1 && static_cast<size_t>(index) < propellerBlurTextures.size())
            if (engine::Material* m = blur->GetMaterial())
                m->SetTextureName("_MainTex", propellerBlurTextures[index]);
    }
}

void EngineProp1::FixedUpdate() {
    // Uses curRpmPct rather than rpmCur, so an idling propeller gives no thrust.
    thrustCur = mThrustMax * curRpmPct;
    ApplyThrust(thrustCur);
}

void EngineProp1::StartSounds() {
    StartTrack(trackTurbine, mOwnTurbine, sfxProp.Get());
    StartTrack(trackRumble, mOwnRumble, sfxRumble.Get());
}

void EngineProp1::StopSounds() {
    StopTrack(trackTurbine, mOwnTurbine);
    StopTrack(trackRumble, mOwnRumble);
}

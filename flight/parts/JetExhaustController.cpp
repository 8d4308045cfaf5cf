/*
 * Maps one throttle value onto several exhaust effects. Awake caches the systems, the value ranges
 * and the starting looks, and Update then evaluates the curves against those caches, so Awake must
 * have run first. An effect whose reference is empty is skipped.
 */
#include "flight/parts/JetExhaustController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(JetExhaustController) {
    type.ENGINE_FIELD(throttle)
        .ENGINE_FIELD(glowPlate)
        .ENGINE_FIELD(glowPlateAlphaCurve)
        .ENGINE_FIELD(particle1)
        .ENGINE_FIELD(particle1LengthMin)
        .ENGINE_FIELD(particle1LengthMax)
        .ENGINE_FIELD(particle1LengthCurve)
        .ENGINE_FIELD(particle2)
        .ENGINE_FIELD(particle2LengthCurve)
        .ENGINE_FIELD(particle2AlphaCurve)
        .ENGINE_FIELD(sparks)
        .ENGINE_FIELD(sparksSpeedMin)
        .ENGINE_FIELD(sparksSpeedMax)
        .ENGINE_FIELD(sparksSpeedCurve)
        .ENGINE_FIELD(particle3)
        .ENGINE_FIELD(particle3StartMin)
        .ENGINE_FIELD(particle3StartMax)
        .ENGINE_FIELD(particle1LengthScale);
}

void JetExhaustController::Awake() {
    // The range is computed once, so a later change to particle1LengthMax has no effect on the
    // flame length.
    particle1LengthRange = particle1LengthMax - particle1LengthMin;
    particle1main = particle1;
    if (engine::ParticleSystem* p1 = particle1.Get())
        psr = p1->GetGameObject()->GetComponent<engine::Renderer>();
    particle2main = particle2;
    if (engine::ParticleSystem* p2 = particle2.Get()) {
        // The template's colour is captured here; Update replaces only its alpha, so the tint
        // stays as set up.
        particle2StartColorMin = particle2StartColorMax = particle2StartColor = p2->mStartColor;
    }
    particle3main = particle3;
    // Overwrites any values loaded into these two registered fields whenever the third system is
    // present.
    if (engine::ParticleSystem* p3 = particle3.Get()) particle3StartMin = particle3StartMax = p3->mStartSize;
    sparksSpeedRange = sparksSpeedMax - sparksSpeedMin;
    sparksMain = sparks;
    if (engine::Renderer* r = glowPlate.Get()) glowPlateMaterial = r->GetMaterial();
}

void JetExhaustController::Update() {
    const float t = throttle;
    // With the default limits and linear curve, throttle 0.5 gives 0.5 + 0.5 x 1.5 = 1.25.
    particle1LengthScale = particle1LengthMin + particle1LengthCurve.Evaluate(t) * particle1LengthRange;
    if (engine::ParticleSystem* p2 = particle2main.Get()) {
        // The engine's particle system has one start colour: the min and max alphas are equal.
        const float a = particle2AlphaCurve.Evaluate(t);
        particle2StartColorMin.a = a;
        particle2StartColorMax.a = a;
        particle2StartColor = particle2StartColorMax;
        p2->mStartColor = particle2StartColor;
    }
    // With the defaults, throttle 0.5 gives 1 + 0.5 x 9 = 5.5 m/s.
    if (engine::ParticleSystem* sp = sparksMain.Get())
        sp->mStartSpeed = sparksSpeedMin + sparksSpeedCurve.Evaluate(t) * sparksSpeedRange;
    if (engine::Material* m = glowPlateMaterial.Get())
        m->SetColor("_Color", engine::Color(1, 1, 1, glowPlateAlphaCurve.Evaluate(t)));
    if (engine::ParticleSystem* p3 = particle3main.Get()) {
        // One start size in the engine: the captured max scaled by throttle.
        particle3StartSize = particle3StartMax * t;
        p3->mStartSize = particle3StartSize;
    }
}

#include "flight/parts/JetExhaustController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(JetExhaustController) {
    using T = JetExhaustController;
    type.Field("throttle", &T::throttle)
        .Field("glowPlate", &T::glowPlate)
        .Field("glowPlateAlphaCurve", &T::glowPlateAlphaCurve)
        .Field("particle1", &T::particle1)
        .Field("particle1LengthMin", &T::particle1LengthMin)
        .Field("particle1LengthMax", &T::particle1LengthMax)
        .Field("particle1LengthCurve", &T::particle1LengthCurve)
        .Field("particle2", &T::particle2)
        .Field("particle2LengthCurve", &T::particle2LengthCurve)
        .Field("particle2AlphaCurve", &T::particle2AlphaCurve)
        .Field("sparks", &T::sparks)
        .Field("sparksSpeedMin", &T::sparksSpeedMin)
        .Field("sparksSpeedMax", &T::sparksSpeedMax)
        .Field("sparksSpeedCurve", &T::sparksSpeedCurve)
        .Field("particle3", &T::particle3)
        .Field("particle3StartMin", &T::particle3StartMin)
        .Field("particle3StartMax", &T::particle3StartMax)
        .Field("particle1LengthScale", &T::particle1LengthScale);
}

void JetExhaustController::Awake() {
    particle1LengthRange = particle1LengthMax - particle1LengthMin;
    particle1main = particle1;
    if (engine::ParticleSystem* p1 = particle1.Get())
        psr = p1->GetGameObject()->GetComponent<engine::Renderer>();
    particle2main = particle2;
    if (engine::ParticleSystem* p2 = particle2.Get()) {
        particle2StartColorMin = particle2StartColorMax = particle2StartColor = p2->mStartColor;
    }
    particle3main = particle3;
    if (engine::ParticleSystem* p3 = particle3.Get()) particle3StartMin = particle3StartMax = p3->mStartSize;
    sparksSpeedRange = sparksSpeedMax - sparksSpeedMin;
    sparksMain = sparks;
    if (engine::Renderer* r = glowPlate.Get()) glowPlateMaterial = r->GetMaterial();
}

void JetExhaustController::Update() {
    const float t = throttle;
    particle1LengthScale = particle1LengthMin + particle1LengthCurve.Evaluate(t) * particle1LengthRange;
    if (engine::ParticleSystem* p2 = particle2main.Get()) {
        // The engine's particle system has one start colour: the min and max alphas are equal.
        const float a = particle2AlphaCurve.Evaluate(t);
        particle2StartColorMin.a = a;
        particle2StartColorMax.a = a;
        particle2StartColor = particle2StartColorMax;
        p2->mStartColor = particle2StartColor;
    }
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

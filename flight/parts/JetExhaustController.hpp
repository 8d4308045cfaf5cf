#pragma once
// JetExhaustController: a jet's exhaust (flame, glow and sparks) driven by a throttle value that the
// turbojet engine writes every frame. Every frame, with t = throttle: flame length = min + curve(t)
// x range (particle1LengthScale, the flame renderer's stretch), the second system's start alpha = its
// curve(t), sparks' start speed = min + curve(t) x range, glow plate colour = white with the alpha curve(t),
// the third system's start size = the captured size x t.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/ValueCurve.hpp"

class JetExhaustController : public engine::Component {
public:
    float throttle = 0;                       // 0..1, written by EngineTurbojet1 (its spooled rpm fraction)
    engine::Ref<engine::Renderer> glowPlate;  // the glowing nozzle plate
    ValueCurve glowPlateAlphaCurve = ValueCurve::Linear(0, 1);   // glow alpha over throttle
    engine::Ref<engine::ParticleSystem> particle1;               // the flame
    float particle1LengthMin = 0.5f;                             // flame length scale at curve 0
    float particle1LengthMax = 2;                                // flame length scale at curve 1
    ValueCurve particle1LengthCurve = ValueCurve::Linear(0, 1);  // flame length over throttle
    engine::Ref<engine::ParticleSystem> particle2;               // second system (smoke / heat)
    ValueCurve particle2LengthCurve;                             // not used
    ValueCurve particle2AlphaCurve = ValueCurve::Linear(0, 1);   // its start alpha over throttle
    engine::Ref<engine::ParticleSystem> sparks;                  // sparks
    float sparksSpeedMin = 1;                                    // sparks' start speed at curve 0, m/s
    float sparksSpeedMax = 10;                                   // sparks' start speed at curve 1, m/s
    ValueCurve sparksSpeedCurve = ValueCurve::Linear(0, 1);      // sparks' speed over throttle
    engine::Ref<engine::ParticleSystem> particle3;               // third system (sized by throttle)
    float particle3StartMin = 0;                                 // its start size when created (min), metres
    float particle3StartMax = 0;                                 // its start size when created (max), metres

    // Caches, filled when created.
    float particle1LengthRange = 0;                     // particle1LengthMax - particle1LengthMin
    engine::Ref<engine::ParticleSystem> particle1main;  // the flame's main module (the system)
    engine::Ref<engine::ParticleSystem> particle2main;  // the second system's main module
    engine::Color particle2StartColorMin;               // its start colour when created (min)
    engine::Color particle2StartColorMax;               // its start colour when created (max)
    engine::Color particle2StartColor;                  // its start colour last written
    float sparksSpeedRange = 0;                         // sparksSpeedMax - sparksSpeedMin
    engine::Ref<engine::ParticleSystem> sparksMain;     // the sparks' main module
    engine::Ref<engine::ParticleSystem> particle3main;  // the third system's main module
    float particle3StartSize = 0;                       // its start size last written, metres
    engine::Ref<engine::Renderer> psr;                  // the flame's renderer (on the flame's object)
    float particle1LengthScale = 1;                     // the flame's stretch written every frame
    engine::Ref<engine::Material> glowPlateMaterial;    // the glow plate's own material instance

    void Awake() override;
    void Update() override;
};

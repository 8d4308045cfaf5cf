#pragma once
// EngineProp1: a propeller engine of the modular aircraft components. Every frame: spool, rpm
// between idle and maximum, the propeller and rumble loops' volume and pitch from curves over the
// rpm fraction, the propeller model spun about its local z axis (game clock), and the blur disc's
// texture picked from the rpm (index 0 shows the blades, 1 blades and disc, 2 and up the disc
// only). Every physics step: thrust = mThrustMax x rpm fraction.
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/ValueCurve.hpp"
#include "flight/parts/EngineBase.hpp"

class EngineProp1 : public EngineBase {
public:
    float rpmIdle = 600;                            // rpm at idle
    float rpmMax = 2400;                            // rpm at full throttle
    float rpmCur = 0;                               // current rpm
    float rpmDivisor = 1;                           // gear ratio of the spinner (model turns = rpm / divisor)
    engine::Ref<engine::Transform> propellerModel;  // the blades, spun about local z
    engine::Ref<engine::Transform> propellerBlur;   // the blur disc (parented to the blades when enabled)
    std::vector<std::string> propellerBlurTextures;    // blur textures by index (0 is never shown)
    float rpmBlurStart = 0.25f;                        // rpm fraction where blurring starts
    float rpmBlurStop = 0.5f;                          // rpm fraction of the last blur texture
    engine::Ref<AudioEvent> sfxProp;                   // propeller loop
    engine::Ref<AudioEvent> sfxRumble;                 // engine rumble loop
    ValueCurve volProp = ValueCurve::Constant(1);      // propeller volume over the rpm fraction
    ValueCurve pitchProp = ValueCurve::Constant(1);    // propeller pitch over the rpm fraction
    ValueCurve volRumble = ValueCurve::Constant(1);    // rumble volume over the rpm fraction
    ValueCurve pitchRumble = ValueCurve::Constant(1);  // rumble pitch over the rpm fraction
    engine::Ref<AudioEventTrack> trackTurbine;         // the propeller loop's track
    engine::Ref<AudioEventTrack> trackRumble;          // the rumble loop's track
    engine::Ref<engine::Renderer> propRenderer;        // the blades' renderer
    engine::Ref<engine::Renderer> blurRenderer;        // the disc's renderer
    int curBlurState = -1;                             // blur index shown (-1: none yet)
    int newBlurState = 0;                              // blur index of this frame

    // Blur index for an rpm fraction: 0 at or below the start, else the clamped position between
    // start and stop spread over the textures after the first.
    static int BlurIndex(float rpmFraction, float start, float stop, int textureCount);

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    void StartSounds() override;
    void StopSounds() override;

private:
    void ApplyBlur(int index);
    OwnedTrack mOwnTurbine;  // trackTurbine's ownership
    OwnedTrack mOwnRumble;   // trackRumble's ownership
};

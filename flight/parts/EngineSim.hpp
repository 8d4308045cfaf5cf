#pragma once
// EngineSim: a fuller propeller-engine model for the visuals: rpm eased toward idle..max by
// throttle while the ignition is on (engine frame delta), the spinner turned (game clock), the blur
// disc swapped by rpm, idle and run loops' volume and pitch from curves over the rpm fraction, and
// a thrust figure each physics step that nothing applies. Visual and audible only.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/ValueCurve.hpp"

class AircraftState;

class EngineSim : public engine::Component {
public:
    static constexpr float cAudioStartDelay = 0.25f;  // seconds (scaled) before the loops start

    bool mRunning = false;                            // the ignition was on this frame
    float mStartupPeriod = 0;                         // seconds; not used
    float mShutdownPeriod = 0;                        // seconds; not used
    float mRpmIdle = 600;                             // rpm at idle
    float mRpmMax = 2400;                             // rpm at full throttle
    float mRpmCur = 0;                                // current rpm
    float mThrustMax = 0;                             // newtons at full rpm
    bool mUseCenterOfMass = true;                     // not used
    float mMaxAlt = 0;                                // metres; where the altitude factor starts to fall
    engine::Ref<engine::Rigidbody> mAircraftRB;       // the aircraft's body (thrust direction)
    engine::Ref<AircraftState> mInputState;           // control state (throttle, ignition)
    float mRpmDivisor = 1;                            // gear ratio of the spinner
    engine::Ref<engine::Transform> mSpinRoot;         // turned about its local z
    engine::Ref<engine::Transform> mPropellerBlades;  // the blades (renderer shown/hidden)
    engine::Ref<engine::Transform> mPropellerBlur;    // the blur disc, parented to the blades
    float mRpmBlurStart = 0.25f;                      // rpm fraction of the maximum where blurring starts
    float mRpmBlurStop = 0.5f;                        // rpm fraction of the last blur texture
    std::vector<std::string> mPropellerBlurTextures;  // blur textures by index (0 is never shown)
    engine::Ref<engine::AudioSource> mSndIdle;        // idle loop
    ValueCurve mVolIdle = ValueCurve::Constant(1);    // idle volume over mRpmPct
    ValueCurve mPitchIdle = ValueCurve::Constant(1);  // idle pitch over mRpmPct
    engine::Ref<engine::AudioSource> mSndRun;         // run loop
    ValueCurve mVolRun = ValueCurve::Constant(1);     // run volume over mRpmPct
    ValueCurve mPitchRun = ValueCurve::Constant(1);   // run pitch over mRpmPct
    float mOffset = 0;                                // start position in the clips, fraction of their length
    engine::Ref<engine::AudioSource> _mSndIdle;       // not used
    engine::Ref<engine::AudioSource> _mSndRun;        // not used
    engine::Vector3 mThrustCur;                       // newtons, world axes; applied by nothing
    engine::Ref<engine::Renderer> mPropRenderer;      // the blades' renderer
    engine::Ref<engine::Renderer> mBlurRenderer;      // the disc's renderer
    int mPropBlurState = -1;                          // blur index shown (-1: none yet)
    int mNewBlurState = 0;                            // blur index of this frame
    float mRpmPct = 0;                                // (rpm - idle) / (max - idle), 0..1
    float mAltitudeFactor = 1;                        // thrust factor for altitude
    float mAirspeedFactor = 1;                        // thrust factor for airspeed
    float rpmTime = 2;                                // rpm easing time, seconds
    float rpmVel = 0;                                 // rpm easing state, rpm per second

    const engine::Vector3& ThrustCur() const { return mThrustCur; }
    // 1 - clamp((height - mMaxAlt) / 600, 0, 1); nothing calls it.
    float AltitudeFactor(float height) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine DelayedAudioStart();
    void StopSounds();
    engine::RoutineHandle mAudioStart;  // the pending audio start
};

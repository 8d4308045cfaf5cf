#pragma once
// EngineSoundSystem: per engine, an idle loop at volume 1 and a full-power loop whose volume
// follows the throttle, smoothed on the engine frame delta. The loops play through the UI sound
// pool (ZennUiAudioManager) and are stopped when the component is disabled or destroyed.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftState;

// The two loops of one engine.
struct EngineAudio {
    engine::Ref<engine::AudioClip> mEngineIdleSnd;  // idle loop, always at volume 1
    engine::Ref<engine::AudioClip> mEngineFullSnd;  // full-power loop, volume = smoothed throttle
};

class EngineSoundSystem : public engine::Component {
public:
    std::vector<EngineAudio> mEngineAudio;                           // one entry per engine
    float mSmoothTime = 0.5f;                                        // throttle smoothing time, seconds
    engine::Ref<AircraftState> mInputState;                          // control state (throttle)
    std::vector<engine::Ref<engine::AudioSource>> mIdleAudioSource;  // idle sources in use, per engine
    std::vector<engine::Ref<engine::AudioSource>> mFullAudioSource;  // full-power sources in use, per engine
    float mEngineRPM = 0;                                            // smoothed throttle, 0..1
    float mRPMVelocity = 0;                                          // smoothing state, per second

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopAll();
};

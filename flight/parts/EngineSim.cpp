/*
 * Simulates rpm from ignition and throttle, then derives the spin, blur disc, loop mix and a
 * thrust vector from it. Update eases mRpmCur first and computes mRpmPct from it; the sound curves
 * and FixedUpdate read that percentage, while spin and blur use the rpm itself. Audio runs on its
 * own path: enabling schedules a delayed start, and disabling cancels it and stops both sources.
 */
#include "flight/parts/EngineSim.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/parts/EngineProp1.hpp"
#include "flight/parts/PropBlur.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(EngineSim) {
    type.ENGINE_FIELD(mRunning)
        .ENGINE_FIELD(mStartupPeriod)
        .ENGINE_FIELD(mShutdownPeriod)
        .ENGINE_FIELD(mRpmIdle)
        .ENGINE_FIELD(mRpmMax)
        .ENGINE_FIELD(mRpmCur)
        .ENGINE_FIELD(mThrustMax)
        .ENGINE_FIELD(mUseCenterOfMass)
        .ENGINE_FIELD(mMaxAlt)
        .ENGINE_FIELD(mAircraftRB)
        .ENGINE_FIELD(mInputState)
        .ENGINE_FIELD(mRpmDivisor)
        .ENGINE_FIELD(mSpinRoot)
        .ENGINE_FIELD(mPropellerBlades)
        .ENGINE_FIELD(mPropellerBlur)
        .ENGINE_FIELD(mRpmBlurStart)
        .ENGINE_FIELD(mRpmBlurStop)
        .ENGINE_FIELD(mPropellerBlurTextures)
        .ENGINE_FIELD(mSndIdle)
        .ENGINE_FIELD(mVolIdle)
        .ENGINE_FIELD(mPitchIdle)
        .ENGINE_FIELD(mSndRun)
        .ENGINE_FIELD(mVolRun)
        .ENGINE_FIELD(mPitchRun)
        .ENGINE_FIELD(mOffset)
        .ENGINE_FIELD(mThrustCur)
        .ENGINE_FIELD(mPropBlurState)
        .ENGINE_FIELD(mNewBlurState)
        .ENGINE_FIELD(mRpmPct)
        .ENGINE_FIELD(mAltitudeFactor)
        .ENGINE_FIELD(mAirspeedFactor)
        .ENGINE_FIELD(rpmTime)
        .ENGINE_FIELD(rpmVel);
}

// With mMaxAlt at 3000, a height of 3300 gives 1 - 300/600 = 0.5; the factor stays 1 up to 3000
// and is 0 from 3600.
float EngineSim::AltitudeFactor(float height) const {
    return 1.0f - engine::Mathf::Clamp((height - mMaxAlt) / 600.0f, 0.0f, 1.0f);
}

void EngineSim::Start() {
    engine::Transform* blades = mPropellerBlades.Get();
    if (blades) mPropRenderer = blades->GetGameObject()->GetComponent<engine::Renderer>();
    if (engine::Transform* blur = mPropellerBlur.Get()) {
        mBlurRenderer = blur->GetGameObject()->GetComponent<engine::Renderer>();
        // As a child of the blades, the disc moves and turns with them.
        if (blades) blur->SetParent(blades, true);
    }
}

// The first enable comes before Start, so the delayed audio start runs from here every time.
void EngineSim::OnEnable() {
    // Cancelling the earlier routine first keeps two delayed starts from running side by side.
    StopCoroutine(mAudioStart);
    mAudioStart = StartCoroutine(DelayedAudioStart());
}

void EngineSim::OnDisable() {
    // The pending start has to go too, or disabling within the delay would let the loops begin
    // afterwards.
    StopCoroutine(mAudioStart);
    StopSounds();
}

void EngineSim::OnDestroy() {
    StopSounds();
}

engine::Routine EngineSim::DelayedAudioStart() {
    co_await engine::WaitForSeconds{cAudioStartDelay};
    for (engine::AudioSource* src : {mSndIdle.Get(), mSndRun.Get()}) {
        // A missing source skips only its own turn, so the other loop still starts.
        if (!src) continue;
        src->Play();  // Play restarts at 0, so the offset is set after it
        // The offset scales with clip length: 0.25 on an 8 s clip starts at 2 s. Without a clip
        // there is no length to scale, so the position is left alone.
        if (const engine::AudioClip* clip = src->mClip.Get()) src->SetTime(mOffset * clip->GetLength());
    }
}

void EngineSim::StopSounds() {
    if (engine::AudioSource* s = mSndIdle.Get()) s->Stop();
    if (engine::AudioSource* s = mSndRun.Get()) s->Stop();
}

void EngineSim::Update() {
    const AircraftState* st = mInputState.Get();
    mRunning = st && st->ignition;
    const float throttle = st ? st->throttle : 0.0f;
    // At half throttle with 600 and 2400 the target is 1500 rpm. Ignition off or no input state
    // makes it 0, below idle, so the engine runs down instead of holding idle.
    const float target = mRunning ? mRpmIdle + (mRpmMax - mRpmIdle) * throttle : 0.0f;
    // rpmVel carries the rate of change between frames; clearing it midway would break the smooth
    // easing.
    mRpmCur = engine::Mathf::SmoothDamp(mRpmCur, target, rpmVel, rpmTime, engine::Time::DeltaTime());
    // Below idle, during start or run-down, the clamp holds this at 0; 1500 rpm gives 900/1800 =
    // 0.5. Equal idle and maximum would divide by zero, hence the fallback.
    mRpmPct =
        mRpmMax != mRpmIdle ? engine::Mathf::Clamp01((mRpmCur - mRpmIdle) / (mRpmMax - mRpmIdle)) : 0.0f;

    if (engine::Transform* spin = mSpinRoot.Get()) {
        const float divisor = mRpmDivisor != 0 ? mRpmDivisor : 1.0f;
        spin->Rotate(engine::Vector3(0, 0, 1),
                     ZennTime::deltaGameTime * mRpmCur * 0.0166f / divisor * 360.0f);
    }
    if (mPropellerBlur.Get()) {
        // Measured from zero rpm rather than from idle, so it differs from mRpmPct: 1500 of 2400
        // rpm is 0.625 here. The blur thresholds must be set on this scale.
        const float fraction = mRpmMax != 0 ? mRpmCur / mRpmMax : 0.0f;
        mNewBlurState = EngineProp1::BlurIndex(fraction, mRpmBlurStart, mRpmBlurStop,
                                               static_cast<int>(mPropellerBlurTextures.size()));
        // Starting from -1 makes the first comparison differ, so the renderers get a defined state
        // even at index 0.
        if (mNewBlurState != mPropBlurState) {
            mPropBlurState = mNewBlurState;
            PropBlur::Apply(mPropRenderer.Get(), mBlurRenderer.Get(), mPropellerBlurTextures, mPropBlurState);
        }
    }
    if (engine::AudioSource* s = mSndIdle.Get()) {
        s->SetVolume(mVolIdle.Evaluate(mRpmPct));
        s->SetPitch(mPitchIdle.Evaluate(mRpmPct));
    }
    if (engine::AudioSource* s = mSndRun.Get()) {
        s->SetVolume(mVolRun.Evaluate(mRpmPct));
        s->SetPitch(mPitchRun.Evaluate(mRpmPct));
    }
}

void EngineSim::FixedUpdate() {
    engine::Rigidbody* rb = mAircraftRB.Get();
    if (!rb || !mRunning) return;
    // With both factors at 1, mRpmPct 0.5 and mThrustMax 8000, this is a 4000 N vector along the
    // body's forward axis.
    mThrustCur = rb->GetTransform()->Forward() * (mRpmPct * mAirspeedFactor * mAltitudeFactor * mThrustMax);
}

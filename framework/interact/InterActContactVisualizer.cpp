/*
 * Plays the visible and audible part of one impact and ends it when it has run out. Begin does the
 * one-off work (tint, sound, particle burst, sphere timer), Update then drives the sphere, and
 * IsDone decides each frame whether the object can go. Begin is reached either through
 * InterActEffect::Setup or from the first Update, and mBegun keeps the second route from repeating
 * the first. The colour and the impact speed come from the InterActEffect found on this object or
 * above it.
 */
#include "framework/interact/InterActContactVisualizer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "framework/interact/InterActEffect.hpp"

// mSphereTimer and mBegun are left out because they are running state, set afresh by Begin and
// OnEnable.
ENGINE_REGISTER_COMPONENT(InterActContactVisualizer) {
    type.ENGINE_FIELD(mSphereEnable)
        .ENGINE_FIELD(mSphereLifespan)
        .ENGINE_FIELD(mSphereSizeStart)
        .ENGINE_FIELD(mSphereSizeEnd)
        .ENGINE_FIELD(mSphereColorStart)
        .ENGINE_FIELD(mSphereColorEnd)
        .ENGINE_FIELD(mSphere)
        .ENGINE_FIELD(mSphereRenderer)
        .ENGINE_FIELD(mLifetime)
        .ENGINE_FIELD(mSounds)
        .ENGINE_FIELD(mMinorVel)
        .ENGINE_FIELD(mMinorSound)
        .ENGINE_FIELD(mMajorVel)
        .ENGINE_FIELD(mMajorSound)
        .ENGINE_FIELD(mMaxVel)
        .ENGINE_FIELD(mRelativeVelocity)
        .ENGINE_FIELD(mAudioSource)
        .ENGINE_FIELD(mMaterial)
        .ENGINE_FIELD(mMeshRenderer)
        .ENGINE_FIELD(mParticleSystem)
        .ENGINE_FIELD(mNumParticles)
        .ENGINE_FIELD(mInterActEffect);
}

// A pooled object is enabled again for each use, so clearing the flag here lets Begin run for the
// new impact.
void InterActContactVisualizer::OnEnable() {
    mBegun = false;
}

// With mMinorVel 20 and mMaxVel 100, a speed of 60 gives (60 - 20) / 80 = 0.5, and speeds above
// 100 stay at 1.
float InterActContactVisualizer::VolumeForSpeed(float speed) const {
    const float range = mMaxVel - mMinorVel;
    // An empty or reversed range would divide by zero or flip the ramp, so the volume becomes a
    // plain step at mMinorVel.
    if (!(range > 0)) return speed > mMinorVel ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01((speed - mMinorVel) / range);
}

void InterActContactVisualizer::Begin() {
    mBegun = true;
    // Setup has already filled the effect when it calls Begin; without an effect the tint is
    // skipped and the speed counts as 0, while sphere and particles still run.
    if (!mInterActEffect) mInterActEffect.Reset(GetComponentInParent<Zenn::InterActEffect>());
    Zenn::InterActEffect* effect = mInterActEffect.Get();

    if (mSphereEnable) {
        mSphereTimer = mSphereLifespan;
        if (!mSphereRenderer && mSphere)
            mSphereRenderer.Reset(mSphere->GetGameObject()->GetComponent<engine::Renderer>());
    } else {
        mSphereTimer = -1;
    }

    // The row's colour goes on the renderer's own copy of the material: the shared asset (and
    // every other effect showing it) stays untouched. A pooled instance keeps its one copy.
    if (effect && effect->mHasEffectInfo) {
        if (engine::MeshRenderer* renderer = mMeshRenderer.Get()) {
            // mMaterial has to be assigned before GetMaterial below, so that the tint lands on a
            // copy of it.
            if (!renderer->HasInstanceMaterial(0) && mMaterial) renderer->SetSharedMaterial(mMaterial.Get());
            renderer->GetMaterial()->SetMainColor(effect->mEffectInfo.mColor);
        }
    }

    const float speed = effect ? effect->mRelativeVelocity.Magnitude() : 0.0f;
    engine::AudioSource* source = mAudioSource.Get();
    // The test is strict: a speed equal to mMinorVel is silent, so an effect with speed 0 makes no
    // sound at the default mMinorVel of 0.
    if (source && !mSounds.empty() && speed > mMinorVel) {
        const int pick = engine::Random::Range(0, static_cast<int>(mSounds.size()));
        if (engine::AudioClip* clip = mSounds[static_cast<size_t>(pick)].Get()) {
            source->SetClip(clip);
            source->SetVolume(VolumeForSpeed(speed));
            source->Play();
        }
    }

    if (engine::ParticleSystem* particles = mParticleSystem.Get(); particles && mNumParticles > 0)
        particles->Emit(mNumParticles);
}

bool InterActContactVisualizer::IsDone() const {
    // This is the same timer test that Update uses, so the effect cannot end while the sphere
    // still has a step to draw.
    if (mSphereEnable && mSphereTimer >= 0) return false;
    if (const engine::AudioSource* source = mAudioSource.Get(); source && source->IsPlaying()) return false;
    if (const engine::ParticleSystem* particles = mParticleSystem.Get(); particles && particles->IsAlive())
        return false;
    return true;
}

void InterActContactVisualizer::Update() {
    if (!mBegun) Begin();
    if (mSphereEnable && mSphereTimer >= 0) {
        // With a lifespan of 0.5 and 0.125 left after this step, t is 0.75 and the default sizes
        // give 0.5 + 2.5 * 0.75 = 2.375. The last step usually takes the timer below 0; the clamp
        // then holds t at 1, so the sphere finishes exactly on its end size and colour.
        mSphereTimer -= engine::Time::DeltaTime();
        // A lifespan of 0 (or less) shows the end state at once.
        const float t =
            mSphereLifespan > 0 ? engine::Mathf::Clamp01(1 - mSphereTimer / mSphereLifespan) : 1.0f;
        if (engine::Transform* sphere = mSphere.Get()) {
            const float size = mSphereSizeStart + (mSphereSizeEnd - mSphereSizeStart) * t;
            sphere->SetLocalScale(engine::Vector3(size, size, size));
        }
        if (engine::Renderer* renderer = mSphereRenderer.Get())
            renderer->GetMaterial()->SetMainColor(
                engine::Color::LerpUnclamped(mSphereColorStart, mSphereColorEnd, t));
    }
    if (!IsDone()) return;
    // The effect owns the way back to the pool; only an object without one is destroyed directly.
    if (Zenn::InterActEffect* effect = mInterActEffect.Get()) {
        effect->Release();
    } else if (GetGameObject()->ActiveSelf()) {
        engine::Destroy(GetGameObject());
    }
}

#pragma once
// InterActContactVisualizer: the effect script of the collision-effect templates. When its effect
// begins (handed a row by the manager, or on its first frame when spawned by other code) it tints
// its mesh with the row's colour on the renderer's own material copy, plays one of its sounds at a
// volume that grows with the impact speed and emits a burst of particles; a sphere then grows and
// fades over its lifespan. The effect is released (back to its pool) once the sphere, the sound
// and the particles are all done.
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
class Transform;
}

namespace Zenn {
class InterActEffect;
}

class InterActContactVisualizer : public engine::Component {
public:
    bool mSphereEnable = false;                                // show the growing, fading sphere
    float mSphereLifespan = 0.5f;                              // seconds of scaled time the sphere lasts
    float mSphereSizeStart = 0.5f;                             // sphere scale at the start, metres
    float mSphereSizeEnd = 3;                                  // sphere scale at the end, metres
    engine::Color mSphereColorStart = engine::Color::white();  // sphere tint at the start
    engine::Color mSphereColorEnd = engine::Color::clear();    // sphere tint at the end
    engine::Ref<engine::Transform> mSphere;                    // transform of the sphere mesh
    engine::Ref<engine::Renderer> mSphereRenderer;        // its renderer (looked up when the effect begins)
    float mLifetime = 0.25f;                              // seconds (kept for the record; not used)
    std::vector<engine::Ref<engine::AudioClip>> mSounds;  // impact sounds, one chosen per effect
    float mMinorVel = 0;                                  // impact speed below which no sound plays, m/s
    engine::Ref<engine::AudioClip> mMinorSound;           // kept for the record; not used
    float mMajorVel = 0;                                  // kept for the record; not used, m/s
    engine::Ref<engine::AudioClip> mMajorSound;           // kept for the record; not used
    float mMaxVel = 100;                                  // impact speed of full volume, m/s
    engine::Vector3 mRelativeVelocity;                    // kept for the record; not used
    engine::Ref<engine::AudioSource> mAudioSource;        // source the impact sound plays on
    engine::Ref<engine::Material> mMaterial;          // material shown by mMeshRenderer (tinted on its copy)
    engine::Ref<engine::MeshRenderer> mMeshRenderer;  // renderer tinted with the row's colour
    engine::Ref<engine::ParticleSystem> mParticleSystem;  // burst emitter
    int mNumParticles = 10;                               // particles emitted when the effect begins
    float mSphereTimer = -1;                              // seconds of sphere time left (below 0: done)
    engine::Ref<Zenn::InterActEffect> mInterActEffect;    // the effect on this object or above it

    // Starts the effect: sphere timer, tint, sound, particles. Runs once per spawn.
    void Begin();
    // Impact sound volume for a speed: 0..1, linear from mMinorVel to mMaxVel.
    float VolumeForSpeed(float speed) const;
    // The sphere, the sound and the particles are all done.
    bool IsDone() const;

    void OnEnable() override;
    void Update() override;

private:
    bool mBegun = false;  // Begin ran since the object was last enabled
};

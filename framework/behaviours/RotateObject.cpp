/*
 * Turns the object in Update, which a flag can hold back. The listener added in OnEnable raises
 * mNeedUpdate, and the next Update turns once and lowers it again. Start settles the signed rate
 * used for every turn.
 */
#include "framework/behaviours/RotateObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

ENGINE_REGISTER_COMPONENT(RotateObject) {
    type.ENGINE_FIELD(rate)
        .ENGINE_FIELD(mRandomizeInitialRot)
        .ENGINE_FIELD(mRandomDirection)
        .ENGINE_FIELD(mSkipIfCulled)
        .ENGINE_FIELD(mCullDist)
        .ENGINE_FIELD(mCurRate)
        .ENGINE_FIELD(mNeedUpdate);
}

void RotateObject::Start() {
    if (mRandomizeInitialRot)
        GetTransform()->Rotate(engine::Vector3(0, 1, 0), engine::Random::Range(1.0f, 360.0f),
                               engine::Space::Self);
    mCurRate = rate;
    // The sign goes into mCurRate and rate stays as set: 4 may become -4.
    if (mRandomDirection && engine::Random::Value() > 0.5f) mCurRate = -mCurRate;
}

void RotateObject::OnEnable() {
    // "About to be drawn": every camera's pre-render pass asks whether it would draw our renderer,
    // and from how far. The listener ends with this component.
    mListener = engine::Camera::AddGlobalPreRenderListener(this, [this](engine::Camera& camera) {
        if (!mSkipIfCulled) return;
        const engine::Renderer* renderer = GetComponent<engine::Renderer>();
        if (!renderer || !renderer->IsVisibleFrom(&camera)) return;
        const engine::Vector3 d = camera.GetTransform()->GetPosition() - GetTransform()->GetPosition();
        // Compares squares to spare a square root: 2000 gives 4,000,000. One camera in range is
        // enough, as the others leave the flag alone.
        if (d.SqrMagnitude() < mCullDist * mCullDist) mNeedUpdate = true;
    });
}

void RotateObject::OnDisable() {
    if (mListener != 0) engine::Camera::RemoveGlobalPreRenderListener(mListener);
    mListener = 0;
}

void RotateObject::Update() {
    // Skipped frames are not made up for, since the turn below covers this frame's delta only.
    if (mSkipIfCulled && !mNeedUpdate) return;
    const float dt = engine::Time::DeltaTime();  // engine frame delta, seconds
    GetTransform()->Rotate(engine::Vector3(0, 1, 0), mCurRate * dt, engine::Space::Self);
    // Lowered after the turn, so the next one needs a new pre-render call.
    mNeedUpdate = false;
}

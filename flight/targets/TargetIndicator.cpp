/*
 * Awake records the resting height and the material colour. Each Update then bobs the object about
 * that height, measures the camera distance and writes a matching alpha into the material. The
 * distance band is kept in mState and read at the start of the next Update, where it lets a far
 * marker skip the work.
 */
#include "flight/targets/TargetIndicator.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"

ENGINE_REGISTER_COMPONENT(TargetIndicator) {
    type.ENGINE_FIELD(mBounceMagnitude)
        .ENGINE_FIELD(mBounceRate)
        .ENGINE_FIELD(mMaxRange)
        .ENGINE_FIELD(mMinRange)
        .ENGINE_FIELD(mFadeRange);
}

void TargetIndicator::Awake() {
    mInitialPos = GetTransform()->GetLocalPosition();
    mRenderer = GetComponentInChildren<engine::Renderer>(true);
    if (mRenderer) {
        if (engine::Material* m = mRenderer->GetMaterial()) mColor = m->GetColor("_Color");
    }
}

void TargetIndicator::Update() {
    engine::Camera* cam = engine::Camera::Main();
    const auto distance = [&] {
        return (cam->GetTransform()->GetPosition() - GetTransform()->GetPosition()).Magnitude();
    };
    // A FAR marker resumes at mMaxRange, not at the outer edge of the fade: with 2500 and 100 it
    // turns FAR at 2600 m and returns at 2500 m.
    if (mState == State::FAR && cam && distance() > mMaxRange) return;
    if (!mRenderer || !cam) return;
    engine::Vector3 p = GetTransform()->GetLocalPosition();
    // Computed from the saved height, not the current one, so the bob cannot drift.
    p.y = mInitialPos.y +
          mBounceMagnitude * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * mBounceRate);
    GetTransform()->SetLocalPosition(p);

    const float d = distance();
    float alpha = 0;
    if (d < mMinRange - mFadeRange) {
        mState = State::NEAR;
    } else if (d < mMinRange) {
        // With mMinRange 150 and mFadeRange 100, 75 m gives (75 - 50) / 100 = 0.25. A zero fade
        // range never gets here, so nothing divides by zero.
        alpha = (d - (mMinRange - mFadeRange)) / mFadeRange;
        mState = State::FADENEAR;
    } else if (d < mMaxRange) {
        alpha = 1;
        mState = State::VISIBLE;
    } else if (d < mMaxRange + mFadeRange) {
        alpha = 1 - (d - mMaxRange) / mFadeRange;
        mState = State::FADEFAR;
    } else {
        mState = State::FAR;
    }
    if (engine::Material* m = mRenderer->GetMaterial())
        m->SetColor("_Color", engine::Color(mColor.r, mColor.g, mColor.b, alpha));
}

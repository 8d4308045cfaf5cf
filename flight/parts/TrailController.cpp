/*
 * Shows, hides and fades a group of trails from speed and angle inputs. Each setter stores its
 * value and recalculates at once, which switches the renderers and works out the alpha. The alpha
 * reaches the shared material only in Update, together with the scrolled texture offset.
 */
#include "flight/parts/TrailController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vector4.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(TrailController) {
    type.ENGINE_FIELD(mMasterAlpha)
        .ENGINE_FIELD(mUScrollSpeed)
        .ENGINE_FIELD(mVelMin)
        .ENGINE_FIELD(mAoaMin)
        .ENGINE_FIELD(mAoaMax)
        .ENGINE_FIELD(mTrails)
        .ENGINE_FIELD(mNewMaterial)
        .ENGINE_FIELD(mUVOffset)
        .ENGINE_FIELD(mAoa)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mOn)
        .ENGINE_FIELD(mCurAlpha)
        .ENGINE_FIELD(mTextureId)
        .ENGINE_FIELD(mAlphaId);
}

void TrailController::Awake() {
    mTrails.clear();
    for (engine::TrailRenderer* t : GetGameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        mTrails.emplace_back(t);
    }
    mOn = false;
    mTextureId = engine::Shader::PropertyToID("_MainTex_ST");
    mAlphaId = engine::Shader::PropertyToID("_Alpha");
    // The first trail's own material copy becomes the one every trail shows, so one write moves
    // them all.
    engine::Material* m = mTrails.empty() ? nullptr : mTrails.front()->GetMaterial();
    mNewMaterial = m;
    if (m) {
        // Starting from the material's own offset keeps its V value, which Update writes back
        // unchanged.
        const engine::Vector4 st = m->GetVector(mTextureId);
        mUVOffset = engine::Vector2(st.z, st.w);
    }
    for (auto& t : mTrails) {
        if (!t) continue;
        if (m) t->SetSharedMaterial(m);
        // Disabled directly, because Switch(false) would return early with mOn already false.
        t->SetEnabled(false);
    }
}

void TrailController::Alpha(float a) {
    mMasterAlpha = a;
    Recalculate();
}

void TrailController::Aoa(float a) {
    mAoa = a;
    Recalculate();
}

void TrailController::Speed(float s) {
    mSpeed = s;
    Recalculate();
}

void TrailController::Recalculate() {
    // A value exactly at its minimum passes, so at mAoaMin the trails are enabled but, with
    // mAoaMax above it, have alpha 0.
    if (mSpeed < mVelMin || mAoa < mAoaMin) {
        Switch(false);
        return;
    }
    Switch(true);
    // The second test also keeps the division below from a zero or negative span.
    if (mAoa > mAoaMax || mAoaMax <= mAoaMin) {
        mCurAlpha = mMasterAlpha;
    } else {
        // With limits 0.2 and 0.6, master alpha 0.8 and angle 0.3, the result is 0.8 x 0.1 / 0.4 =
        // 0.2.
        mCurAlpha = mMasterAlpha * (mAoa - mAoaMin) / (mAoaMax - mAoaMin);
    }
}

void TrailController::Switch(bool on) {
    // The setters may run every frame, so the renderers are touched only on a change.
    if (on == mOn) return;
    mOn = on;
    for (auto& t : mTrails) {
        if (t) t->SetEnabled(on);
    }
}

void TrailController::Update() {
    if (!mOn) return;
    mUVOffset.x += mUScrollSpeed * ZennTime::deltaGameTime;
    // Dropping a whole unit keeps the offset small as it scrolls forward; on a repeating texture
    // the step is invisible.
    if (mUVOffset.x > 1) mUVOffset.x -= 1;
    engine::Material* m = mNewMaterial.Get();
    if (!m) return;
    engine::Vector4 st = m->GetVector(mTextureId);
    if (!m->HasProperty(mTextureId)) st = engine::Vector4(1, 1, 0, 0);  // default tiling
    st.z = mUVOffset.x;
    st.w = mUVOffset.y;
    m->SetVector(mTextureId, st);
    m->SetFloat(mAlphaId, mCurAlpha);
}

/*
 * Drives the visibility of a net and the alpha of its material. Awake resolves the net, its
 * renderer and the starting colour; FadeOutCamoNet then arms mFadeTimer, and Update counts it
 * down, writing the falling alpha through ApplyAlpha.
 */
#include "game/LockedHelper.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"

void LockedHelper::Awake() {
    if (!mCamoNet) {
        if (engine::Transform* net = GetTransform()->Find("CamoNet")) mCamoNet = net->GetGameObject();
    }
    // Comes after the child lookup because the renderer is searched on the net found there.
    if (!mRenderer && mCamoNet) mRenderer = mCamoNet->GetComponent<engine::Renderer>();
    mColorId = engine::Shader::PropertyToID("_Color");
    if (engine::Renderer* r = mRenderer.Get()) {
        if (engine::Material* m = r->GetMaterial()) mColor = m->GetColor(mColorId);
    }
    ShowCamoNet(true);
}

void LockedHelper::Update() {
    if (mFadeTimer <= 0) return;
    mFadeTimer -= ZennTime::deltaGameTime;
    if (mFadeTimer < 0) {
        mFadeTimer = 0;
        ApplyAlpha(0);
        ShowCamoNet(false);
        return;
    }
    // With mFadeTime 2 and 0.5 s left the alpha is 0.25.
    ApplyAlpha(mFadeTime > 0 ? std::clamp(mFadeTimer / mFadeTime, 0.0f, 1.0f) : 0.0f);
}

void LockedHelper::ShowCamoNet(bool show) {
    if (engine::GameObject* net = mCamoNet.Get()) net->SetActive(show);
}

void LockedHelper::FadeOutCamoNet() {
    // Update ignores a timer of 0 or less, so the value must start above 0.
    mFadeTimer = mFadeTime > 0 ? mFadeTime : 1e-6f;  // a fade of no length ends at the next frame
    ApplyAlpha(1);
}

void LockedHelper::ApplyAlpha(float alpha) {
    // Red, green and blue stay as they were.
    mColor.a = alpha;
    if (engine::Renderer* r = mRenderer.Get()) {
        if (engine::Material* m = r->GetMaterial()) m->SetColor(mColorId, mColor);
    }
}

ENGINE_REGISTER_COMPONENT(LockedHelper) {
    type.ENGINE_FIELD(mCamoNet).ENGINE_FIELD(mRenderer).ENGINE_FIELD(mColor).ENGINE_FIELD(mFadeTime);
}

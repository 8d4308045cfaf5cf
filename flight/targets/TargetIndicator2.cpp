/*
 * Spawn takes a marker from the pool and gives it a target and a height; LateUpdate then projects
 * that point to the screen and moves the marker there, or hides its image. Awake saves the
 * template's mode and distances and OnEnable puts them back, so Awake has to run first. Range
 * checks read only the squared distances, so a change to mMinDist or mMaxDist needs
 * UpdatePrecalcs.
 */
#include "flight/targets/TargetIndicator2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(TargetIndicator2) {
    type.ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mWorldOffsetY)
        .ENGINE_FIELD(mScreenOffset)
        .ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mMinDist)
        .ENGINE_FIELD(mMaxDist)
        .ENGINE_FIELD(mImage);
}

// Returns null without a template, when the pool gives no object, or when that object lacks this
// component.
TargetIndicator2* TargetIndicator2::Spawn(TargetIndicator2* templ, engine::Transform* attachTo,
                                          float yOffset) {
    if (!templ) return nullptr;
    engine::GameObject* go = engine::ObjectPools::Get(POOL).Spawn(templ->GetGameObject());
    if (!go) return nullptr;
    auto* m = go->GetComponent<TargetIndicator2>();
    if (!m) return nullptr;
    m->mTarget = attachTo;
    m->mWorldOffsetY = yOffset;
    return m;
}

void TargetIndicator2::Despawn() {
    if (GetGameObject()->ActiveSelf()) engine::ObjectPools::Get(POOL).Despawn(GetGameObject());
}

void TargetIndicator2::Despawn(TargetIndicator2* marker) {
    if (marker) marker->Despawn();
}

void TargetIndicator2::Awake() {
    mSaveMode = mMode;
    mSaveMinDist = mMinDist;
    mSaveMaxDist = mMaxDist;
    if (!mImage) mImage = GetComponentInChildren<engine::Image>(true);
    MsgGoDestroyed::Add(this, &TargetIndicator2::OnGoDestroyed);
}

// Undoes what the previous use left behind, such as the ALWAYS_OFF set when its target was
// destroyed.
void TargetIndicator2::OnEnable() {
    mMinDist = mSaveMinDist;
    mMaxDist = mSaveMaxDist;
    UpdatePrecalcs();
    SetMode(mSaveMode);
}

void TargetIndicator2::OnDestroy() {
    MsgGoDestroyed::Remove(this, &TargetIndicator2::OnGoDestroyed);
}

void TargetIndicator2::SetMode(MODE m) {
    mMode = m;
    if (m == MODE::ALWAYS_ON || m == MODE::ALWAYS_OFF) ShowImage(false);
}

void TargetIndicator2::UpdatePrecalcs() {
    mMinDistSqu = mMinDist * mMinDist;
    mMaxDistSqu = mMaxDist * mMaxDist;
}

void TargetIndicator2::ShowImage(bool show) {
    if (mImage) mImage->SetEnabled(show);
}

void TargetIndicator2::OnGoDestroyed(const engine::Message& msg) {
    const auto* d = msg.As<MsgGoDestroyed>();
    // The message can concern some other object, so only the one that owns mTarget counts.
    if (!d || !mTarget || d->mGameObject.Get() != mTarget->GetGameObject()) return;
    mTarget.Reset();
    // mSaveMode keeps its value, so the next enable brings the template's mode back.
    mMode = MODE::ALWAYS_OFF;
    ShowImage(false);
}

void TargetIndicator2::LateUpdate() {
    // A marker without a target (never given, or destroyed) hides: it never shows a stale place.
    const engine::Transform* target = mMode == MODE::ALWAYS_OFF ? nullptr : mTarget.Get();
    if (!target) {
        ShowImage(false);
        return;
    }
    engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the image stays as the last frame left it.
    if (!cam) return;
    const engine::Vector3 targetPos = target->GetPosition();
    if (mMode == MODE::AUTO) {
        const float d2 = (cam->GetTransform()->GetPosition() - targetPos).SqrMagnitude();
        // Squares are compared to spare a square root: with mMinDist 100, a target 90 m away gives
        // 8100 < 10000 and is hidden.
        if (d2 < mMinDistSqu || d2 > mMaxDistSqu) {
            ShowImage(false);
            return;
        }
    }
    // The height offset moves only the drawn point; the range check above uses the target's own
    // position.
    const engine::Vector3 sp = cam->WorldToScreenPoint(targetPos + engine::Vector3(0, mWorldOffsetY, 0));
    // A negative depth lies behind the camera, where the projected x and y would still look like a
    // usable screen point.
    if (sp.z < 0) {
        ShowImage(false);
        return;
    }
    ShowImage(true);
    GetTransform()->SetPosition(engine::Vector3(sp.x + mScreenOffset.x, sp.y + mScreenOffset.y, 0));
}

/*
 * Switches the weapon icons and the ammunition label on request and eases the ring each frame. The
 * setters for heat and reload only store goals; Update picks one and moves the fill towards it, so
 * a change of goal makes the colour jump while the fill carries on from where it is.
 */
#include "ui/hud/instruments/HudFireButton.hpp"

#include <string>

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(HudFireButton) {
    type.ENGINE_FIELD(mGunIcon)
        .ENGINE_FIELD(mBombIcon)
        .ENGINE_FIELD(mRocketIcon)
        .ENGINE_FIELD(mTorpedoIcon)
        .ENGINE_FIELD(mDropIcon)
        .ENGINE_FIELD(mCameraIcon)
        .ENGINE_FIELD(mDepthChargeIcon)
        .ENGINE_FIELD(mTxtQuanity)
        .ENGINE_FIELD(mImgCoolDown)
        .ENGINE_FIELD(mGoWeaponsFiring)
        .ENGINE_FIELD(mSeekSpeed)
        .ENGINE_FIELD(mReloadColor)
        .ENGINE_FIELD(mCoolDownColor);
}

void HudFireButton::ShowIcon(engine::GameObject* icon) {
    for (engine::GameObject* g : {mGunIcon.Get(), mBombIcon.Get(), mRocketIcon.Get(), mTorpedoIcon.Get(),
                                  mDropIcon.Get(), mCameraIcon.Get(), mDepthChargeIcon.Get()})
        if (g) g->SetActive(g == icon);
    mIsEmpty = false;
}

void HudFireButton::ShowEmptyIcon() {
    ShowIcon(nullptr);
    // Set after ShowIcon, which clears the flag.
    mIsEmpty = true;
}

void HudFireButton::ShowFireIcon(bool flag) {
    if (engine::GameObject* g = mGoWeaponsFiring.Get()) g->SetActive(flag);
}

void HudFireButton::SetAmmoCount(int value) {
    engine::TextLabel* t = mTxtQuanity.Get();
    if (!t) return;
    if (value < 0) {
        t->SetEnabled(false);
        // Storing the negative value makes the next visible count differ, so its text is written
        // again.
        mAmmoCount = value;
        return;
    }
    t->SetEnabled(true);
    if (value != mAmmoCount) t->text = std::to_string(value);
    mAmmoCount = value;
}

void HudFireButton::Update() {
    engine::Image* ring = mImgCoolDown.Get();
    if (!ring) return;
    const bool reload = mTargetOverride > 0;
    ring->color = reload ? mReloadColor : mCoolDownColor;
    const float goal = reload ? mTargetOverride : mTargetValue;
    // At 0.016 s and rate 20 the step is 0.32 of the gap; a 0.1 s frame gives 2, clamped to 1, so
    // the fill lands on the goal instead of passing it.
    const float t = engine::Mathf::Clamp01(ZennTime::deltaUiTime * mSeekSpeed);
    ring->SetFillAmount(ring->fillAmount + (goal - ring->fillAmount) * t);
}

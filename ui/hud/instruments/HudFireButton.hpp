#pragma once
// HudFireButton: the fire button's display: one icon per weapon kind (or none: empty), the firing
// marker, the ammunition count (hidden for unlimited or none) and a ring that shows the weapon's
// heat in the cool-down colour, or the reload progress in the reload colour while one runs. The
// ring seeks its goal on the UI clock: fill += (goal - fill) x clamp01(UI delta x mSeekSpeed).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

class HudFireButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> mGunIcon, mBombIcon, mRocketIcon, mTorpedoIcon, mDropIcon, mCameraIcon,
        mDepthChargeIcon;                              // the weapon icons
    engine::Ref<engine::TextLabel> mTxtQuanity;        // the ammunition count
    engine::Ref<engine::Image> mImgCoolDown;           // the heat / reload ring
    engine::Ref<engine::GameObject> mGoWeaponsFiring;  // lit while firing
    float mSeekSpeed = 20;                             // ring seek rate, per second
    engine::Color mReloadColor = engine::Color(0, 0, 1, 1);
    engine::Color mCoolDownColor = engine::Color(1, 0, 0, 1);
    float mTargetValue = 0;     // heat, 0..1
    float mTargetOverride = 0;  // reload progress, 0..1; above 0 replaces the heat
    int mAmmoCount = -2;        // the count shown (-2: none yet)
    bool mIsEmpty = false;      // no icon shown

    void ShowGunIcon() { ShowIcon(mGunIcon.Get()); }
    void ShowBombIcon() { ShowIcon(mBombIcon.Get()); }
    void ShowRocketIcon() { ShowIcon(mRocketIcon.Get()); }
    void ShowTorpedoIcon() { ShowIcon(mTorpedoIcon.Get()); }
    void ShowDropIcon() { ShowIcon(mDropIcon.Get()); }
    void ShowCameraIcon() { ShowIcon(mCameraIcon.Get()); }
    void ShowDepthChargeIcon() { ShowIcon(mDepthChargeIcon.Get()); }
    // Every icon off; empty.
    void ShowEmptyIcon();
    bool IsEmpty() const { return mIsEmpty; }
    void ShowFireIcon(bool flag);
    // Below 0 hides the count; otherwise shows it (written when it changed).
    void SetAmmoCount(int value);
    void SetCoolDownValue(float v) { mTargetValue = v; }
    void SetReloadValue(float v) { mTargetOverride = v; }

    void Update() override;

private:
    // icon on, every other off (none on for null), not empty.
    void ShowIcon(engine::GameObject* icon);
};

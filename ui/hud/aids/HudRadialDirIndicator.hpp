#pragma once
// HudRadialDirIndicator: a single-target edge marker. With a target, an aircraft and a main camera
// it sits over the target's screen point while the target is on screen and in front; otherwise it
// moves to the screen edge on the target's side (to a corner when the target is behind). Without a
// target (never set, or destroyed) its images are hidden, so it never shows a stale place.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class RectTransform;
}

class HudRadialDirIndicator : public engine::Component {
public:
    engine::Ref<engine::Transform> mAircraft;
    engine::Ref<engine::Transform> mTarget;
    float mRadius = 0;
    engine::Vector2 mCenterOffset;
    float mPointerAzimuth = 0;

    engine::Transform* Aircraft() const { return mAircraft.Get(); }
    void Aircraft(engine::Transform* t) { mAircraft = t; }
    engine::Transform* Target() const { return mTarget.Get(); }
    void Target(engine::Transform* t) { mTarget = t; }

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowImages(bool show);

    engine::Ref<engine::RectTransform> mRt;
};

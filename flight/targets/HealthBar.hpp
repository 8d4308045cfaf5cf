#pragma once
// HealthBar: a screen-space health bar kept in the object pool "TargetIndicators". While it
// follows a transform it places itself every frame at that transform's screen point (main camera)
// raised by mYOffset metres in world space, plus its own screen offset, and hides both images while
// that point is behind the camera. Without a followed transform (never given, or destroyed) both
// images are hidden.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Image.hpp"

class HealthBar : public engine::Component {
public:
    static constexpr const char* POOL = "TargetIndicators";  // pool of bars, markers and blips

    engine::Ref<engine::Transform> mAttachTo;  // followed transform, or none
    float mYOffset = 0;                        // world height above it, metres
    float mValue = 1;                          // shown health, 0 empty .. 1 full
    engine::Vector2 mScreenOffset;             // added to the screen point, pixels
    engine::Ref<engine::Image> mBackground;    // the empty-bar image
    engine::Ref<engine::Image> mFullBar;       // the full-bar image; its fill amount shows mValue

    // An instance of the template from the pool following attachTo at yOffset; none when the
    // template is none, the pool gives nothing or the instance has no HealthBar.
    static HealthBar* Spawn(HealthBar* templ, engine::Transform* attachTo, float yOffset);
    // Forgets the followed transform and returns the bar to the pool.
    void Despawn();
    // Stores v and sets the full-bar image's fill amount to it.
    void SetValue(float v);

    void LateUpdate() override;

private:
    void ShowImages(bool visible);
};

/*
 * Places one UI marker from the projected screen point of a target. LateUpdate works in pixels
 * measured from the screen centre, picks one of three cases by depth and screen bounds, and
 * converts the result to the marker's own units at the end.
 */
#include "ui/hud/aids/HudRadialDirIndicator.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_COMPONENT(HudRadialDirIndicator) {
    type.ENGINE_FIELD(mAircraft).ENGINE_FIELD(mTarget).ENGINE_FIELD(mRadius).ENGINE_FIELD(mCenterOffset);
}

void HudRadialDirIndicator::Awake() {
    mRt = GetComponent<engine::RectTransform>();
}

void HudRadialDirIndicator::ShowImages(bool show) {
    // Switches the images and leaves the object active, so hiding does not itself stop the updates
    // that show them again.
    for (engine::Image* img : GetGameObject()->GetComponentsInChildren<engine::Image>(true))
        img->SetEnabled(show);
}

void HudRadialDirIndicator::LateUpdate() {
    engine::Transform* target = mTarget.Get();
    engine::Camera* cam = engine::Camera::Main();
    engine::RectTransform* rt = mRt.Get();
    if (!target || !mAircraft || !cam || !rt) {
        // Only a missing target hides the marker; without an aircraft, camera or rect transform it
        // stays as it was.
        if (!target) ShowImages(false);
        return;
    }
    ShowImages(true);
    engine::Vector3 sp = cam->WorldToScreenPoint(target->GetPosition());
    const float w = static_cast<float>(cam->GetPixelWidth()), h = static_cast<float>(cam->GetPixelHeight());
    const engine::Vector3 scale = GetTransform()->GetLossyScale();
    // A zero scale counts as 1 to keep the division below finite. On a 1920x1080 screen with scale
    // 1.5, a target at (1440, 810) is (480, 270) from the centre and lands at (320, 180).
    const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    engine::Vector2 pos;
    if (sp.z > 0 && sp.x >= 0 && sp.x <= w && sp.y >= 0 && sp.y <= h) {
        pos = engine::Vector2(sp.x - w * 0.5f, sp.y - h * 0.5f);
    } else if (sp.z <= 0) {
        sp.x = -sp.x;
        sp.y = -sp.y;
        pos = engine::Vector2(sp.x < w * 0.5f ? -w * 0.5f : w * 0.5f, sp.y < h * 0.5f ? -h * 0.5f : h * 0.5f);
    } else {
        pos = engine::Vector2(engine::Mathf::Clamp(sp.x, 0.0f, w) - w * 0.5f,
                              engine::Mathf::Clamp(sp.y, 0.0f, h) - h * 0.5f);
    }
    rt->anchoredPosition = engine::Vector2(pos.x / sx, pos.y / sy);
}

/*
 * Settles how a canvas meets the screen by first finding its root: scale factor and event camera
 * come from the outermost enabled canvas, and so does the sorting order unless a nested canvas
 * overrides it. The root is not cached, so a query walks up the parents again and sees reparenting
 * or a switched-off canvas at once. ScreenPointRay uses the same root to choose between a fixed
 * ray and a camera ray.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Canvas, "Canvas", __COUNTER__) {
    type.ENGINE_FIELD(renderMode);
    type.ENGINE_FIELD(sortingOrder);
    type.ENGINE_FIELD(overrideSorting);
    type.ENGINE_FIELD(worldCamera);
    type.ENGINE_FIELD(scaleFactor);
}

ENGINE_REGISTER_TYPE_AS(engine::CanvasScaler, "CanvasScaler", __COUNTER__) {
    type.ENGINE_FIELD(uiScaleMode);
    type.ENGINE_FIELD(referenceResolution);
    type.ENGINE_FIELD(matchWidthOrHeight);
    type.ENGINE_FIELD(scaleFactor);
}

namespace engine {

namespace {
// The nearest enabled canvas strictly above `go`.
Canvas* ParentCanvas(const GameObject* go) {
    // Starts at the parent, so a canvas does not find itself. A disabled canvas is passed over and
    // the walk goes on above it.
    for (GameObject* p = go ? go->GetParent() : nullptr; p; p = p->GetParent()) {
        if (auto* c = p->GetComponent<Canvas>(); c && c->GetEnabled()) return c;
    }
    return nullptr;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // The divisions and logarithms below need a positive reference size.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // With a 2560x720 screen and a 1280x720 reference, w is 1 and h is 0: match 0 gives 2, match 1
    // gives 1, and match 0.5 gives 2^0.5, about 1.41. Blending logarithms makes double width and
    // half height cancel out to 1 at match 0.5.
    const float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(GetGameObject()) == nullptr;
}

Canvas* Canvas::GetRootCanvas() const {
    // Begins with this canvas, so the result is not null: with no enabled canvas above, it is its
    // own root.
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = ParentCanvas(GetGameObject()); c; c = ParentCanvas(c->GetGameObject()))
        root = c;
    return root;
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = GetRootCanvas();
    // A CanvasScaler on a world-space root is ignored; there, as with a disabled scaler, the
    // root's own field decides, and a value of 0 or less counts as 1.
    if (root->renderMode != RenderMode::WorldSpace) {
        if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->GetEnabled())
            return scaler->ComputeScaleFactor();
    }
    return root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
}

int Canvas::GetEffectiveSortingOrder() const {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return GetRootCanvas()->sortingOrder;
}

const Camera* Canvas::GetEventCamera() const {
    const Canvas* root = GetRootCanvas();
    if (root->renderMode != RenderMode::WorldSpace) return nullptr;
    if (const Camera* c = root->worldCamera.Get()) return c;
    return Camera::Main();
}

RectTransform* Canvas::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

bool ScreenPointRay(const RectTransform* rect, Vector2 screenPoint, const Camera* camera, Ray& ray) {
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
    if (!root || root->renderMode != RenderMode::WorldSpace) {
        ray = Ray(Vector3(screenPoint.x, screenPoint.y, -10000.0f), Vector3(0, 0, 1));
        return true;
    }
    // The caller's camera takes precedence over the canvas's. When neither exists, `ray` is left
    // as it was.
    if (!camera) camera = root->GetEventCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    return true;
}

}  // namespace engine

/*
 * Works out a graphic's canvas, drawn colour and pointer hits on request. The canvas and mask
 * searches climb the parents afresh on each call and store nothing, so reparenting or disabling
 * takes effect at the next call.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Graphic, "Graphic", __COUNTER__) {
    type.ENGINE_FIELD(color);
    type.ENGINE_FIELD(raycastTarget);
}

ENGINE_REGISTER_TYPE_AS(engine::RectMask2D, "RectMask2D", __COUNTER__) {}

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    // A disabled canvas is passed over, not treated as the end of the search, so an enabled one
    // further up still counts.
    for (const GameObject* g = GetGameObject(); g; g = g->GetParent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->GetEnabled()) return c;
    return nullptr;
}

Color Graphic::GetDrawColor() const {
    Color c = color * mTint;
    // Factors multiply: colour alpha 0.8, tint alpha 0.5, renderer alpha 0.5 and group alpha 0.5
    // draw at 0.1.
    c.a *= mRendererAlpha * CanvasGroup::EffectOn(GetGameObject()).alpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const Canvas* canvas = GetCanvas();
    const RectTransform* rect = GetRectTransform();
    if (!canvas || !rect) return false;
    if (!CanvasGroup::EffectOn(GetGameObject()).blocksRaycasts) return false;
    if (!rect->RectangleContainsScreenPoint(screenPoint, camera)) return false;
    for (const GameObject* g = GetGameObject(); g; g = g->GetParent()) {
        auto* mask = g->GetComponent<RectMask2D>();
        if (mask && mask->GetEnabled() && !mask->Contains(screenPoint, camera)) return false;
    }
    return true;
}

bool RectMask2D::Contains(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    // Without a RectTransform the mask contains no point, so while enabled it blocks every hit
    // below it.
    return rect && rect->RectangleContainsScreenPoint(screenPoint, camera);
}

}  // namespace engine

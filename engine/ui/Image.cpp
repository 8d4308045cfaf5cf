/*
 * Computes the sizes that images ask for and the area they cover. GetDrawnRect works in two stages
 * on a local copy: the aspect fit first, then the fill, so the fill fraction applies to the fitted
 * rectangle.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteField.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Image, "Image", __COUNTER__) {
    type.Base<engine::Graphic>();
    type.ENGINE_FIELD(sprite);
    type.Field("imageType", &engine::Image::type);  // "type" names the component in content
    type.ENGINE_FIELD(fillMethod);
    type.ENGINE_FIELD(fillOrigin);
    type.ENGINE_FIELD(fillClockwise);
    type.ENGINE_FIELD(fillAmount);
    type.ENGINE_FIELD(preserveAspect);
}

ENGINE_REGISTER_TYPE_AS(engine::RawImage, "RawImage", __COUNTER__) {
    type.Base<engine::Graphic>();
}

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || sprite.rect.width <= 0 || sprite.rect.height <= 0) return;
    // The anchors are brought together first so that sizeDelta gives the size itself, not a
    // difference from the anchored span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite.rect.size();
    rt->SyncSubtree();
}

Rect Image::GetDrawnRect() const {
    const RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    if (preserveAspect && sprite.rect.width > 0 && sprite.rect.height > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sprite.rect.width / sprite.rect.height;
        const float rectAspect = r.width / r.height;
        const Vector2 pivot = rt->pivot;
        // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so h is 50; with pivot.y 0.5
        // the spare 50 is split and y rises by 25.
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (type == Type::Filled) {
        // Clamped again because fillAmount is a public field that can be written without
        // SetFillAmount. At 0.25 of a 200 wide rect, origin 1 moves x by 150 and leaves a width of
        // 50. Radial fills keep the whole rectangle.
        const float f = Mathf::Clamp01(fillAmount);
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f;
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            const float h = r.height * f;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

float RawImage::GetPreferredWidth() const {
    return texture ? static_cast<float>(texture->Width()) * uvRect.width : 0;
}
float RawImage::GetPreferredHeight() const {
    return texture ? static_cast<float>(texture->Height()) * uvRect.height : 0;
}

}  // namespace engine

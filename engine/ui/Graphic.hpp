#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, text labels). It holds the
// colour, whether it receives pointer raycasts, and the state that controls put on it without
// touching its colour: a tint (Selectable colour transitions) and a renderer alpha (a Toggle's
// check mark fading in and out). Both apply at once; there is no timed cross-fade headless.
//
// RectMask2D clips the graphics below it: a point outside the mask's rectangle does not hit them.
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Component, public ILayoutElement {
public:
    Color color = Color::white();  // base colour (tint of the sprite, colour of the text)
    bool raycastTarget = true;     // receives pointer raycasts

    RectTransform* GetRectTransform() const;
    // Nearest enabled Canvas above (or on) the graphic; null outside any canvas.
    Canvas* GetCanvas() const;

    // Transition tint, multiplied with colour; white by default.
    Color GetTint() const { return mTint; }
    void SetTint(Color tint) { mTint = tint; }
    // Renderer alpha, multiplied with colour's alpha; 1 by default.
    float GetRendererAlpha() const { return mRendererAlpha; }
    void SetRendererAlpha(float alpha) { mRendererAlpha = Mathf::Clamp01(alpha); }
    // Colour as drawn: colour x tint, alpha also x renderer alpha x the canvas groups' alpha.
    Color GetDrawColor() const;

    // Whether a screen point hits this graphic: active and enabled, raycastTarget, inside a canvas
    // that is enabled, inside its rectangle and inside every RectMask2D above, with no canvas group
    // above letting raycasts through. Alpha plays no part.
    bool Raycast(Vector2 screenPoint, const Camera* camera = nullptr) const;

private:
    Color mTint = Color::white();  // transition tint
    float mRendererAlpha = 1.0f;   // renderer alpha, 0..1
};

// Clips the graphics below it (and their pointer hits) to its own rectangle.
class RectMask2D final : public Component {
public:
    // Whether the screen point lies inside the mask's rectangle.
    bool Contains(Vector2 screenPoint, const Camera* camera) const;
};

}  // namespace engine

#pragma once
// Image: a sprite (or a plain rectangle) drawn over its rect, tinted by its colour, optionally
// filled only in part (a progress bar, a radial timer). RawImage draws a whole texture.
// Neither fill nor alpha changes where pointers hit: the whole rectangle is the raycast area.
#include <memory>

#include "engine/math/Rect.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Texture2D;

class Image final : public Graphic {
public:
    // How the sprite covers the rectangle.
    enum class Type {
        Simple = 0,  // stretched over the rectangle
        Sliced = 1,  // nine-sliced by the sprite's borders
        Tiled = 2,   // repeated at the sprite's size
        Filled = 3,  // only fillAmount of it, by fillMethod
    };
    // The way a Filled image grows from 0 to 1.
    enum class FillMethod {
        Horizontal = 0,  // left to right (origin 0) or right to left (origin 1)
        Vertical = 1,    // bottom to top (origin 0) or top to bottom (origin 1)
        Radial90 = 2,    // a quarter turn about a corner
        Radial180 = 3,   // a half turn about an edge centre
        Radial360 = 4,   // a full turn about the centre
    };

    Sprite sprite;                                  // what is drawn; an empty name draws a plain rectangle
    Type type = Type::Simple;                       // how the sprite covers the rectangle
    FillMethod fillMethod = FillMethod::Radial360;  // fill growth of a Filled image
    int fillOrigin = 0;           // where the fill starts (per method: edge or corner index)
    bool fillClockwise = true;    // radial fills turn clockwise
    float fillAmount = 1.0f;      // drawn fraction of a Filled image, 0..1
    bool preserveAspect = false;  // keeps the sprite's aspect inside the rectangle

    // Shown instead of sprite while it has a name (sprite-swap transitions); not saved.
    Sprite overrideSprite;
    // The sprite shown: overrideSprite when it has a name, else sprite.
    const Sprite& GetActiveSprite() const { return overrideSprite.name.empty() ? sprite : overrideSprite; }

    // fillAmount is clamped to 0..1 on every write through this.
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // The shown sprite's name, empty without one.
    const std::string& GetSpriteName() const { return GetActiveSprite().name; }
    // Sizes the rect to the sprite's pixel size (canvas units = sprite pixels).
    void SetNativeSize();
    // The part of the rectangle that is drawn (local space): the rectangle, fitted to the sprite's
    // aspect with preserveAspect, and cut by the fill for Horizontal and Vertical fills.
    Rect GetDrawnRect() const;

    // Layout: the sprite's pixel size is the preferred size.
    float GetPreferredWidth() const override { return sprite.rect.width; }
    float GetPreferredHeight() const override { return sprite.rect.height; }
};

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;  // drawn texture (none: a plain rectangle); set in code
    Rect uvRect{0, 0, 1, 1};             // part of the texture drawn, in texture fractions

    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;
};

}  // namespace engine

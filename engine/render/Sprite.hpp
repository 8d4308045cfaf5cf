#pragma once
// Sprites: named rectangles of a texture, and the sprite sheets that list them. A sheet is a
// resource (loaded by path through engine::Resources) holding
//   {"texture": "<texture name>",
//    "sprites": [{"name": "...", "rect": [x, y, width, height], "pivot": [x, y]}, ...]}
// with the rectangle in texture pixels (origin bottom-left) and the pivot as a fraction of the
// rectangle (optional, default the centre).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

struct Sprite {
    std::string name;           // the sprite's name in its sheet (case-sensitive)
    std::string texture;        // name of the texture the sprite is cut from
    Rect rect;                  // the sprite's pixels in the texture, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};  // anchor point as a fraction of rect (0, 0 = bottom-left)
};

class SpriteSheets {
public:
    // Every sprite of the sheet at the resource path, in file order. Sheets are read once and
    // cached by content root and path; a missing or malformed sheet logs one error naming the path
    // and gives (and caches) an empty list. Never throws.
    static const std::vector<Sprite>& LoadAll(std::string_view resourcePath);
    // Forgets the cached sheets (references returned before become invalid).
    static void ClearCache();
};

}  // namespace engine

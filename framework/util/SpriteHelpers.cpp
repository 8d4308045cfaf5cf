/*
 * Loads the whole sheet and scans it in order, returning a copy of the first match.
 */
#include "framework/util/SpriteHelpers.hpp"

#include <string_view>

namespace Zenn {

std::optional<engine::Sprite> SpriteHelpers::LoadFromSheetResource(const char* spriteSheetName,
                                                                   const char* spriteName) {
    // Null is turned away first because building a string_view from a null pointer is undefined.
    if (!spriteSheetName || !spriteName) return std::nullopt;
    const std::string_view wanted(spriteName);
    for (const engine::Sprite& sprite : engine::SpriteSheets::LoadAll(spriteSheetName))
        if (sprite.name == wanted) return sprite;
    return std::nullopt;
}

}  // namespace Zenn

#pragma once
// Sprite lookup in sprite sheets shipped as resources.
#include <optional>

#include "engine/render/Sprite.hpp"

namespace Zenn {

class SpriteHelpers {
public:
    // The first sprite named spriteName (exact, case-sensitive) in the sheet at the resource path
    // spriteSheetName; none when either text is null or no sprite has the name. A missing or
    // malformed sheet is logged once by the sheet loader.
    static std::optional<engine::Sprite> LoadFromSheetResource(const char* spriteSheetName,
                                                               const char* spriteName);
};

}  // namespace Zenn

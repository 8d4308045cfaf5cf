#pragma once
// How a Sprite field is written in content. A sprite is named by its sheet and its name,
// "@Sheet/Resource/Path#SpriteName" (the sheet loaded through SpriteSheets), or given in full as
// {"name", "texture", "rect": [x, y, w, h], "pivot": [x, y]}; null is the empty sprite. Dumps
// write the full form. Every type with a Sprite field includes this header before registering it.
#include "engine/core/FieldCodec.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

template <>
struct FieldCodec<Sprite> {
    static bool Read(const Json& json, Sprite& value, LoadContext& ctx);
    static Json Write(const Sprite& value, SaveContext& ctx);
    static void Remap(Sprite&, const RemapTable&) {}
    static bool HasRefs() { return false; }
};

// The sprite named by "Sheet/Path#Name"; false (value unchanged) with error set when the sheet or
// the name is missing.
bool FindSheetSprite(std::string_view reference, Sprite& value, std::string& error);

}  // namespace engine

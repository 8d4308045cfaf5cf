/*
 * Turns sprite values into JSON and back for the field codec. Read accepts three shapes: null
 * gives an empty sprite, a text starting with '@' goes through FindSheetSprite, and an object is
 * read member by member. Write produces the object form or null, so a sprite that came from a
 * sheet is saved with its own data instead of its reference.
 */
#include "engine/ui/SpriteField.hpp"

#include <string>

namespace engine {

bool FindSheetSprite(std::string_view reference, Sprite& value, std::string& error) {
    // The last '#' splits the reference, so a sheet path may contain one itself: "A#B#C" is sprite
    // "C" of sheet "A#B".
    const size_t hash = reference.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 >= reference.size()) {
        error = "a sprite is named \"@Sheet/Path#Name\"";
        return false;
    }
    const std::string_view sheet = reference.substr(0, hash);
    const std::string_view name = reference.substr(hash + 1);
    for (const Sprite& s : SpriteSheets::LoadAll(sheet)) {
        if (s.name == name) {
            value = s;
            return true;
        }
    }
    error = "sprite '" + std::string(name) + "' not found in sheet '" + std::string(sheet) + "'";
    return false;
}

bool FieldCodec<Sprite>::Read(const Json& json, Sprite& value, LoadContext& ctx) {
    if (json.IsNull()) {
        value = Sprite{};
        return true;
    }
    std::string text;
    if (json.GetString(text)) {
        if (text.empty() || text.front() != '@') {
            ctx.Report("expected a sprite \"@Sheet/Path#Name\", found '" + text + "'");
            return false;
        }
        std::string error;
        // The leading '@' belongs to the field syntax and is dropped before the lookup.
        if (!FindSheetSprite(std::string_view(text).substr(1), value, error)) {
            ctx.Report(error);
            return false;
        }
        return true;
    }
    if (!json.IsObject()) {
        ctx.Report("expected a sprite reference text, a sprite object or null");
        return false;
    }
    Sprite s;
    bool ok = true;
    // A bad member clears ok but the loop goes on, so one load reports the problems of the whole
    // object. Unlike the text form, value is overwritten even when the result is false.
    for (auto member : json.Members()) {
        LoadContext::Scope scope(ctx, member.key);
        if (member.key == "name") {
            ok = FieldCodec<std::string>::Read(member.value, s.name, ctx) && ok;
        } else if (member.key == "texture") {
            ok = FieldCodec<std::string>::Read(member.value, s.texture, ctx) && ok;
        } else if (member.key == "rect") {
            Vector4 r;
            if (FieldCodec<Vector4>::Read(member.value, r, ctx)) {
                s.rect = Rect(r.x, r.y, r.z, r.w);
            } else {
                ok = false;
            }
        } else if (member.key == "pivot") {
            ok = FieldCodec<Vector2>::Read(member.value, s.pivot, ctx) && ok;
        } else {
            ctx.Report("unknown sprite key '" + member.key + "'");
            ok = false;
        }
    }
    value = s;
    return ok;
}

Json FieldCodec<Sprite>::Write(const Sprite& value, SaveContext& ctx) {
    // Name and texture decide emptiness; a rect or pivot set on a sprite without both is not
    // saved.
    if (value.name.empty() && value.texture.empty()) return Json();
    Json o = Json::Object();
    o.Set("name", Json(value.name));
    o.Set("texture", Json(value.texture));
    o.Set("rect", FieldCodec<Vector4>::Write(
                      Vector4(value.rect.x, value.rect.y, value.rect.width, value.rect.height), ctx));
    o.Set("pivot", FieldCodec<Vector2>::Write(value.pivot, ctx));
    return o;
}

}  // namespace engine

/*
 * Turns sprite sheet JSON into lists of Sprite and keeps each list in a cache that lives as long
 * as the program. LoadAll looks in the cache first; on a miss it loads the text, has ParseSheet
 * check it and stores the result. Callers get a reference into the cache, so it holds until
 * ClearCache is called.
 */
#include "engine/render/Sprite.hpp"

#include <map>
#include <optional>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/json/Json.hpp"

namespace engine {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation. A
// std::map never moves its elements, which keeps references from LoadAll valid while other sheets
// are added.
std::map<std::string, std::vector<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::vector<Sprite>, std::less<>> cache;
    return cache;
}

// A number of either JSON kind (sheets write whole numbers for pixel rectangles).
// An array of exactly n numbers.
bool ReadNumbers(const Json* value, float* out, size_t n) {
    // Accepts null so that the result of Find can be passed straight in. On failure out may be
    // partly filled and must not be used.
    if (!value || !value->IsArray() || value->Size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!value->At(i).GetFloat(out[i])) return false;
    return true;
}

// The sprites of a sheet text, or none with the reason in error.
std::optional<std::vector<Sprite>> ParseSheet(const std::string& text, std::string& error) {
    // All or nothing: the first bad entry rejects the whole sheet, and error names it by its
    // zero-based index, as in sprites[2].
    JsonParseResult parsed = Json::Parse(text);
    if (!parsed.ok) {
        error = parsed.error;
        return std::nullopt;
    }
    const Json& root = parsed.value;
    const Json* texture = root.Find("texture");
    if (!texture || !texture->IsString()) {
        error = "\"texture\" must be a text";
        return std::nullopt;
    }
    const Json* list = root.Find("sprites");
    if (!list || !list->IsArray()) {
        error = "\"sprites\" must be an array";
        return std::nullopt;
    }
    std::vector<Sprite> sprites;
    for (size_t i = 0; i < list->Size(); ++i) {
        const Json& entry = list->At(i);
        const std::string where = "sprites[" + std::to_string(i) + "]";
        Sprite s;
        s.texture = *texture->StringPtr();
        const Json* name = entry.Find("name");
        if (!name || !name->IsString()) {
            error = where + ": \"name\" must be a text";
            return std::nullopt;
        }
        s.name = *name->StringPtr();
        float r[4];
        // The size checks come after ReadNumbers because r holds values only once that has
        // succeeded.
        if (!ReadNumbers(entry.Find("rect"), r, 4) || r[2] < 0 || r[3] < 0) {
            error = where + ": \"rect\" must be [x, y, width, height] with a size of at least 0";
            return std::nullopt;
        }
        s.rect = Rect(r[0], r[1], r[2], r[3]);
        // A missing pivot keeps the default centre, but one that is present and malformed rejects
        // the sheet.
        if (const Json* pivot = entry.Find("pivot")) {
            float p[2];
            if (!ReadNumbers(pivot, p, 2)) {
                error = where + ": \"pivot\" must be [x, y]";
                return std::nullopt;
            }
            s.pivot = Vector2(p[0], p[1]);
        }
        sprites.push_back(std::move(s));
    }
    return sprites;
}

}  // namespace

const std::vector<Sprite>& SpriteSheets::LoadAll(std::string_view resourcePath) {
    auto& cache = Cache();
    // The content root is part of the key, so the same path under another root gets its own entry.
    const std::string key = Resources::ContentRoot() + "|" + std::string(resourcePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The empty entry goes in before loading, so both failure paths below leave it cached and
    // later calls neither read nor log again until ClearCache.
    std::vector<Sprite>& sprites = cache[key];
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("SpriteSheets: no sprite sheet at '" + std::string(resourcePath) + "'");
        return sprites;
    }
    std::string error;
    if (auto parsed = ParseSheet(*text, error)) {
        sprites = std::move(*parsed);
    } else {
        Log::Error("SpriteSheets: sprite sheet '" + std::string(resourcePath) + "' is malformed: " + error);
    }
    return sprites;
}

void SpriteSheets::ClearCache() {
    Cache().clear();
}

}  // namespace engine

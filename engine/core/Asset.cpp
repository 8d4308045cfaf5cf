/*
 * Keeps one process-wide table of loaders by type and a cache of assets by type and path. A load
 * tries the cache, then runs the type's loader and stores the result; the cache owns the asset and
 * callers get a raw pointer. A type's loader must therefore be registered before its first
 * uncached load. Loaders for JSON text share one helper that reads the resource and hands it to
 * the type's parser.
 */
#include "engine/core/Asset.hpp"

#include <map>
#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
namespace {

struct AssetState {
    std::unordered_map<std::type_index, Assets::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> cache;
};

AssetState& State() {
    static AssetState s;
    return s;
}

}  // namespace

void Assets::RegisterLoader(std::type_index type, Loader loader) {
    State().loaders[type] = std::move(loader);
}

Asset* Assets::LoadAsset(std::type_index type, std::string_view path, std::string& error) {
    AssetState& s = State();
    auto key = std::make_pair(type, std::string(path));
    auto it = s.cache.find(key);
    if (it != s.cache.end()) return it->second.get();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        error = std::string("no loader for assets of type ") + type.name();
        Log::Error("Assets: " + error);
        return nullptr;
    }
    std::unique_ptr<Asset> asset = loader->second(path, error);
    // A failure leaves nothing in the cache, so the next request runs the loader again. The
    // loader's own message wins over the general one.
    if (!asset) {
        if (error.empty()) error = "cannot load '" + std::string(path) + "'";
        Log::Error("Assets: " + error);
        return nullptr;
    }
    asset->mPath = std::string(path);
    // An asset still unnamed takes the last path segment: "ui/icons/star" gives "star". Without a
    // slash, rfind returns npos, npos + 1 wraps to 0, and the whole path is the name.
    if (asset->GetName().empty()) asset->SetName(std::string(path.substr(path.rfind('/') + 1)));
    Asset* raw = asset.get();
    s.cache.emplace(std::move(key), std::move(asset));
    return raw;
}

Asset* Assets::Add(std::type_index type, std::string path, std::unique_ptr<Asset> asset) {
    if (!asset) return nullptr;
    asset->mPath = path;
    Asset* raw = asset.get();
    // Assignment replaces: an asset already held under this type and path is destroyed here, and
    // raw pointers to it end with it.
    State().cache[std::make_pair(type, std::move(path))] = std::move(asset);
    return raw;
}

void Assets::Clear() {
    State().cache.clear();
}

std::unique_ptr<Asset> Assets::LoadJsonResource(std::string_view path, std::string& error, const char* kind,
                                                const char* typeName, const JsonParse& parse) {
    auto text = Resources::LoadText(path);
    if (!text) {
        error = std::string("no ") + kind + " at '" + std::string(path) + "'";
        return nullptr;
    }
    std::string problems;
    std::unique_ptr<Asset> asset = parse(*text, problems);
    if (!asset) {
        error = std::string(kind) + " '" + std::string(path) + "': " + problems;
        return nullptr;
    }
    if (!problems.empty()) Log::Error(std::string(typeName) + " '" + std::string(path) + "': " + problems);
    return asset;
}

}  // namespace engine

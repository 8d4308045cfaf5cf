/*
 * Parses a bundle's JSON into asset entries and scene names, and builds an entry into a live
 * template only when it is asked for. Built roots are remembered by name, so repeated requests
 * share one template while it lives. The asynchronous forms do their whole work inside the call
 * and hand back a request that is already done. Unloading drops the entries, and the built objects
 * too if asked.
 */
#include "engine/core/AssetBundle.hpp"

#include <optional>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::string name,
                                                         std::string& error) {
    JsonParseResult parsed = Json::Parse(bytes);
    if (!parsed.ok) {
        error = "not a bundle file: " + parsed.error;
        return nullptr;
    }
    if (!parsed.value.IsObject()) {
        error = "not a bundle file: the text is not an object";
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->mName = std::move(name);
    for (auto member : parsed.value.Members()) {
        if (member.key == "assets") {
            if (!member.value.IsObject()) {
                error = "\"assets\" is not an object";
                return nullptr;
            }
            bundle->mAssets = member.value;
        } else if (member.key == "scenes") {
            for (const Json& scene : member.value.Elements()) {
                std::string sceneName;
                if (!scene.GetString(sceneName) || sceneName.empty()) {
                    error = "a scene name is not a text";
                    return nullptr;
                }
                bundle->mScenes.push_back(sceneName);
            }
            if (!member.value.IsArray()) {
                error = "\"scenes\" is not an array";
                return nullptr;
            }
        } else {
            // Strict on purpose of the format: one unknown key refuses the whole file, and the
            // partly filled bundle is dropped with its shared pointer.
            error = "unknown key \"" + member.key + "\"";
            return nullptr;
        }
    }
    // A bundle with scenes alone still gets an empty object here, so lookups by name run on an
    // object without entries.
    if (bundle->mAssets.IsNull()) bundle->mAssets = Json::Object();
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    std::optional<std::string> bytes = ReadTextFile(path);
    if (!bytes) {
        Log::Error("AssetBundle: no file at " + path);
    } else {
        std::string error;
        request->assetBundle = LoadFromMemory(*bytes, path, error);
        if (!request->assetBundle) Log::Error("AssetBundle: " + path + ": " + error);
    }
    // Marked done on failure as well, so a waiting routine goes on; the caller tells failure by
    // the empty assetBundle.
    request->MarkDone();
    return request;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !mUnloaded && mAssets.Contains(assetName);
}

GameObject* AssetBundle::LoadAsset(std::string_view assetName) {
    // The built list is searched before the unloaded check, so an asset built earlier is still
    // returned after Unload(false). A root destroyed since then reads as null, and the search
    // falls through to build it anew.
    for (const Built& built : mBuilt)
        if (built.name == assetName) {
            if (GameObject* root = built.root.Get()) return root;
        }
    if (mUnloaded) return nullptr;
    const Json* entry = mAssets.Find(assetName);
    Runtime* rt = Runtime::Current();
    if (!entry || !rt) return nullptr;
    // The entry is wrapped under "object", the shape of a template file. In a bundle named "pack",
    // asset "Tree" is built under the name "pack:Tree".
    Json doc = Json::Object();
    doc.Set("object", *entry);
    LoadReport report;
    GameObject* root =
        SceneLoader::BuildTemplate(doc, mName + ":" + std::string(assetName), rt->TemplateStore(), report);
    for (const std::string& problem : report.reports)
        Log::Error("AssetBundle: " + problem);
    // Problems are logged even when a root was built; a failed build is not remembered, so the
    // next request tries again.
    if (root) mBuilt.push_back({std::string(assetName), Ref<GameObject>(root)});
    return root;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->asset = LoadAsset(assetName);
    request->MarkDone();
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    mUnloaded = true;
    mAssets = Json::Object();
    // Without the flag the built list is kept, which is what lets LoadAsset go on answering for
    // those names.
    if (unloadAllLoadedObjects) {
        for (Built& built : mBuilt)
            if (GameObject* root = built.root.Get()) DestroyImmediate(root);
        mBuilt.clear();
    }
}

}  // namespace engine

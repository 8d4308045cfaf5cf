#pragma once
// AssetBundle: a file of object templates (or of streamed scenes) kept outside the shipped content,
// loaded from its bytes. The file is one JSON object:
//     {"assets": {"<name>": <object entry, as in a template file's "object">, ...}}
// or, for a bundle of streamed scenes, {"scenes": ["<scene name>", ...]}.
// An asset is built into the runtime's template store the first time it is asked for and cached
// by name; a bundle unloaded keeps the objects already built from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.hpp"
#include "engine/core/Ref.hpp"
#include "engine/json/Json.hpp"

namespace engine {

class GameObject;
class AssetBundle;

// An asynchronous bundle load: done with the bundle, or with none when the file was unusable.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    std::shared_ptr<AssetBundle> assetBundle;  // the loaded bundle, or none
};

// An asynchronous asset load: done with the asset's template, or none when the bundle has none.
class AssetBundleRequest : public AsyncOperation {
public:
    Ref<GameObject> asset;  // the asset's template root, or none
};

class AssetBundle {
public:
    // Reads a bundle from its bytes; none (error set) when they are not a bundle file.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::string name,
                                                       std::string& error);
    // Reads the file; the request is done when it returns (a missing or bad file gives no bundle,
    // logged).
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

    const std::string& GetName() const { return mName; }
    bool IsStreamedSceneAssetBundle() const { return !mScenes.empty(); }
    const std::vector<std::string>& GetAllScenePaths() const { return mScenes; }
    bool Contains(std::string_view assetName) const;
    // The asset's template root (built on first use), or null when the bundle has no such asset,
    // is unloaded or no runtime is running.
    GameObject* LoadAsset(std::string_view assetName);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName);
    // Forgets the bundle's data; objects built from it stay (and with unloadAllLoadedObjects go).
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return mUnloaded; }

private:
    struct Built {
        std::string name;      // asset name
        Ref<GameObject> root;  // its template root
    };
    std::string mName;                 // bundle name (for messages)
    Json mAssets;                      // name -> object entry
    std::vector<std::string> mScenes;  // scene names of a streamed-scene bundle
    std::vector<Built> mBuilt;         // assets built so far
    bool mUnloaded = false;            // Unload was called
};

}  // namespace engine

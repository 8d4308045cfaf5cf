#pragma once
// Bundle and BundleAsset: one named asset bundle kept by the BundleManager, and one request for an
// asset out of it with its result. A bundle's name is also its file name in the cache folder and
// its short code for download.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AssetBundle;
class GameObject;
}  // namespace engine

// One asset request and its result; created by the caller or the manager, shared with the caller.
struct BundleAsset {
    std::string bundleName;                        // bundle to load from
    std::string assetName;                         // asset name (a path is cut after its last "/")
    uint32_t version = 0;                          // bundle version wanted
    engine::Ref<engine::GameObject> loadedObject;  // the loaded asset's template, or none
    bool isDone = false;                           // the request has finished
    bool isError = false;                          // the request failed
    float progress = 0;                            // progress 0..1 of an asynchronous load

    // The part of a path after its last "/".
    static std::string CutName(std::string_view assetName);
};

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    enum BundleState : int32_t {
        BS_UNINITIALIZED = 0,  // never entered
        BS_NOTLOADED = 1,      // known, not loaded
        BS_DOWNLOADING = 2,    // being fetched from the backend
        BS_DOWNLOADED = 3,     // fetched and saved to the cache
        BS_LOADING = 4,        // being read from the cache
        BS_READY = 5,          // loaded: assets can be asked for
        BS_ERROR = 6,          // the fetch or the load failed
    };

    Bundle(std::string name, uint32_t version);

    // Synchronous load: the request's object when it has one; null when the bundle is not ready;
    // otherwise loads it at once. A failed load marks the request and records it.
    engine::GameObject* LoadAsset(const std::shared_ptr<BundleAsset>& asset);
    // The asynchronous load of a request (a routine of the manager; it keeps this bundle alive).
    engine::Routine LoadAssetAsync(std::shared_ptr<BundleAsset> asset);
    // The first recorded request with that asset name, or none.
    std::shared_ptr<BundleAsset> GetBundleAsset(std::string_view assetName) const;
    // Unloads the engine bundle keeping the objects loaded from it; state BS_NOTLOADED.
    void Unload();

    uint32_t GetVersion() const { return mVersion; }
    void SetVersion(uint32_t v) { mVersion = v; }
    const std::string& GetBundleName() const { return mBundleName; }
    BundleState GetState() const { return mBundleState; }
    void SetState(BundleState s) { mBundleState = s; }
    float GetProgress() const { return mProgress; }
    void SetProgress(float p) { mProgress = p; }
    const std::shared_ptr<engine::AssetBundle>& GetLoadedBundle() const { return mLoadedBundle; }
    void SetLoadedBundle(std::shared_ptr<engine::AssetBundle> b) { mLoadedBundle = std::move(b); }
    void Abort(bool flag) { mAbort = flag; }
    bool GetAbort() const { return mAbort; }
    const std::vector<std::shared_ptr<BundleAsset>>& Assets() const { return mAssets; }

private:
    BundleState mBundleState = BS_NOTLOADED;             // where the bundle stands
    std::string mBundleName;                             // name, file name and short code
    uint32_t mVersion = 0;                               // wanted version
    float mProgress = 0;                                 // progress 0..1 of the load from disk
    std::shared_ptr<engine::AssetBundle> mLoadedBundle;  // the loaded bundle, or none
    bool mAbort = false;                                 // a finished download is not loaded
    std::vector<std::shared_ptr<BundleAsset>> mAssets;   // completed async and failed sync requests
};

/*
 * Serves assets out of one engine bundle and leaves each result in the BundleAsset shared with the
 * caller. Both load paths need state BS_READY and a loaded bundle before they ask the engine.
 * Requests kept in mAssets let GetBundleAsset find an earlier one by its name.
 */
#include "game/services/Bundle.hpp"

#include <algorithm>

#include "engine/core/AssetBundle.hpp"
#include "engine/core/GameObject.hpp"

std::string BundleAsset::CutName(std::string_view assetName) {
    const size_t slash = assetName.rfind('/');
    // "planes/jet/Body" gives "Body", a name without "/" comes back whole, and a path ending in
    // "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? assetName : assetName.substr(slash + 1));
}

Bundle::Bundle(std::string name, uint32_t version) : mBundleName(std::move(name)), mVersion(version) {}

engine::GameObject* Bundle::LoadAsset(const std::shared_ptr<BundleAsset>& asset) {
    if (!asset) return nullptr;
    // An object that still lives is handed out even after the bundle was unloaded, so this comes
    // before the state check.
    if (engine::GameObject* known = asset->loadedObject.Get()) return known;
    if (mBundleState != BS_READY || !mLoadedBundle) return nullptr;
    engine::GameObject* object = mLoadedBundle->LoadAsset(BundleAsset::CutName(asset->assetName));
    asset->loadedObject = object;
    if (object) {
        asset->isError = false;
    } else {
        asset->isError = true;
        mAssets.push_back(asset);
    }
    return object;
}

engine::Routine Bundle::LoadAssetAsync(std::shared_ptr<BundleAsset> asset) {
    std::shared_ptr<Bundle> bundle = shared_from_this();  // kept while the routine runs
    if (!asset || bundle->mBundleState != BS_READY) co_return;
    if (!bundle->mLoadedBundle || bundle->mLoadedBundle->IsStreamedSceneAssetBundle()) {
        // A bundle of scenes holds no objects: its scenes load by name.
        asset->isDone = true;
        co_return;
    }
    // A request may be used again after an earlier load, so the old flag is cleared before the
    // first wait.
    asset->isDone = false;
    std::shared_ptr<engine::AssetBundleRequest> load =
        bundle->mLoadedBundle->LoadAssetAsync(BundleAsset::CutName(asset->assetName));
    while (!load->IsDone()) {
        asset->progress = load->Progress();
        co_await engine::WaitForNextFrame{};
    }
    asset->progress = 1;
    asset->loadedObject = load->asset;
    asset->isDone = true;
    // A reused request is already listed and is not added twice.
    if (std::find(bundle->mAssets.begin(), bundle->mAssets.end(), asset) == bundle->mAssets.end())
        bundle->mAssets.push_back(asset);
}

std::shared_ptr<BundleAsset> Bundle::GetBundleAsset(std::string_view assetName) const {
    for (const auto& asset : mAssets)
        if (asset->assetName == assetName) return asset;
    return nullptr;
}

void Bundle::Unload() {
    if (mLoadedBundle) mLoadedBundle->Unload(false);
    mBundleState = BS_NOTLOADED;
}

/*
 * Brings a named bundle from the cache folder or the backend to BS_READY and then loads assets
 * from it. An asset request starts LoadAssetRoutine, which calls RequestBundleAsync; that starts
 * LoadFromDisk or Download, and a saved download goes on to LoadFromDisk. The routines hand
 * nothing back to each other directly: they meet through the Bundle's state and the BundleAsset's
 * flags, which the waiting routine polls. A started routine therefore has to set its state before
 * its first wait.
 */
#include "game/services/BundleManager.hpp"

#include <filesystem>

#include "engine/base/Log.hpp"
#include "engine/core/AssetBundle.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/services/GSDownloadable.hpp"
#include "game/services/GameServices.hpp"

using engine::Log;

bool BundleManager::gSimulateBundles = false;

void BundleManager::Start() {
    // Records that callers still hold live on, but the manager no longer finds them.
    mBundles.clear();
}

std::string BundleManager::GetRootPath() {
    std::string root = engine::Device::FilesDirectory() + "/Nimbo/";
    Log::Debug("BundleManager: cache folder " + root);
    return root;
}

bool BundleManager::BundleExistsOnDisk(const std::string& bundleName) const {
    if (!GSDownloadable::IsSafeFileName(bundleName)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(GetRootPath() + bundleName, ec);
}

bool BundleManager::BundleMatchesDiskVersion(const std::string& bundleName, uint32_t version) const {
    if (!GSDownloadable::IsSafeFileName(bundleName)) return false;
    const std::optional<std::string> text = engine::ReadTextFile(GetRootPath() + bundleName + ".version");
    // The comparison is of text, so for version 12 only "12" matches; "012", or "12" with a line
    // end, counts as another version.
    return text && *text == std::to_string(version);
}

std::shared_ptr<Bundle> BundleManager::GetBundleByName(const std::string& bundleName) const {
    for (const auto& bundle : mBundles)
        if (bundle->GetBundleName() == bundleName) return bundle;
    return nullptr;
}

Bundle::BundleState BundleManager::GetBundleState(const std::string& bundleName) const {
    std::shared_ptr<Bundle> bundle = GetBundleByName(bundleName);
    return bundle ? bundle->GetState() : Bundle::BS_NOTLOADED;
}

bool BundleManager::BundleIsReady(const std::string& bundleName) const {
    return GetBundleState(bundleName) == Bundle::BS_READY;
}

void BundleManager::Unload(const std::string& bundleName) {
    // The record stays in mBundles, so a later request finds it and loads it again.
    if (std::shared_ptr<Bundle> bundle = GetBundleByName(bundleName)) bundle->Unload();
}

std::shared_ptr<Bundle> BundleManager::RequestBundleAsync(const std::string& bundleName, uint32_t version) {
    if (!GSDownloadable::IsSafeFileName(bundleName)) {
        Log::Error("BundleManager: refused the bundle name \"" + bundleName +
                   "\" (only letters, digits, '.', '-' and '_' make a file name)");
        return nullptr;
    }
    std::shared_ptr<Bundle> bundle = GetBundleByName(bundleName);
    if (bundle) {
        // A new request withdraws an earlier abort, so a download still running will be loaded
        // once it is saved.
        bundle->Abort(false);
        const Bundle::BundleState state = bundle->GetState();
        // Work under way is joined, not started twice. The other states, BS_ERROR among them, go
        // on to a fresh start, so asking again is the way to retry.
        if (state == Bundle::BS_DOWNLOADING || state == Bundle::BS_LOADING || state == Bundle::BS_READY)
            return bundle;
        bundle->SetVersion(version);
    } else {
        bundle = std::make_shared<Bundle>(bundleName, version);
        mBundles.push_back(bundle);
    }
    // With "12" in the version file, a request for 12 reads the cache and one for 13 downloads.
    if (gSimulateBundles ||
        (BundleExistsOnDisk(bundleName) && BundleMatchesDiskVersion(bundleName, version))) {
        StartCoroutine(LoadFromDisk(bundle));
    } else {
        StartCoroutine(Download(bundle));
    }
    return bundle;
}

engine::Routine BundleManager::LoadFromDisk(std::shared_ptr<Bundle> bundle) {
    bundle->SetState(Bundle::BS_LOADING);
    std::shared_ptr<engine::AssetBundleCreateRequest> load =
        engine::AssetBundle::LoadFromFileAsync(GetRootPath() + bundle->GetBundleName());
    while (!load->IsDone()) {
        bundle->SetProgress(load->Progress());
        co_await engine::WaitForNextFrame{};
    }
    bundle->SetProgress(1);
    // The bundle is stored before the state turns BS_READY, because Bundle's loads need both.
    bundle->SetLoadedBundle(load->assetBundle);
    if (load->assetBundle) {
        bundle->SetState(Bundle::BS_READY);
    } else {
        Log::Error("Failed to load AssetBundle!");
        // A simulated bundle becomes ready with no engine bundle behind it; LoadAssetAsync then
        // marks the request done without an object, and the caller's handler gets false.
        bundle->SetState(gSimulateBundles ? Bundle::BS_READY : Bundle::BS_ERROR);
    }
}

// Asks the backend for the file, then polls the downloadable's status until it is ready, failed or
// out of time; the answer callback itself moves nothing on.
engine::Routine BundleManager::Download(std::shared_ptr<Bundle> bundle) {
    bundle->SetState(Bundle::BS_DOWNLOADING);
    auto downloadable = std::make_shared<GSDownloadable>(bundle->GetBundleName());
    GameServices* services = GameServices::Instance();
    if (!services) {
        Log::Error("BundleManager: no backend client to fetch \"" + bundle->GetBundleName() + "\"");
        bundle->SetState(Bundle::BS_ERROR);
        co_return;
    }
    // The answer can come after this component is gone, so the callback holds a Ref and asks it
    // again.
    engine::Ref<BundleManager> self(this);
    services->GetDownloadable(downloadable, [self](bool success) {
        if (BundleManager* manager = self.Get()) manager->DownloadComplete(success);
    });
    float waited = 0;    // real seconds spent without an address
    float fetching = 0;  // real seconds spent fetching
    while (true) {
        const GSDownloadable::STATUS status = downloadable->GetStatus();
        if (status == GSDownloadable::GS_READY) {
            const std::string root = GetRootPath();
            Log::Info("Saving bundle to disk: " + root + bundle->GetBundleName());
            if (!downloadable->SaveToFile(root, bundle->GetBundleName(), bundle->GetVersion())) {
                Log::Error("Error downloading asset bundle");
                bundle->SetState(Bundle::BS_ERROR);
                co_return;
            }
            bundle->SetState(Bundle::BS_DOWNLOADED);
            // An aborted bundle stops at BS_DOWNLOADED with its file in the cache, where a later
            // request for the same version finds it.
            if (!bundle->GetAbort()) StartCoroutine(LoadFromDisk(bundle));
            co_return;
        }
        if (status == GSDownloadable::GS_ERROR) {
            Log::Error("Error downloading asset bundle");
            bundle->SetState(Bundle::BS_ERROR);
            co_return;
        }
        // Both time limits end through the GS_ERROR branch above: TimeOut has to leave that
        // status, since continue reads it again without a wait.
        if (status != GSDownloadable::GS_DOWNLOADING && waited >= mAddressTimeout) {
            downloadable->TimeOut("no address after " + std::to_string(static_cast<int>(mAddressTimeout)) +
                                  " s");
            continue;
        }
        if (status == GSDownloadable::GS_DOWNLOADING && fetching >= mFetchTimeout) {
            // The fetch stalled (or its routine was ended): give up rather than wait for ever.
            downloadable->TimeOut("no file after " + std::to_string(static_cast<int>(mFetchTimeout)) + " s");
            continue;
        }
        // The quarter second counts towards the limit of the status read before the wait. With 30
        // s for the address, that is 120 passes.
        co_await engine::WaitForSecondsRealtime{0.25f};
        (status == GSDownloadable::GS_DOWNLOADING ? fetching : waited) += 0.25f;
    }
}

std::shared_ptr<BundleAsset> BundleManager::LoadAssetFromBundle(const std::string& bundleName,
                                                                const std::string& assetName,
                                                                uint32_t bundleVersion,
                                                                CompleteHandler onComplete) {
    const std::string name = BundleAsset::CutName(assetName);
    if (std::shared_ptr<Bundle> bundle = GetBundleByName(bundleName)) {
        if (std::shared_ptr<BundleAsset> known = bundle->GetBundleAsset(name)) {
            if (known->version == bundleVersion) {
                StartCoroutine(LoadAssetRoutine(known, std::move(onComplete)));
                return known;
            }
            // RequestBundleAsync returns a ready bundle as it stands, so it is unloaded first to
            // make the other version load.
            bundle->Unload();
        }
    }
    auto request = std::make_shared<BundleAsset>();
    request->bundleName = bundleName;
    request->assetName = name;
    request->version = bundleVersion;
    StartCoroutine(LoadAssetRoutine(request, std::move(onComplete)));
    return request;
}

engine::Routine BundleManager::LoadAssetRoutine(std::shared_ptr<BundleAsset> request,
                                                CompleteHandler onComplete) {
    Log::Info("Trying to download/load : [" + request->bundleName + "]");
    // This wait lets LoadAssetFromBundle return the request before the handler can run.
    co_await engine::WaitForNextFrame{};
    if (request->loadedObject.Get()) {
        if (onComplete) onComplete(true, request);
        co_return;
    }
    std::shared_ptr<Bundle> bundle = RequestBundleAsync(request->bundleName, request->version);
    while (bundle &&
           (bundle->GetState() == Bundle::BS_DOWNLOADING || bundle->GetState() == Bundle::BS_LOADING))
        co_await engine::WaitForSecondsRealtime{0.1f};
    if (!bundle || bundle->GetState() != Bundle::BS_READY) {
        Log::Error("Could not load bundle: " + request->bundleName + "\n");
        request->isDone = true;
        request->isError = true;
        if (onComplete) onComplete(false, request);
        co_return;
    }
    StartCoroutine(bundle->LoadAssetAsync(request));
    // isDone says only that the load ended; whether an object came is read from loadedObject.
    while (!request->isDone)
        co_await engine::WaitForSecondsRealtime{0.1f};
    if (!request->loadedObject.Get()) {
        Log::Warning("No asset prefab found: " + request->assetName + "\n");
        if (onComplete) onComplete(false, request);
        co_return;
    }
    if (onComplete) onComplete(true, request);
}

ENGINE_REGISTER_COMPONENT(BundleManager) {
    type.ENGINE_FIELD(mAddressTimeout).ENGINE_FIELD(mFetchTimeout);
}

#pragma once
// BundleManager: keeps one Bundle record per bundle name, loads a bundle from the cache folder when
// the cached copy has the wanted version, otherwise has it fetched through the backend
// (GSDownloadable, short code = bundle name) and saved to the cache with its version file, and
// serves asset requests from loaded bundles. A component of the main scene; every routine runs on
// the main thread as a routine of this component.
//
// Cache folder: the files directory followed by "/Nimbo/"; per bundle a file named as the bundle
// (the bytes as fetched) and beside it "<name>.version" with the version as decimal text, no sign,
// padding or line end. A cached copy counts when both exist and the text equals the wanted version.
// Bundle names come from downloaded catalogues, so a name becomes a file name only when it is safe
// (GSDownloadable::IsSafeFileName); any other name is refused and logged, and its requests fail.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/services/Bundle.hpp"

class BundleManager : public engine::Component {
public:
    using CompleteHandler = std::function<void(bool success, const std::shared_ptr<BundleAsset>& asset)>;

    // Development switch: every bundle counts as present on disk and a failed disk load still ends
    // in BS_READY.
    static bool gSimulateBundles;

    // Real seconds a download may wait for its address before it fails, and for its file once the
    // fetch has started.
    float mAddressTimeout = 30.0f;
    float mFetchTimeout = 300.0f;
    CompleteHandler OnComplete;  // nothing uses it

    // Finds or creates the record and starts loading it; returns the record at once (none for a
    // refused name).
    std::shared_ptr<Bundle> RequestBundleAsync(const std::string& bundleName, uint32_t version);
    // Starts an asset request and returns it at once; onComplete (may be empty) is called once.
    std::shared_ptr<BundleAsset> LoadAssetFromBundle(const std::string& bundleName,
                                                     const std::string& assetName, uint32_t bundleVersion,
                                                     CompleteHandler onComplete);
    std::shared_ptr<Bundle> GetBundleByName(const std::string& bundleName) const;
    Bundle::BundleState GetBundleState(const std::string& bundleName) const;
    bool BundleIsReady(const std::string& bundleName) const;
    void Unload(const std::string& bundleName);
    bool BundleExistsOnDisk(const std::string& bundleName) const;
    bool BundleMatchesDiskVersion(const std::string& bundleName, uint32_t version) const;
    // The cache folder, written to the log (debug level) on every call.
    static std::string GetRootPath();
    void DownloadComplete(bool) {}

    const std::vector<std::shared_ptr<Bundle>>& Bundles() const { return mBundles; }

protected:
    void Start() override;

private:
    engine::Routine LoadFromDisk(std::shared_ptr<Bundle> bundle);
    engine::Routine Download(std::shared_ptr<Bundle> bundle);
    engine::Routine LoadAssetRoutine(std::shared_ptr<BundleAsset> request, CompleteHandler onComplete);

    std::vector<std::shared_ptr<Bundle>> mBundles;  // every record, searched by exact name
};

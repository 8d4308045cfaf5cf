#pragma once
// GSDownloadable: one file fetched from the backend by short code (an asset bundle, by its name).
// The backend client asks for the file's address (GameServices::GetDownloadable); the answer goes to
// OnDownloadableUrlResponse and the fetch runs as the routine Download. Whoever waits on it looks at
// the status: GS_READY with the bytes there, or GS_ERROR with the reason in mError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.hpp"

namespace engine {
class Texture2D;
struct BackendResponse;
class AssetBundle;
class WebRequest;
}  // namespace engine

class GSDownloadable : public std::enable_shared_from_this<GSDownloadable> {
public:
    enum STATUS : int32_t {
        GS_UNINITIALIZED = -1,  // only during construction
        GS_NOTREADY = 0,        // constructed; no address asked for yet
        GS_RESOLVING_URL = 1,   // the address was asked for
        GS_RESOLVED_URL = 2,    // the address is known
        GS_DOWNLOADING = 3,     // the fetch runs
        GS_READY = 4,           // the file's bytes are there
        GS_ERROR = 5,           // failed; mError says why
    };
    using OnComplete = std::function<void(bool success)>;

    explicit GSDownloadable(std::string shortCode);
    ~GSDownloadable();

    void SetCallback(OnComplete callback) { mCallback = std::move(callback); }
    // Invokes the callback when one is set.
    void CallCallback(bool success);
    STATUS GetStatus() const { return mStatus; }
    void SetStatus(STATUS status) { mStatus = status; }
    const std::string& GetShortCode() const { return mShortCode; }
    const std::string& GetUrl() const { return mUrlPath; }
    void SetUrl(std::string url) { mUrlPath = std::move(url); }
    const std::string& GetError() const { return mError; }

    // The address answer: errors (or an answer without an address) give GS_ERROR and the callback
    // with false; otherwise the address is kept and the status is GS_RESOLVED_URL.
    void OnDownloadableUrlResponse(const engine::BackendResponse& answer);
    // Gives up waiting for the address or the file: GS_ERROR, the callback with false.
    void TimeOut(const std::string& reason);
    // Fetches mUrlPath (GS_DOWNLOADING), then GS_READY and the callback with true, or GS_ERROR and
    // false. The routine keeps this object alive while it runs.
    engine::Routine Download();

    // Writes the fetched bytes to rootPath + fileName (replacing any file) and the version as
    // decimal text to rootPath + fileName + ".version" (version 0 too). Creates the folder when
    // missing. A file name that is not safe (see IsSafeFileName) is refused. False (logged) on failure.
    bool SaveToFile(const std::string& rootPath, const std::string& fileName, uint32_t version);
    // The fetched file read as an asset bundle, or as a picture (none, logged, when it is not
    // one), or its bytes.
    std::shared_ptr<engine::AssetBundle> GetAssetBundle() const;
    std::shared_ptr<engine::Texture2D> GetTexture() const;
    const std::string& GetBytes() const;

    // A name usable as a file name in the cache folder: letters, digits, '.', '-', '_' only, at
    // most 128 characters, and not "." or "..".
    static bool IsSafeFileName(const std::string& name);

private:
    STATUS mStatus = GS_UNINITIALIZED;         // where the fetch stands
    std::string mError;                        // the error answer's text or the failure
    OnComplete mCallback;                      // told once the fetch ends
    std::string mShortCode;                    // the file's short code
    std::string mUrlPath;                      // resolved address
    std::unique_ptr<engine::WebRequest> mWww;  // the request that fetched the file
};

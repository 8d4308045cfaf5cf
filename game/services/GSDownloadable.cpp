/*
 * Carries one file from its short code to bytes in memory, and from there to disk, an asset bundle
 * or a picture. OnDownloadableUrlResponse stores the address, Download fetches it, and mStatus is
 * the shared state that tells each step whether it may go on. A failure or a time-out moves the
 * status to GS_ERROR and calls the callback with false; a finished fetch calls it with true.
 * GetBytes, which the save and decoding methods read, gives content only at GS_READY.
 */
#include "game/services/GSDownloadable.hpp"

#include <filesystem>

#include "engine/backend/BackendSdk.hpp"
#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/AssetBundle.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/render/Picture.hpp"

using engine::Log;

GSDownloadable::GSDownloadable(std::string shortCode) : mShortCode(std::move(shortCode)) {
    mStatus = GS_NOTREADY;
}

GSDownloadable::~GSDownloadable() = default;

void GSDownloadable::CallCallback(bool success) {
    if (mCallback) mCallback(success);
}

void GSDownloadable::OnDownloadableUrlResponse(const engine::BackendResponse& answer) {
    std::string url;
    if (!answer.hasErrors) {
        const engine::Json* value = answer.scriptData.Find("url");
        engine::JsonParseResult whole;
        // The script data is searched first, then the whole answer text. The parse result is
        // declared outside this branch because value points into it.
        if (!value) {
            whole = engine::Json::Parse(answer.text);
            value = whole.ok ? whole.value.Find("url") : nullptr;
        }
        if (value) value->GetString(url);
    }
    if (answer.hasErrors || url.empty()) {
        mStatus = GS_ERROR;
        mError = answer.hasErrors ? answer.text : "the answer gave no address";
        Log::Warning("GSDownloadable: no address for \"" + mShortCode + "\"");
        Log::Debug("GSDownloadable: address answer " + answer.text);
        CallCallback(false);
        return;
    }
    mUrlPath = url;
    mStatus = GS_RESOLVED_URL;
}

void GSDownloadable::TimeOut(const std::string& reason) {
    // A finished or failed fetch is left as it is, so its callback is not called a second time.
    if (mStatus == GS_READY || mStatus == GS_ERROR) return;
    mStatus = GS_ERROR;
    mError = reason;
    Log::Error("GSDownloadable: \"" + mShortCode + "\": " + reason);
    CallCallback(false);
}

engine::Routine GSDownloadable::Download() {
    // The object must be owned by a shared_ptr, or shared_from_this throws. Holding it keeps mWww,
    // and so the raw www pointer, alive across the wait.
    std::shared_ptr<GSDownloadable> keep = shared_from_this();
    mWww = std::make_unique<engine::WebRequest>(mUrlPath);
    mStatus = GS_DOWNLOADING;
    mWww->SendWebRequest();
    engine::WebRequest* www = mWww.get();
    co_await engine::WaitUntil([www] { return www->IsDone(); });
    if (mStatus != GS_DOWNLOADING) co_return;  // timed out meanwhile
    if (www->HasError()) {
        mStatus = GS_ERROR;
        mError = www->GetError();
        Log::Error("GSDownloadable: fetching \"" + mShortCode + "\" failed: " + mError);
        CallCallback(false);
        co_return;
    }
    mStatus = GS_READY;
    CallCallback(true);
}

bool GSDownloadable::IsSafeFileName(const std::string& name) {
    // The dot names would pass the character test below, so they are refused here; "a/b" fails
    // there at the '/'.
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool GSDownloadable::SaveToFile(const std::string& rootPath, const std::string& fileName, uint32_t version) {
    if (!IsSafeFileName(fileName)) {
        Log::Error("GSDownloadable: refused to save a file named \"" + fileName +
                   "\" (not a safe file name)");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(rootPath, ec);
    Log::Info("Saving file to disk: " + rootPath + fileName);
    // The names are joined as they stand, so rootPath must end in a separator: "cache" and "a"
    // would write "cachea". The version follows only after the bytes were written, so a failed
    // write never puts a new version beside old bytes.
    if (!engine::AtomicFile::Write(rootPath + fileName, GetBytes()).ok) return false;
    return engine::AtomicFile::Write(rootPath + fileName + ".version", std::to_string(version)).ok;
}

std::shared_ptr<engine::AssetBundle> GSDownloadable::GetAssetBundle() const {
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(GetBytes(), mShortCode, error);
    if (!bundle) Log::Error("GSDownloadable: \"" + mShortCode + "\" is not an asset bundle: " + error);
    return bundle;
}

std::shared_ptr<engine::Texture2D> GSDownloadable::GetTexture() const {
    std::string error;
    std::shared_ptr<engine::Texture2D> texture = engine::DecodePicture(GetBytes(), &error);
    if (!texture) Log::Error("GSDownloadable: \"" + mShortCode + "\" is not a picture: " + error);
    return texture;
}

const std::string& GSDownloadable::GetBytes() const {
    // Gives the returned reference something to point at while no file is ready.
    static const std::string none;
    return mWww && mStatus == GS_READY ? mWww->GetBytes() : none;
}

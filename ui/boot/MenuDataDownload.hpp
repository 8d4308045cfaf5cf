#pragma once
// MenuDataDownload: the first screen, pushed by the menu manager. It holds a download status path
// (a progress line, a stall time-out, an error panel with a retry) that nothing starts in this
// build: when it has opened it hands over to "MenuAppLoading" on its next frame and destroys its
// own root (it is used once).
#include <string>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

class MenuDataDownload : public MenuBaseGame {
public:
    static constexpr float TIMEOUT_TIME = 4.0f;  // seconds a stalled download may wait
    static constexpr int SORT_ORDER = 10001;     // above every other screen while it shows

    // ---- editor links and values ----
    engine::Ref<engine::GameObject> mGoDownloadError;  // the error panel
    engine::Ref<engine::TextLabel> mErrMessage;        // its text
    std::string mIdentityPoolId;                       // download settings; nothing reads them
    std::string mS3BucketName;
    std::string mAssetBundleFileName;

    // ---- run-time state ----
    engine::Ref<engine::TextLabel> mLoadingMessage;  // the status line ("LoadingMessage"), found at start
    bool mIsMounting = false;
    bool mCanExit = false;  // hand over to the loading screen on the next frame
    bool mCanMount = false;
    bool mDownloading = false;  // a download runs (progress and stall time-out)
    int mStatusPct = 0;         // download progress, percent
    int mLastStatusPct = 0;
    float mTimeout = TIMEOUT_TIME;  // seconds left before a stalled download fails
    bool mRetrySilent = false;      // retry at the next frame

    void Start() override;
    void Update() override;
    void OpenInitiate() override;
    void OpenComplete() override;

    // Logs the line and shows it on the status line.
    void Message(const std::string& s);
    // Shows the error panel with the text.
    void ShowError(const std::string& s);
    // The error panel's retry button.
    void OnRetry();
    // Only reports the attempt to analytics.
    void DownloadGameData();
};

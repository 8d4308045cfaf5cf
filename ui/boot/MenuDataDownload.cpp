/*
 * Hands the boot over to MenuAppLoading and shows download progress and errors. The work is driven
 * by flags that Update polls each frame: OpenComplete raises mCanExit, and the next Update swaps
 * the menus and destroys this screen. A retry, from the button or from mRetrySilent, goes through
 * OnRetry to the store service.
 */
#include "ui/boot/MenuDataDownload.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "game/GameLogic.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/LayoutCheck.hpp"

using engine::Log;

ENGINE_REGISTER_COMPONENT(MenuDataDownload) {
    type.Base<MenuBaseGame>()
        .ENGINE_FIELD(mGoDownloadError)
        .ENGINE_FIELD(mErrMessage)
        .ENGINE_FIELD(mIdentityPoolId)
        .ENGINE_FIELD(mS3BucketName)
        .ENGINE_FIELD(mAssetBundleFileName)
        .ENGINE_FIELD(mLoadingMessage)
        .Method("OnRetry", &MenuDataDownload::OnRetry);
}

static const bool kDownloadLinks =
    LayoutCheck::RequireLinks("MenuDataDownload", {"mGoDownloadError", "mErrMessage"});

void MenuDataDownload::Start() {
    MenuBaseGame::Start();
    // A label that is already linked is kept. If none is found either, Message still logs.
    if (!mLoadingMessage)
        if (engine::GameObject* line = engine::GameObject::Find("LoadingMessage"))
            mLoadingMessage = line->GetComponent<engine::TextLabel>();
}

void MenuDataDownload::OpenInitiate() {
    if (engine::GameObject* panel = mGoDownloadError.Get()) panel->SetActive(false);
}

void MenuDataDownload::OpenComplete() {
    MenuBaseGame::OpenComplete();
    Log::Info("MenuDataDownload: open; hands over to MenuAppLoading");
    if (engine::Canvas* canvas = mCanvas.Get()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = SORT_ORDER;
    }
    mCanExit = true;
}

void MenuDataDownload::Update() {
    MenuBaseGame::Update();
    // Lowered before the call, so one request gives one retry.
    if (mRetrySilent) {
        mRetrySilent = false;
        OnRetry();
    }
    if (mDownloading) {
        Message("Downloading " + std::to_string(mStatusPct) + "%");
        // The countdown measures time without progress, not the whole download: a step from 40 to
        // 41 percent refills it to TIMEOUT_TIME, while a percentage that stays put lets it run out
        // and brings up the error panel.
        mTimeout -= engine::Time::DeltaTime();
        if (mTimeout <= 0) {
            ShowError("Cannot get download.  Try again.");
            mDownloading = false;
        }
        if (mStatusPct != mLastStatusPct) {
            mLastStatusPct = mStatusPct;
            mTimeout = TIMEOUT_TIME;
        }
    }
    // Lowered first so the handover happens once. The pop comes before the push, so it takes off
    // the current top menu and not the new MenuAppLoading.
    if (mCanExit) {
        mCanExit = false;
        if (MenuManager* menus = MenuManager::Instance()) {
            menus->Pop();
            menus->Push("MenuAppLoading");
        }
        // Used once: the screen's root goes.
        Zenn::MenuRoot* root = GetComponentInParent<Zenn::MenuRoot>();
        // Without a MenuRoot above it, the screen destroys just its own object.
        engine::Destroy(root ? static_cast<engine::Object*>(root->GetGameObject())
                             : static_cast<engine::Object*>(GetGameObject()));
        // Leaves at once, so no later step works on a screen already given up for destruction.
        return;
    }
    // This comes after the mCanExit test, so the exit it asks for happens in the next Update.
    if (mCanMount) {
        mCanMount = false;
        mIsMounting = true;
        mCanExit = true;
    }
}

void MenuDataDownload::Message(const std::string& s) {
    Log::Info("  MENUDATADOWNLOAD: " + s);
    if (engine::TextLabel* line = mLoadingMessage.Get()) line->SetText(s);
}

void MenuDataDownload::ShowError(const std::string& s) {
    if (engine::GameObject* panel = mGoDownloadError.Get()) panel->SetActive(true);
    if (engine::TextLabel* text = mErrMessage.Get()) text->SetText(s);
}

// Hides the previous error first, so the panel is down while the new attempt starts.
void MenuDataDownload::OnRetry() {
    if (engine::GameObject* panel = mGoDownloadError.Get()) panel->SetActive(false);
    DownloadGameData();
}

// Does nothing when the services are absent.
void MenuDataDownload::DownloadGameData() {
    if (GameServices* services = GameServices::Instance()) services->StoreGrabbingOBB();
}

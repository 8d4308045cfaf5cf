/*
 * Parses the backend text into a temporary Profile for display, and changes the local profile only
 * when a button is pressed. Both buttons end in Finish; the cloud one merges the stored text
 * first. The text has to be handed over before Start runs, because the summaries are built there
 * and nowhere else.
 */
#include "ui/sync/MenuSyncProfConfirm.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/DatabaseSync.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/LayoutCheck.hpp"

using engine::Log;

ENGINE_REGISTER_COMPONENT(MenuSyncProfConfirm) {
    type.Base<MenuBaseGame>()
        .ENGINE_FIELD(mTxtCloud)
        .ENGINE_FIELD(mTxtLocal)
        .ENGINE_FIELD(mProfCloudJson)
        .Method("OnUseCloud", &MenuSyncProfConfirm::OnUseCloud)
        .Method("OnUseLocal", &MenuSyncProfConfirm::OnUseLocal);
}

static const bool kConfirmLinks =
    LayoutCheck::RequireLinks("MenuSyncProfConfirm", {"mTxtCloud", "mTxtLocal"});

std::string MenuSyncProfConfirm::Summary(const std::string& title, const Profile& profile) {
    return title + profile.mLastSyncDate + "\n" + std::to_string(profile.GetSilver()) + " Silver\n" +
           std::to_string(profile.GetGold()) + " Gold\n" + std::to_string(profile.mOwnedUUID.size()) +
           " Items Owned";
}

void MenuSyncProfConfirm::Start() {
    MenuBaseGame::Start();
    Profile cloud;
    // An empty text is not an error: the cloud summary then shows a default Profile.
    if (!mProfCloudJson.empty() && !cloud.FromJsonString(mProfCloudJson))
        Log::Error("MenuSyncProfConfirm: the backend copy of the profile is damaged; shown as a new profile");
    if (engine::TextLabel* label = mTxtCloud.Get()) label->SetText(Summary("Cloud Save:\n", cloud));
    if (engine::TextLabel* label = mTxtLocal.Get(); label && game)
        label->SetText(Summary("Local Save:\n", game->GetProfile()));
}

void MenuSyncProfConfirm::SetCloudJson(const std::string& json) {
    mProfCloudJson = json;
}

void MenuSyncProfConfirm::OnUseCloud() {
    // A refused merge is only logged; Finish still runs, so the sync date is stamped and the
    // profile saved either way.
    if (game && !game->GetProfile().MergeFromJsonStr(mProfCloudJson))
        Log::Error("MenuSyncProfConfirm: the backend copy was refused; the local profile stays");
    Finish();
}

void MenuSyncProfConfirm::OnUseLocal() {
    Finish();
}

void MenuSyncProfConfirm::Finish() {
    if (game) {
        Profile& profile = game->GetProfile();
        // Stamped before SaveProfile, so that the saved profile carries the new date.
        profile.mLastSyncDate = DatabaseSync::DateText(GameServices::GetDeviceTime());
        game->SaveProfile(true);
        MsgProfileChanged::Send();
        game->CheckDailyReward();
    }
    // Outside the game check, so the screen closes even without a game.
    if (MenuManager* menus = MenuManager::Instance()) menus->Pop();
}

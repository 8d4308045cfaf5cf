/*
 * Opens the front-end hub in two steps and then reacts to its buttons. OpenInitiate sets the
 * camera and hides the quit box; OpenComplete then makes the sync decision, counts the visit and
 * draws the social buttons from the profile. Routing buttons go through Replace, which checks that
 * the target exists before the main menu is given up. Social buttons go through Follow, which
 * looks its item up in the catalogue taken by Awake, so Awake has to run before one of them can
 * pay a reward.
 */
#include "ui/boot/MenuMain.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/widgets/CanvasGroupFader.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/DatabaseSync.hpp"
#include "ui/boot/BootStatus.hpp"
#include "ui/frame/LayoutCheck.hpp"

using engine::Log;

// Each method is registered under a string next to its member pointer. Renaming a method in C++
// leaves the registered name as it was until the string is changed too.
ENGINE_REGISTER_COMPONENT(MenuMain) {
    type.Base<MenuBaseGame>()
        .ENGINE_FIELD(mBtnInterstitial)
        .ENGINE_FIELD(mBtnRewards)
        .ENGINE_FIELD(mBtnExit)
        .ENGINE_FIELD(mTxtDailyReward)
        .ENGINE_FIELD(mTxtFriendCode)
        .ENGINE_FIELD(mTxtFriendCode2)
        .ENGINE_FIELD(mExitConfirmationBox)
        .ENGINE_FIELD(mDialogTutorialPlay)
        .ENGINE_FIELD(mDialogTutorialScramble)
        .ENGINE_FIELD(mBtnFacebook)
        .ENGINE_FIELD(mBtnInstagram)
        .ENGINE_FIELD(mBtnDiscord)
        .ENGINE_FIELD(mBtnFacebookOwned)
        .ENGINE_FIELD(mBtnInstagramOwned)
        .ENGINE_FIELD(mBtnDiscordOwned)
        .ENGINE_FIELD(mUrlFacebook)
        .ENGINE_FIELD(mUrlInstagram)
        .ENGINE_FIELD(mUrlDiscord)
        .Method("OnMissions", &MenuMain::OnMissions)
        .Method("OnScramble", &MenuMain::OnScramble)
        .Method("OnSpecialOps", &MenuMain::OnSpecialOps)
        .Method("OnMedals", &MenuMain::OnMedals)
        .Method("OnFreeFlight", &MenuMain::OnFreeFlight)
        .Method("OnExitButton", &MenuMain::OnExitButton)
        .Method("OnCancelExit", &MenuMain::OnCancelExit)
        .Method("ShowExitConfirmation", &MenuMain::ShowExitConfirmation)
        .Method("OnExit", &MenuMain::OnExit)
        .Method("OnPurchaseFacebook", &MenuMain::OnPurchaseFacebook)
        .Method("OnPurchaseInstagram", &MenuMain::OnPurchaseInstagram)
        .Method("OnPurchaseDiscord", &MenuMain::OnPurchaseDiscord);
}

// The constant exists for the call in its initialiser, which registers the links during static
// initialisation. The names are plain strings, so a renamed member has to be renamed here as well;
// the compiler does not notice a mismatch.
static const bool kMainLinks = LayoutCheck::RequireLinks(
    "MenuMain",
    {"mExitConfirmationBox", "mDialogTutorialPlay", "mDialogTutorialScramble", "mBtnFacebook",
     "mBtnInstagram", "mBtnDiscord", "mBtnFacebookOwned", "mBtnInstagramOwned", "mBtnDiscordOwned"});

void MenuMain::Awake() {
    MenuBaseGame::Awake();
    mPurchaseableInfoList = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
}

void MenuMain::OpenInitiate() {
    BootStatus("Activating Hangar Camera.");
    if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
        cameras->Activate("CamHangar1", Zenn::CameraManager::Transition::IMMEDIATE);
    BootStatus("Updating Orbit Camera.");
    UpdateOrbitCamRadius();
    if (engine::GameObject* box = mExitConfirmationBox.Get()) box->SetActive(false);
    BootStatus("MenuMain: Open Initiate Completed.");
}

void MenuMain::OpenComplete() {
    MenuBaseGame::OpenComplete();
    BootStatus("MenuMain: Enabling Background scene.");
    if (game) game->EnableBackgroundScene(true);
    BootStatus("MenuMain: Checking Sync Databases.");
    // The sync screen may be pushed here, yet the rest of this method still runs, so the hints,
    // the visit count and the social looks are brought up to date on the main menu beneath it.
    HandleNeedSyncDatabases();

    // Both hints are hidden before the visit is tested. Otherwise the play hint faded in at count
    // 0 could still stand when the menu opens again at count 1.
    if (CanvasGroupFader* hint = mDialogTutorialPlay.Get()) hint->Hide();
    if (CanvasGroupFader* hint = mDialogTutorialScramble.Get()) hint->Hide();
    if (game) {
        // A reference, so the increment below writes straight into the profile. The count is
        // compared before it is raised: the first opening reads 0 and the seventh reads 6.
        int32_t& visits = game->GetProfile().mAppNavigation.mMenuMainVisits;
        if (visits == TUTORIAL_PLAY_VISIT) {
            if (CanvasGroupFader* hint = mDialogTutorialPlay.Get()) hint->FadeIn();
        } else if (visits == TUTORIAL_SCRAMBLE_VISIT) {
            if (CanvasGroupFader* hint = mDialogTutorialScramble.Get()) hint->FadeIn();
        }
        // The count stops at INT32_MAX, because raising a signed integer past its maximum is
        // undefined behaviour.
        if (visits < INT32_MAX) ++visits;  // saved with the next profile save
    }
    BootStatus("MenuMain: Open Completed.");

    ShowSocialLook(PURCH_FACEBOOK, mBtnFacebook.Get(), mBtnFacebookOwned.Get());
    ShowSocialLook(PURCH_INSTAGRAM, mBtnInstagram.Get(), mBtnInstagramOwned.Get());
    ShowSocialLook(PURCH_DISCORD, mBtnDiscord.Get(), mBtnDiscordOwned.Get());
}

bool MenuMain::SyncIsDue(const std::string& lastSyncDate, GameServices::DeviceTime now,
                         bool needsProfileSync) {
    return DatabaseSync::SyncIsDue(lastSyncDate, now, needsProfileSync);
}

// Ends in one of three ways: nothing happens without the game or the menu manager, the sync screen
// is pushed, or saves to the backend are allowed. When the sync screen is pushed, this method
// leaves the save permission as it is.
void MenuMain::HandleNeedSyncDatabases() {
    MenuManager* menus = MenuManager::Instance();
    if (!game || !menus) return;
    const Profile& profile = game->GetProfile();
    // An empty date is dealt with before the next sync date is worked out from it. This path also
    // returns ahead of the daily reward check below.
    if (profile.mLastSyncDate.empty()) {
        Log::Info("last sync empty");
        menus->Push("MenuSyncDatabases");
        return;
    }
    const GameServices::DeviceTime now = GameServices::GetDeviceTime();
    Log::Info("Checking Time (now): " + DatabaseSync::DateText(now));
    Log::Info("Checking Time (nextSyncDate): " + DatabaseSync::NextSyncDateText(profile.mLastSyncDate));
    // Checked before the sync test, so it happens whether or not a sync turns out to be due.
    game->CheckDailyReward();
    if (!SyncIsDue(profile.mLastSyncDate, now, game->NeedsProfileSync())) {
        game->SetAllowSavesToBackend(true);
        return;
    }
    Log::Info("now > nextSyncDate");
    menus->Push("MenuSyncDatabases");
}

void MenuMain::Replace(const std::string& name) {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    // A screen that is not there is logged and the main menu stays (popping first would leave the
    // player on an empty stack).
    if (!menus->FindMenu(name)) {
        Log::Warning("MenuMain: no screen \"" + name + "\"; the main menu stays");
        return;
    }
    ReplaceScreen(name);
}

void MenuMain::OnMissions() {
    // The conditional applies to the whole `&&` expression, so without a game the button goes to
    // the mission list.
    Replace(game && game->mNeedAward > 0 ? "MenuDailyReward" : "MenuMissions");
}

void MenuMain::OnScramble() {
    Replace("MenuScramble");
}

void MenuMain::OnSpecialOps() {
    Replace("MenuSpecialOps");
}

void MenuMain::OnMedals() {
    Replace("MenuMedals");
}

void MenuMain::OnFreeFlight() {
    const MissionInfoList* missions = MissionInfoList::CreateFromResource("Databases/Missions");
    const MissionInfo* freeFlight = missions ? missions->GetFreeFlightMission() : nullptr;
    if (!freeFlight || !game) return;
    // The objectives screen reads its mission from this field, so it is set before the screen is
    // replaced. When the catalogue, its free-flight entry or the game is missing, the button does
    // nothing.
    game->mCurMissionInfo = freeFlight;
    Replace("MenuScrambleObjectives");
}

void MenuMain::OnExitButton() {
    ShowExitConfirmation(true);
}

void MenuMain::OnCancelExit() {
    ShowExitConfirmation(false);
}

void MenuMain::ShowExitConfirmation(bool flag) {
    if (engine::GameObject* box = mExitConfirmationBox.Get()) box->SetActive(flag);
}

void MenuMain::OnExit() {
    Log::Info("MenuMain: quitting");
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->RequestQuit();
}

void MenuMain::OnPurchaseFacebook() {
    Follow(PURCH_FACEBOOK, mBtnFacebook.Get(), mBtnFacebookOwned.Get(), mUrlFacebook);
}

void MenuMain::OnPurchaseInstagram() {
    Follow(PURCH_INSTAGRAM, mBtnInstagram.Get(), mBtnInstagramOwned.Get(), mUrlInstagram);
}

void MenuMain::OnPurchaseDiscord() {
    Follow(PURCH_DISCORD, mBtnDiscord.Get(), mBtnDiscordOwned.Get(), mUrlDiscord);
}

// A missing catalogue item costs only the reward: the button still takes its followed look and the
// page still opens. That look lasts until the next OpenComplete, which goes by the profile again.
void MenuMain::Follow(uint32_t uuid, engine::GameObject* button, engine::GameObject* owned,
                      const std::string& url) {
    const PurchasablesInfo* item =
        mPurchaseableInfoList ? mPurchaseableInfoList->FindItemByUuid(uuid) : nullptr;
    if (item && game) {
        // The unlock pays the item's awards only while it is not owned, so a reward is paid once.
        game->UnlockItem(*item);
    } else {
        Log::Warning("MenuMain: the social reward " + std::to_string(uuid) + " is not in the catalogue");
    }
    if (button) button->SetActive(false);
    if (owned) owned->SetActive(true);
    if (!url.empty()) engine::UrlOpener::Open(url);
}

// The two objects get opposite flags, so the plain and the followed look never show together.
// Without a game the item counts as not followed.
void MenuMain::ShowSocialLook(uint32_t uuid, engine::GameObject* button, engine::GameObject* owned) {
    const bool followed = game && game->GetProfile().HasPurchasable(uuid);
    if (button) button->SetActive(!followed);
    if (owned) owned->SetActive(followed);
}

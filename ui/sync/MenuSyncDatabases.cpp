/*
 * Runs a database sync while the screen is open and leaves by itself when it ends. OpenComplete
 * creates the sync object, Update advances it each frame until it reports completion, and ExitMenu
 * stores the result code, removes the screen and may push the profile confirmation. CloseComplete
 * destroys the sync object. The developer handlers work on the profile directly, apart from that
 * cycle.
 */
#include "ui/sync/MenuSyncDatabases.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/DatabaseSync.hpp"
#include "game/services/GameServices.hpp"
#include "ui/sync/MenuSyncProfConfirm.hpp"

using engine::Log;

ENGINE_REGISTER_COMPONENT(MenuSyncDatabases) {
    type.Base<MenuBaseGame>()
        .ENGINE_FIELD(mDeveloperPanel)
        .Method("OnLoad", &MenuSyncDatabases::OnLoad)
        .Method("OnSave", &MenuSyncDatabases::OnSave)
        .Method("OnIncPush", &MenuSyncDatabases::OnIncPush)
        .Method("OnDecPush", &MenuSyncDatabases::OnDecPush);
}

// Constructor and destructor are defined here because deleting the held DatabaseSync needs its
// complete type.
MenuSyncDatabases::MenuSyncDatabases() = default;
MenuSyncDatabases::~MenuSyncDatabases() = default;

void MenuSyncDatabases::Awake() {
    MenuBaseGame::Awake();
    mGameServices = GameServices::Instance();
}

void MenuSyncDatabases::OpenComplete() {
    if (engine::GameObject* panel = mDeveloperPanel.Get()) panel->SetActive(engine::Device::DeveloperMode());
    if (!mGameServices) mGameServices = GameServices::Instance();
    mRequestErrors = 0;
    mExited = false;
    if (!mGameServices || !game) {
        Log::Error("MenuSyncDatabases: no backend client or game controller; the sync cannot run");
        MenuBaseGame::OpenComplete();
        return;
    }
    mSync = std::make_unique<DatabaseSync>(*mGameServices, *game);
    // Capturing this is possible because the screen owns the sync object. The flag is read when
    // asked, not when the callback is set.
    mSync->mProfileConfirmationFollows = [this] { return mShowProfConfirm; };
    // The callback holds its own reference and resolves it on every call, so a controller that has
    // gone away is skipped.
    engine::Ref<GameLogic> logic = game;
    mSync->mCheckDailyReward = [logic] {
        if (GameLogic* g = logic.Get()) g->CheckDailyReward();
    };
    // Both callbacks are set before the sync starts, so it can use them from its first step.
    mSync->Open();
    MenuBaseGame::OpenComplete();
}

void MenuSyncDatabases::Update() {
    MenuBaseGame::Update();
    if (mExited) return;
    // With no sync object there is nothing to advance, so the screen leaves with the timeout code
    // instead of staying open.
    if (!mSync) {
        mRequestErrors = DatabaseSync::ERROR_TIMEOUT;
        ExitMenu();
        return;
    }
    if (mSync->Update(engine::Time::DeltaTime())) {
        mRequestErrors = mSync->GetErrorCode();
        ExitMenu();
    }
}

void MenuSyncDatabases::ExitMenu() {
    // Set first, so that later updates during closing do not run the exit again.
    mExited = true;
    if (game) game->SetLastSyncCode(mRequestErrors);
    Log::Info("MenuSyncDatabases: sync finished with code " + std::to_string(mRequestErrors));
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    // The screen leaves by itself: popped when it is on top, else closed where it stands (a screen
    // pushed over it stays).
    Zenn::MenuRoot* own = GetComponentInParent<Zenn::MenuRoot>();
    if (menus->menuRootStack.Count() > 0 && own && menus->Top() == own) {
        menus->Pop();
    } else if (own) {
        menus->Close(own->GetGameObject()->GetName());
    }
    // Pushed last: if the confirmation were already on top, the test above would no longer find
    // this screen there.
    if (mShowProfConfirm && game) {
        if (Zenn::MenuRoot* root = menus->Push("MenuSyncProfConfirm"))
            if (auto* confirm = dynamic_cast<MenuSyncProfConfirm*>(root->Menu()))
                confirm->SetCloudJson(mGameServices ? mGameServices->mGsData.profileJson : std::string());
    }
}

void MenuSyncDatabases::CloseComplete() {
    mSync.reset();  // unsubscribes from the backend client
    MenuBaseGame::CloseComplete();
}

namespace {
// Stands first in each handler's condition, so outside developer mode a press is logged and
// changes nothing.
bool DeveloperOnly(const char* what) {
    if (engine::Device::DeveloperMode()) return true;
    Log::Warning(std::string("MenuSyncDatabases: ") + what + " is a developer control; ignored");
    return false;
}
}  // namespace

void MenuSyncDatabases::OnLoad() {
    if (DeveloperOnly("OnLoad") && game) game->LoadProfile();
}

void MenuSyncDatabases::OnSave() {
    if (DeveloperOnly("OnSave") && game) game->SaveProfile(true);
}

void MenuSyncDatabases::OnIncPush() {
    if (!DeveloperOnly("OnIncPush") || !game || !mGameServices) return;
    // Uses a temporary sync object, independent of the one that Update advances.
    DatabaseSync(*mGameServices, *game).PushProfileVersionUp();
}

void MenuSyncDatabases::OnDecPush() {
    if (!DeveloperOnly("OnDecPush") || !game || !mGameServices) return;
    DatabaseSync(*mGameServices, *game).PushProfileVersionDown();
}

#pragma once
// MenuSyncDatabases: the waiting screen that brings the game up to date with the backend. When it
// has opened it starts one catalogue sync (DatabaseSync): the purchasables, aircraft and missions
// catalogues of this app version, and the backend's copy of the profile when the controller says a
// profile sync is due, authenticating first when the client is not yet initialised. It stays at
// least DatabaseSync::MIN_OPEN_TIME and at most TIMEOUT seconds (twice that when it authenticates),
// stepping on the engine's frame delta; then the sync has stored its code in the controller, and
// the screen pops itself.
//
// Every opening starts a new sync with all its request flags cleared, so nothing an earlier
// opening left behind ends a later one. Answers the backend client refuses (damaged or hostile)
// arrive as failures: their parts keep what they had and the code carries their bits.
//
// The developer buttons (load, save, push the profile with its version raised or lowered) work only
// in developer mode.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

class DatabaseSync;
class GameServices;

class MenuSyncDatabases : public MenuBaseGame {
public:
    static constexpr float TIMEOUT = 8.0f;  // seconds to wait for the answers

    // ---- editor links ----
    engine::Ref<engine::GameObject> mDeveloperPanel;  // the developer buttons; shown in developer mode only

    // ---- run-time state ----
    int32_t mRequestErrors = 0;               // the code of the last sync (bits 1/2/4/8, 9 time-out)
    bool mShowProfConfirm = false;            // go to "MenuSyncProfConfirm" on exit; never set
    engine::Ref<GameServices> mGameServices;  // the backend client, found when the screen wakes

    MenuSyncDatabases();
    ~MenuSyncDatabases() override;

    void Awake() override;
    void Update() override;
    void OpenComplete() override;
    void CloseComplete() override;

    // The sync in progress (null before the first opening and after the screen closed).
    const DatabaseSync* Sync() const { return mSync.get(); }

    // Developer buttons.
    void OnLoad();
    void OnSave();
    void OnIncPush();
    void OnDecPush();

private:
    // Stores the code, pops the screen.
    void ExitMenu();

    std::unique_ptr<DatabaseSync> mSync;  // the running sync
    bool mExited = true;                  // the screen has exited (or has not opened yet)
};

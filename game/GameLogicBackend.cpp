// The controller's backend hooks.
#include "engine/base/Log.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"

// Feeds two independent stores: the backend client when pushing is allowed, and the cloud slot
// when signed in. A missing client skips only the first.
void GameLogic::PushProfile() {
    if (mCanPushSavesToBackend) {
        if (GameServices* services = GameServices::Instance()) {
            services->PushSaveDataAsync(mProfile->ToJsonString(), mProfile->mVersion);
        } else {
            engine::Log::Warning("GameLogic: no backend client; the profile was not pushed");
        }
    }
    if (mCloudAuthenticated) GpsPushSave();
}

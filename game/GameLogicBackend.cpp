// The controller's backend hooks.
#include "engine/base/Log.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"

namespace {

// The platform's saved game gets the profile here once the cloud save exists; until then the
// backend is the only copy away from the device.
void PushProfileToCloudSave(GameLogic&) {}

}  // namespace

void GameLogic::PushProfile() {
    if (mCanPushSavesToBackend) {
        if (GameServices* services = GameServices::Instance()) {
            services->PushSaveDataAsync(mProfile->ToJsonString(), mProfile->mVersion);
        } else {
            engine::Log::Warning("GameLogic: no backend client; the profile was not pushed");
        }
    }
    PushProfileToCloudSave(*this);
}

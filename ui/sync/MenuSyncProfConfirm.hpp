#pragma once
// MenuSyncProfConfirm: lets the player choose between the backend's copy of the profile and the
// local one, each summed up as its last sync date, silver, gold and owned items. Either button
// stores the sync date, saves with a push, announces the profile change, decides the daily reward
// and pops the screen; the cloud button merges the backend copy first. No flow of the game opens
// it (the sync screen never asks for a confirmation).
#include <string>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class TextLabel;
}
class Profile;

class MenuSyncProfConfirm : public MenuBaseGame {
public:
    engine::Ref<engine::TextLabel> mTxtCloud;  // the backend copy's summary
    engine::Ref<engine::TextLabel> mTxtLocal;  // the local profile's summary
    std::string mProfCloudJson;                // the backend copy's text

    void Start() override;

    // The hand-over after Push: the backend copy's text.
    void SetCloudJson(const std::string& json);
    void OnUseCloud();
    void OnUseLocal();

    // "<title>" then the profile's last sync date, silver, gold and owned-item count, one a line.
    static std::string Summary(const std::string& title, const Profile& profile);

private:
    void Finish();
};

#pragma once
// MenuFacebook: a developer screen for the social-network login (developer mode only; no game flow
// opens it). Its buttons call the backend client's social operations, which do nothing here, and
// write what they did into a text line.
#include "engine/core/Ref.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class TextLabel;
}  // namespace engine

class MenuFacebook : public MenuBaseGame {
public:
    engine::Ref<engine::TextLabel> mOutput;   // what the last button did
    engine::Ref<GameServices> mGameServices;  // taken when the screen wakes

    void Awake() override;

    void FbLogin();
    void FbLogout();
    void FbSharePost();
    void OnOk();
    // The login outcomes into the text line; nothing subscribes it.
    void OnMessageHandler(GameServices::RESPONSE response, const GameServices::GameServicesData* data);
};

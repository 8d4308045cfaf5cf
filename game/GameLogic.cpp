#include "game/GameLogic.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/profile/Profile.hpp"

namespace {
engine::Ref<GameLogic> gInstance;  // the running controller
}

GameLogic::GameLogic() : mProfile(std::make_unique<Profile>()) {}
GameLogic::~GameLogic() = default;

GameLogic* GameLogic::Instance() {
    if (GameLogic* known = gInstance.Get()) return known;
    if (GameLogic* found = engine::FindInLiveScenes<GameLogic>()) {
        gInstance = found;
        return found;
    }
    return nullptr;
}

Profile& GameLogic::GetProfile() {
    return *mProfile;
}

void GameLogic::Awake() {
    gInstance = this;
}

void GameLogic::OnDestroy() {
    if (gInstance.Get() == this) gInstance.Reset();
}

void GameLogic::LoadProfile() {}
void GameLogic::SaveProfile(bool pushToServer) {
    mProfile->mVersion += 1;
    if (pushToServer) PushProfile();
}
void GameLogic::ClearProfile() {}
std::string GameLogic::GetSavePath() {
    return "/PELMO/";
}
std::optional<std::string> GameLogic::LoadDatabaseFromFile(const std::string&) {
    return std::nullopt;
}
void GameLogic::SaveDatabaseToFile(const std::string&, const std::string&) {}
void GameLogic::OnReceivePurchaseableDatabase(const std::string&) {}
void GameLogic::OnReceiveAircraftDatabase(const std::string&) {}
void GameLogic::OnReceiveMissionsDatabase(const std::string&) {}
bool GameLogic::EnoughMemForHD() {
    return false;
}
bool GameLogic::EnoughMemForAds() {
    return false;
}
bool GameLogic::EnoughMemForTrees() {
    return false;
}

ENGINE_REGISTER_COMPONENT(GameLogic) {}

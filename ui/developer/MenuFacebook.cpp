/*
 * Connects the buttons of a developer screen to the backend client and shows the outcome in one
 * text line. The registration gives the handlers names that a layout's buttons can bind to. Awake
 * fetches the services object once, and the login and logout handlers check that reference before
 * they use it.
 */
#include "ui/developer/MenuFacebook.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/menu/MenuManager.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(MenuFacebook) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mOutput);
    type.Method("FbLogin", &MenuFacebook::FbLogin)
        .Method("FbLogout", &MenuFacebook::FbLogout)
        .Method("FbSharePost", &MenuFacebook::FbSharePost)
        .Method("OnOk", &MenuFacebook::OnOk);
}

// The constant matters only for its initialiser, which records the rule at program start, before a
// layout can be checked.
static const bool kFacebookLinks = LayoutCheck::RequireLinks("MenuFacebook", {"mOutput"});

namespace {
// A reference that yields no label is skipped, so the handlers need no check of their own.
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}
}  // namespace

void MenuFacebook::Awake() {
    MenuBaseGame::Awake();
    mGameServices = GameServices::Instance();
}

void MenuFacebook::FbLogin() {
    if (GameServices* services = mGameServices.Get()) services->FbLoginAsync();
}

void MenuFacebook::FbLogout() {
    Write(mOutput, "FB Logout");
    if (GameServices* services = mGameServices.Get()) services->FbLogout();
}

void MenuFacebook::FbSharePost() {
    Write(mOutput, "Calling FB Share Post");
}

void MenuFacebook::OnOk() {
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

void MenuFacebook::OnMessageHandler(GameServices::RESPONSE response, const GameServices::GameServicesData*) {
    switch (response) {
        case GameServices::FB_LOGIN_FAILED:
            Write(mOutput, "Failed Login");
            engine::Log::Info("Failed login");
            break;
        case GameServices::FB_LOGIN_SUCCESS:
            Write(mOutput, "Success Login");
            engine::Log::Info("Success login");
            break;
        // Other responses go to the log as a number and leave the text line as it was.
        default:
            engine::Log::Info("MenuFacebook: backend response " + std::to_string(static_cast<int>(response)));
            break;
    }
}

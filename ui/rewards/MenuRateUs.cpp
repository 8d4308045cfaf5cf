/*
 * Handles the three answers of the rating dialog: each handler pops the dialog first and then
 * sends its own response code, so whoever listens decides what the answer means for later prompts.
 */
#include "ui/rewards/MenuRateUs.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(MenuRateUs) {
    type.Base<MenuBase>();
    type.ENGINE_FIELD(mStoreUrl);
    type.Method("OnRateUs", &MenuRateUs::OnRateUs)
        .Method("OnLater", &MenuRateUs::OnLater)
        .Method("OnNoThanks", &MenuRateUs::OnNoThanks);
}

namespace {

void PopDialog() {
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

}  // namespace

void MenuRateUs::OnRateUs() {
    PopDialog();
    // An empty store address only skips the opening; the accepted response is sent either way.
    if (!mStoreUrl.empty()) engine::UrlOpener::Open(mStoreUrl);
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_ACCEPTED);
}

void MenuRateUs::OnLater() {
    PopDialog();
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_LATER);
}

void MenuRateUs::OnNoThanks() {
    PopDialog();
    MsgRateResponse::Send(MsgRateResponse::RESPONSE::R_DECLINED);
}

/*
 * Turns one button press into three profile settings, then Done announces them, applies them to
 * the flight, saves and moves to the next question.
 */
#include "ui/launch/MenuFlightMode.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuFlightMode) {
    type.Base<MenuBaseGame>();
    type.Method("OnCasual", &MenuFlightMode::OnCasual).Method("OnAdvanced", &MenuFlightMode::OnAdvanced);
}

void MenuFlightMode::OpenComplete() {
    MenuBaseGame::OpenComplete();
    // The same counter as in MenuControlStyle, so a player who goes through both questions adds
    // two.
    if (GameLogic* logic = Game()) logic->GetProfile().mAppNavigation.mDialogControlStyleVisits += 1;
}

void MenuFlightMode::OnCasual() {
    if (GameLogic* logic = Game()) {
        Profile& profile = logic->GetProfile();
        // Both handlers write all three fields, so an answer fully overrides an earlier one and no
        // mixture of the two modes can remain.
        profile.mDiffMode = Profile::CASUAL;
        profile.mAutoAim = true;
        profile.mAutoGearUp = true;
    }
    Done();
}

void MenuFlightMode::OnAdvanced() {
    if (GameLogic* logic = Game()) {
        Profile& profile = logic->GetProfile();
        profile.mDiffMode = Profile::REAL;
        profile.mAutoAim = false;
        profile.mAutoGearUp = false;
    }
    Done();
}

void MenuFlightMode::Done() {
    MsgProfileChanged::Send();
    if (GameLogic* logic = Game()) {
        logic->UpdateFlightMode();  // the choice holds for this very flight
        logic->SaveProfile(true);
    }
    ReplaceScreen(ScreenNames::MenuControlStyle);
}

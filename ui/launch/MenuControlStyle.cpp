/*
 * Stores the tilt-or-stick answer in the profile; both buttons then meet in Done, which announces
 * the change, saves it and moves on.
 */
#include "ui/launch/MenuControlStyle.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuControlStyle) {
    type.Base<MenuBaseGame>();
    type.Method("OnTilt", &MenuControlStyle::OnTilt).Method("OnStick", &MenuControlStyle::OnStick);
}

void MenuControlStyle::OpenComplete() {
    MenuBaseGame::OpenComplete();
    if (GameLogic* logic = Game()) logic->GetProfile().mAppNavigation.mDialogControlStyleVisits += 1;
}

void MenuControlStyle::OnTilt() {
    if (GameLogic* logic = Game()) logic->GetProfile().mIsUsingJoystick = false;
    Done();
}

void MenuControlStyle::OnStick() {
    if (GameLogic* logic = Game()) logic->GetProfile().mIsUsingJoystick = true;
    Done();
}

// Expects mIsUsingJoystick to be set already, so that listeners and the saved profile both get the
// new choice.
void MenuControlStyle::Done() {
    MsgProfileChanged::Send();
    if (GameLogic* logic = Game()) logic->SaveProfile(true);
    ReplaceScreen(ScreenNames::MenuLoadMission);
}

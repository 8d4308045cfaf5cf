/*
 * Both buttons replace this screen instead of pushing over it, so popping the next screen does not
 * lead back here.
 */
#include "ui/launch/MenuHangar.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuHangar) {
    type.Base<MenuBaseGame>();
    type.Method("OnBack", &MenuHangar::OnBack).Method("OnFly", &MenuHangar::OnFly);
}

void MenuHangar::OnBack() {
    ReplaceScreen(ScreenNames::MenuMissions);
}

void MenuHangar::OnFly() {
    ReplaceScreen(ScreenNames::MenuLoadMission);
}

/*
 * Passes open, close and input calls, made by the manager or through the names registered here, on
 * to the one MenuBase that Awake finds. Each call resolves the reference again and does nothing
 * when it is empty.
 */
#include "framework/menu/MenuRoot.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuManager.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::MenuRoot, "MenuRoot", __COUNTER__) {
    using Zenn::MenuRoot;
    type.Method("Open", &MenuRoot::Open)
        .Method("Close", &MenuRoot::Close)
        .Method("Deactivate", &MenuRoot::Deactivate)
        .Method("Reactivate", &MenuRoot::Reactivate);
}

namespace Zenn {

void MenuRoot::Awake() {
    mMenu = GetComponentInChildren<MenuBase>(true);
    if (MenuBase* menu = mMenu.Get()) {
        menu->GetGameObject()->SetActive(false);
    } else {
        engine::Log::Warning("MenuRoot " + GetGameObject()->GetName() +
                             ": no MenuBase on the object or below");
    }
    // A root without a screen registers too, so FindMenu returns it by name while its Open and
    // Close have no effect.
    if (MenuManager* manager = MenuManager::Instance()) {
        manager->AddMenuRoot(this);
    } else {
        engine::Log::Warning("MenuRoot " + GetGameObject()->GetName() +
                             ": no MenuManager in the loaded scenes");
    }
}

void MenuRoot::Open() {
    if (MenuBase* menu = mMenu.Get()) menu->Open();
}

void MenuRoot::Close() {
    if (MenuBase* menu = mMenu.Get()) menu->Close();
}

void MenuRoot::Deactivate() {
    if (MenuBase* menu = mMenu.Get()) menu->DeactivateInput();
}

// Does not check the screen's state: MenuManager's Push and Pop call it only on a READY screen.
void MenuRoot::Reactivate() {
    if (MenuBase* menu = mMenu.Get()) menu->ActivateInput();
}

}  // namespace Zenn

#pragma once
// Zenn::MenuRoot: the root object of one screen. Its object's name is the screen's name
// ("MenuMain", "MenuPause", ...). When it wakes it finds the screen (the first MenuBase on its
// object or below, inactive ones included), deactivates the screen's object and registers itself
// with the scene's MenuManager. A root without a screen, or a scene without a manager, is logged
// as a warning and the root stays unregistered or empty.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class MenuBase;

namespace Zenn {

class MenuRoot : public engine::Component {
public:
    engine::Ref<MenuBase> mMenu;  // the screen component below this root (set when it wakes)

    MenuBase* Menu() const { return mMenu.Get(); }

    void Awake() override;

    // MenuBase::Open / Close of the screen.
    void Open();
    void Close();
    // The screen's DeactivateInput / ActivateInput.
    void Deactivate();
    void Reactivate();
};

}  // namespace Zenn

#pragma once
// Screen helpers shared by the screen and HUD fixtures: a bare stand-in screen, the name on top.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace uitest {

// A bare screen named name (a MenuBaseGame on a full-screen canvas) under menus, which registers
// it with the manager.
inline MenuBaseGame* AddStandInScreen(const std::string& name, engine::GameObject* menus) {
    engine::GameObject* root = engine::GameObject::Create(name, menus);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasGroup>();
    auto* screen = canvas->AddComponent<MenuBaseGame>();
    root->AddComponent<Zenn::MenuRoot>();
    return screen;
}

// The name of the screen on top of the manager's stack (empty when none).
inline std::string TopScreenName(const MenuManager* manager) {
    Zenn::MenuRoot* top = manager && manager->menuRootStack.Count() ? manager->Top() : nullptr;
    return top ? top->GetGameObject()->GetName() : "";
}

}  // namespace uitest

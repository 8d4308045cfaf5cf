/*
 * Looks the object up by name on every call, then switches it or its first child; a failed lookup
 * leaves the scene as it was.
 */
#include "framework/util/GameObjectTools.hpp"

#include "engine/core/GameObject.hpp"

namespace Zenn {

void GameObjectTools::SetActive(std::string_view name, bool flag) {
    if (engine::GameObject* object = engine::GameObject::Find(name)) object->SetActive(flag);
}

void GameObjectTools::SetFirstChildActive(std::string_view name, bool flag) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return;
    if (engine::GameObject* child = object->GetChild(0)) child->SetActive(flag);
}

}  // namespace Zenn

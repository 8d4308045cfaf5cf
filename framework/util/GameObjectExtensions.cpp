#include "framework/util/GameObjectExtensions.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

namespace Zenn {

namespace {
// The direct children as handles, so that hooks run by one child's destroy or activation may
// change the list without upsetting the walk.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::GameObject* object) {
    std::vector<engine::Ref<engine::GameObject>> children;
    children.reserve(object->ChildCount());
    for (size_t i = 0; i < object->ChildCount(); ++i)
        children.emplace_back(object->GetChild(i));
    return children;
}
}  // namespace

void GameObjectExtensions::DestroyChildren(engine::GameObject* object) {
    if (!object) return;
    for (const auto& child : ChildrenOf(object))
        if (child) engine::Destroy(child.Get());
}

void GameObjectExtensions::DestroyChildrenImmediate(engine::GameObject* object) {
    if (!object) return;
    for (const auto& child : ChildrenOf(object))
        if (child) engine::DestroyImmediate(child.Get());
}

void GameObjectExtensions::ActivateChildren(engine::GameObject* object, bool flag) {
    if (!object) return;
    for (const auto& child : ChildrenOf(object))
        if (child) child->SetActive(flag);
}

}  // namespace Zenn

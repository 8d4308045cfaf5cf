#pragma once
// Activation of scene objects found by name. The search is the engine's GameObject::Find, which
// sees active objects only: an inactive object cannot be found (and so not reactivated) by name.
#include <string_view>

namespace Zenn {

class GameObjectTools {
public:
    // Sets the named object active or inactive; nothing when no active object has the name.
    static void SetActive(std::string_view name, bool flag);
    // Sets the first child of the named object active or inactive; nothing when the object is
    // missing or has no child.
    static void SetFirstChildActive(std::string_view name, bool flag);
};

}  // namespace Zenn

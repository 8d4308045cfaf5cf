#pragma once
// Zenn::ChildActivator: switches the objects of an editor-made list on and off by name (the hangar
// uses it to show one supply-drop scene at a time).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace Zenn {

class ChildActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> mChildren;  // the switched objects; gone ones are skipped
    bool mDeactivateChildrenOnStart = false;                 // DeactivateAll() when it starts

    // Deactivates every listed object.
    void DeactivateAll();
    // Activates every listed object named `name`.
    void Activate(const std::string& name);
    // Deactivates every listed object named `name`.
    void Deactivate(const std::string& name);
    // DeactivateAll(), then Activate(name).
    void ActivateExclusive(const std::string& name);

    void Start() override;

private:
    void SetActiveWhere(const std::string* name, bool active);
};

}  // namespace Zenn

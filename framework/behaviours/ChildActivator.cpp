/*
 * Every switch reduces to one walk over mChildren in SetActiveWhere: a null name matches every
 * entry, a given name only the objects that carry exactly that name. Start runs the walk once with
 * everything off when mDeactivateChildrenOnStart is set.
 */
#include "framework/behaviours/ChildActivator.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::ChildActivator, "ChildActivator", __COUNTER__) {
    using Zenn::ChildActivator;
    type.ENGINE_FIELD(mChildren)
        .ENGINE_FIELD(mDeactivateChildrenOnStart)
        .Method("DeactivateAll", &ChildActivator::DeactivateAll)
        .Method("Activate", &ChildActivator::Activate)
        .Method("Deactivate", &ChildActivator::Deactivate)
        .Method("ActivateExclusive", &ChildActivator::ActivateExclusive);
}

namespace Zenn {

void ChildActivator::SetActiveWhere(const std::string* name, bool active) {
    // A copy: an object's hooks may change the list while it is walked.
    const std::vector<engine::Ref<engine::GameObject>> list = mChildren;
    for (const auto& ref : list) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        // There is no early exit on a match, so several objects sharing a name are all switched.
        if (name && go->GetName() != *name) continue;
        go->SetActive(active);
    }
}

void ChildActivator::DeactivateAll() {
    SetActiveWhere(nullptr, false);
}

void ChildActivator::Activate(const std::string& name) {
    SetActiveWhere(&name, true);
}

void ChildActivator::Deactivate(const std::string& name) {
    SetActiveWhere(&name, false);
}

void ChildActivator::ActivateExclusive(const std::string& name) {
    // Off first, then on: the reverse order would switch the match off again. A name that nothing
    // matches leaves the whole list inactive.
    DeactivateAll();
    Activate(name);
}

void ChildActivator::Start() {
    if (mDeactivateChildrenOnStart) DeactivateAll();
}

}  // namespace Zenn

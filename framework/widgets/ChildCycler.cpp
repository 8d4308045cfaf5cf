/*
 * Moves a single visible slot through the object's direct children, with cur as the shared record
 * of the child shown. Enabling hides the children and picks the starting one; NextChild and
 * PrevChild both go through Step, which hides the current child and activates its neighbour. The
 * sibling index is looked up afresh at each step, so children may be added or reordered in
 * between.
 */
#include "framework/widgets/ChildCycler.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/util/GameObjectExtensions.hpp"

ENGINE_REGISTER_COMPONENT(ChildCycler) {
    type.ENGINE_FIELD(initiallyActive)
        .ENGINE_FIELD(children)
        .Method("NextChild", &ChildCycler::NextChild)
        .Method("PrevChild", &ChildCycler::PrevChild);
}

void ChildCycler::OnEnable() {
    engine::GameObject* go = GetGameObject();
    Zenn::GameObjectExtensions::ActivateChildren(go, false);
    cur.Reset();
    const int count = static_cast<int>(go->ChildCount());
    // With no children count is 0, so even index 0 ends here and cur stays empty.
    if (initiallyActive < 0 || initiallyActive >= count) {
        engine::Log::Warning("ChildCycler on '" + go->GetPath() + "': initiallyActive " +
                             std::to_string(initiallyActive) + " is not a child index (" +
                             std::to_string(count) + " children)");
        return;
    }
    engine::GameObject* child = go->GetChild(static_cast<size_t>(initiallyActive));
    child->SetActive(true);
    cur.Reset(child->GetTransform());
}

void ChildCycler::Step(int direction) {
    engine::GameObject* go = GetGameObject();
    const int count = static_cast<int>(go->ChildCount());
    if (count == 0) return;
    engine::Transform* current = cur.Get();
    // Without a current child (a bad initial index, or it was moved away) the step starts from
    // just before the first child going forwards and just after the last going backwards.
    int index = direction > 0 ? -1 : count;
    if (current && current->GetGameObject()->GetParent() == go) {
        index = current->GetGameObject()->GetSiblingIndex();
        current->GetGameObject()->SetActive(false);
    }
    // A remainder can be negative in C++, so count is added before the second one: with 3
    // children, stepping back from 0 gives -1 and then 2, and stepping forward from 2 gives 3 and
    // then 0.
    index = ((index + direction) % count + count) % count;
    engine::GameObject* next = go->GetChild(static_cast<size_t>(index));
    next->SetActive(true);
    cur.Reset(next->GetTransform());
}

void ChildCycler::NextChild() {
    Step(1);
}

void ChildCycler::PrevChild() {
    Step(-1);
}

/*
 * Turns a pointer entry into a selection whose four pad directions lead back to the control
 * selected before it. Start and Update fill the two cached references early, and OnPointerEnter
 * looks up whichever is still missing.
 */
#include "framework/menu/MenuCatchallControl.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

ENGINE_REGISTER_COMPONENT(MenuCatchallControl) {
    type.Method("OnPointerEnter", &MenuCatchallControl::OnPointerEnter);
}

void MenuCatchallControl::Start() {
    mSelectable = GetComponent<engine::Selectable>();
}

void MenuCatchallControl::Update() {
    if (!eventSystem) eventSystem = engine::EventSystem::current();
}

void MenuCatchallControl::OnPointerEnter() {
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    engine::EventSystem* es = eventSystem.Get();
    if (!es) return;
    if (!mSelectable) mSelectable = GetComponent<engine::Selectable>();  // entered before it started
    if (engine::Selectable* selectable = mSelectable.Get()) {
        // Read before SetSelectedGameObject below replaces the selection; afterwards the four
        // links would point at this object.
        engine::GameObject* previous = es->currentSelectedGameObject();
        engine::Navigation& nav = selectable->navigation;
        nav.mode = engine::Navigation::Mode::Explicit;
        nav.selectOnUp = previous;
        nav.selectOnDown = previous;
        nav.selectOnLeft = previous;
        nav.selectOnRight = previous;
    }
    // Reached without a Selectable too: the object is then selected with no links set.
    es->SetSelectedGameObject(GetGameObject());
}

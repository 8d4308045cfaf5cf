/*
 * Turns pointer and submit events into the button's own events. Clicks and submits both go through
 * Press, while the down, up, enter and exit handlers let Selectable handle the event first and
 * then raise theirs. The active and interactable state is tested just before raising, so a change
 * made by the base handler already counts.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Button, "Button", __COUNTER__) {
    type.Base<engine::Selectable>();
    type.ENGINE_FIELD(onClick);
    type.ENGINE_FIELD(onPointerDown);
    type.ENGINE_FIELD(onPointerUp);
    type.ENGINE_FIELD(onPointerEnter);
    type.ENGINE_FIELD(onPointerExit);
    type.Method("Press", &engine::Button::Press);
}

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    // Handlers of onClick run inside this call and may switch the button off, so the state is
    // tested again before the transitions.
    Press();
    // Shows the press, then whatever state follows.
    if (IsActive() && IsInteractable()) {
        DoStateTransition(SelectionState::Pressed, true);
        EvaluateAndTransition(true);
    }
}

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActive() && IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    if (IsActive() && IsInteractable()) onPointerUp.Invoke();
}

void Button::OnPointerEnter(PointerEventData& data) {
    Selectable::OnPointerEnter(data);
    if (IsActive() && IsInteractable()) onPointerEnter.Invoke();
}

void Button::OnPointerExit(PointerEventData& data) {
    Selectable::OnPointerExit(data);
    if (IsActive() && IsInteractable()) onPointerExit.Invoke();
}

}  // namespace engine

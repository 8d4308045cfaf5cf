#pragma once
// Button: a Selectable that raises onClick when clicked (press and release on it, no drag in
// between) or submitted, while it is active and interactable. It also raises onPointerDown,
// onPointerUp, onPointerEnter and onPointerExit while interactable, after the Selectable's own
// handling of those events.
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event onClick;         // the button was clicked or submitted
    Event onPointerDown;   // a pointer went down on it
    Event onPointerUp;     // that pointer went up
    Event onPointerEnter;  // a pointer came inside
    Event onPointerExit;   // a pointer left

    // Clicks the button from code (as a click would: nothing when inactive or not interactable).
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
};

}  // namespace engine

#pragma once
// MenuCatchallControl: a control that catches pointer focus without breaking pad navigation. Its
// OnPointerEnter (bound to the control's pointer-enter event in content) points every navigation
// direction of the control at the currently selected control and then selects this one, so the
// pointer lands here while a pad move leads straight back to the previous selection.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class EventSystem;
class Selectable;
}  // namespace engine

class MenuCatchallControl : public engine::Component {
public:
    engine::Ref<engine::Selectable> mSelectable;   // the control on this object (found when it starts)
    engine::Ref<engine::EventSystem> eventSystem;  // the UI event system (looked for every frame until found)

    void Start() override;
    void Update() override;
    // Nothing without an event system; see the header comment.
    void OnPointerEnter();
};

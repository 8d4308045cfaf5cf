#pragma once
// ToggleAnimator: mirrors a toggle into the boolean parameter "ON" of the animation controller on
// the same object. OnInitToggle (editor-bound) sets both and starts listening to the toggle; it
// subscribes once however often it is called, so each value change runs OnToggle once.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
class Toggle;
}  // namespace engine

class ToggleAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> mAnimator;  // the controller on the own object
    engine::Ref<engine::Toggle> mToggle;      // the toggle on the own object

    // Sets "ON" and the toggle to value, then listens to the toggle's changes (once).
    void OnInitToggle(bool value);
    // Sets "ON" and the toggle to value.
    void OnToggle(bool value);

    // Takes the own animator and toggle and sets both off.
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool value);
};

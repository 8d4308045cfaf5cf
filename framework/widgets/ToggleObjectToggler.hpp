#pragma once
// ToggleObjectToggler: shows one of two objects to match a toggle (the HUD's gear, hook, flaps and
// cockpit toggles). Reset sets the toggle and the objects from code; a press on the toggle changes
// the objects only while mAllowToggleState is on.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Toggle;
}

class ToggleObjectToggler : public engine::Component {
public:
    engine::Ref<engine::GameObject> mOnObject;   // shown while on; optional
    engine::Ref<engine::GameObject> mOffObject;  // shown while off; optional
    bool mAllowToggleState = true;               // presses on the toggle switch the objects
    engine::Ref<engine::Toggle> mToggle;         // the toggle on the own object

    // Sets the toggle to state (its listeners hear it), then shows the matching object and hides
    // the other. Nothing without a toggle.
    void Reset(bool state);
    // The toggle's value change: shows the objects for it while mAllowToggleState is on.
    void OnToggle(bool value);

    // Takes the own toggle, sets it off, shows the off-object and subscribes to the toggle.
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFor(bool state);
};

/*
 * Keeps a toggle and its pair of objects in step. Awake brings both to the off state and then
 * subscribes, after which presses arrive through OnToggle, while Reset drives toggle and objects
 * from code.
 */
#include "framework/widgets/ToggleObjectToggler.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Toggle.hpp"

ENGINE_REGISTER_COMPONENT(ToggleObjectToggler) {
    type.ENGINE_FIELD(mOnObject)
        .ENGINE_FIELD(mOffObject)
        .ENGINE_FIELD(mAllowToggleState)
        .Method("Reset", &ToggleObjectToggler::Reset)
        .Method("OnToggle", &ToggleObjectToggler::OnToggle);
}

namespace {
constexpr uint64_t kToggleListenerTag = 1;  // tag of the one value-change listener per toggler
}

void ToggleObjectToggler::ShowFor(bool state) {
    if (engine::GameObject* on = mOnObject.Get()) on->SetActive(state);
    if (engine::GameObject* off = mOffObject.Get()) off->SetActive(!state);
}

void ToggleObjectToggler::Awake() {
    mToggle.Reset(GetComponent<engine::Toggle>());
    engine::Toggle* toggle = mToggle.Get();
    if (!toggle) return;
    // Set before the listener is added, so OnToggle does not hear it and ShowFor has to be called
    // here.
    toggle->SetIsOn(false);
    ShowFor(false);
    toggle->onValueChanged.AddListener(this, kToggleListenerTag, [this](bool value) { OnToggle(value); });
}

void ToggleObjectToggler::OnDestroy() {
    if (engine::Toggle* toggle = mToggle.Get())
        toggle->onValueChanged.RemoveListener(this, kToggleListenerTag);
}

void ToggleObjectToggler::Reset(bool state) {
    engine::Toggle* toggle = mToggle.Get();
    if (!toggle) return;
    toggle->SetIsOn(state);
    // Called directly because OnToggle leaves the objects alone while mAllowToggleState is off.
    ShowFor(state);
}

void ToggleObjectToggler::OnToggle(bool value) {
    if (mAllowToggleState) ShowFor(value);
}

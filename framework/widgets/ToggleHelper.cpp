/*
 * Splits a toggle's change event in two: mOnCheck fires when it turns on, mOnUnCheck when it turns
 * off.
 */
#include "framework/widgets/ToggleHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Toggle.hpp"

ENGINE_REGISTER_COMPONENT(ToggleHelper) {
    type.ENGINE_FIELD(mOnCheck).ENGINE_FIELD(mOnUnCheck).ENGINE_FIELD(mTestEvent);
}

namespace {
constexpr uint64_t kToggleListenerTag = 1;  // tag of the helper's one listener
}

// Only later changes are passed on; the value the toggle already has is not announced here.
void ToggleHelper::Awake() {
    mToggle.Reset(GetComponent<engine::Toggle>());
    if (engine::Toggle* toggle = mToggle.Get())
        toggle->onValueChanged.AddListener(this, kToggleListenerTag, [this](bool v) { OnValueChanged(v); });
}

// The listener captures this, so it must be removed, under the same owner and tag, before the
// helper goes away.
void ToggleHelper::OnDestroy() {
    if (engine::Toggle* toggle = mToggle.Get())
        toggle->onValueChanged.RemoveListener(this, kToggleListenerTag);
}

void ToggleHelper::OnValueChanged(bool value) {
    if (value) {
        mOnCheck.Invoke();
    } else {
        mOnUnCheck.Invoke(false);
    }
}

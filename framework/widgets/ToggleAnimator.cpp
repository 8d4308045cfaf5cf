#include "framework/widgets/ToggleAnimator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Toggle.hpp"

ENGINE_REGISTER_COMPONENT(ToggleAnimator) {
    type.Method("OnInitToggle", &ToggleAnimator::OnInitToggle).Method("OnToggle", &ToggleAnimator::OnToggle);
}

namespace {
constexpr uint64_t kToggleListenerTag = 1;  // the one listener tag: adding it again replaces it
constexpr const char* kOnParameter = "ON";  // the animator's boolean parameter
}  // namespace

void ToggleAnimator::Apply(bool value) {
    if (engine::Animator* animator = mAnimator.Get()) animator->SetBool(kOnParameter, value);
    if (engine::Toggle* toggle = mToggle.Get()) toggle->SetIsOn(value);
}

void ToggleAnimator::Awake() {
    mAnimator.Reset(GetComponent<engine::Animator>());
    mToggle.Reset(GetComponent<engine::Toggle>());
    Apply(false);
}

void ToggleAnimator::OnDestroy() {
    if (engine::Toggle* toggle = mToggle.Get())
        toggle->onValueChanged.RemoveListener(this, kToggleListenerTag);
}

void ToggleAnimator::OnInitToggle(bool value) {
    Apply(value);
    // Same owner and tag each time, so a repeated call replaces the listener instead of stacking.
    if (engine::Toggle* toggle = mToggle.Get())
        toggle->onValueChanged.AddListener(this, kToggleListenerTag, [this](bool v) { OnToggle(v); });
}

void ToggleAnimator::OnToggle(bool value) {
    Apply(value);
}

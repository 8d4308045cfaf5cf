/*
 * Implements on/off toggles and the groups that keep at most one of them on. Clicks, submits and
 * group calls end in Toggle::Set, which stores the state, lets an active group react, updates the
 * graphic and then notifies. The group switches its other members off through the same setters, so
 * the two classes call into each other; Set returning early on an unchanged value is what ends
 * that exchange.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

ENGINE_REGISTER_TYPE_AS(engine::Toggle, "Toggle", __COUNTER__) {
    type.Base<engine::Selectable>();
    type.ENGINE_FIELD(isOn);
    type.ENGINE_FIELD(graphic);
    type.ENGINE_FIELD(group);
    type.ENGINE_FIELD(onValueChanged);
    type.Method("SetIsOn", &engine::Toggle::SetIsOn);
    type.Method("SetIsOnWithoutNotify", &engine::Toggle::SetIsOnWithoutNotify);
}

ENGINE_REGISTER_TYPE_AS(engine::ToggleGroup, "ToggleGroup", __COUNTER__) {
    type.ENGINE_FIELD(allowSwitchOff);
    type.Method("EnsureValidState", &engine::ToggleGroup::EnsureValidState);
}

namespace engine {

// ---- Toggle ----

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    // Stored before the group is asked, since AnyTogglesOn reads it. When B replaces A, B is
    // already on while A is switched off, so A is not forced back on, and A's handlers run before
    // B's.
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActive()) {
        // Turning on switches the others off; turning the last one off without switch-off is undone.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn);
}

ToggleGroup* Toggle::GetGroup() const {
    return group.Get();
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.Get()) g->SetRendererAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group.Reset(newGroup);
    // An inactive toggle does not join here; OnEnable registers it later.
    if (newGroup && IsActive()) {
        newGroup->RegisterToggle(this);
        if (isOn) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        // Other members are switched off silently, as enabling is not a user's change.
        if (isOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(this, false);
    }
    PlayEffect();
}

void Toggle::Update() {
    Selectable::Update();
    // Repeated on each update so that a direct write to isOn also reaches the graphic.
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    if (std::find(mToggles.begin(), mToggles.end(), Ref<Toggle>(toggle)) == mToggles.end())
        mToggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(mToggles, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

// Returns a copy, so handlers that register or unregister toggles do not disturb a loop over the
// result.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : mToggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

// The given toggle must already be on; otherwise the last member switched off would turn itself on
// again when switch-off is not allowed.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles()) {
        if (t == toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->GetIsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, the last toggle to go off would be set back on by its own Set.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = old;
}

// With none on, the first registered toggle is turned on; with several on, the earliest registered
// one stays.
void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(toggles.front());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::OnEnable() {
    if (HasStarted()) EnsureValidState();
}

}  // namespace engine

#pragma once
// Toggle: an on/off control. A click or a submit flips it (while active and interactable). Its
// graphic (the check mark) shows through its renderer alpha: 1 when on, 0 when off.
//
// In a ToggleGroup that is active, a toggle turned on turns the group's others off; a toggle
// that would leave a group without switch-off with nothing on stays on. onValueChanged reports
// the value after every set that is asked to notify and either changed the value or was held on
// by the group.
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;      // shown while on (renderer alpha 1), hidden while off (0)
    BoolEvent onValueChanged;  // the new value

    bool GetIsOn() const { return isOn; }
    // Sets the value and notifies.
    void SetIsOn(bool value) { Set(value, true); }
    // Sets the value (group rules apply) without notifying anyone.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* GetGroup() const;
    // Leaves the old group and joins the new one (null: none).
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    // Also re-applies the graphic's alpha (a graphic linked after the toggle was enabled).
    void Update() override;

    bool isOn = false;       // the value (write through SetIsOn to apply group rules and notify)
    Ref<ToggleGroup> group;  // the group it belongs to (write through SetGroup)

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect();
};

}  // namespace engine

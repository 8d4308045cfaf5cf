#pragma once
// ToggleGroup: keeps at most one of its toggles on (and, without allowSwitchOff, exactly one once
// it has started: the first registered toggle is turned on when none is; when several are on, the
// first stays on). Toggles register when they are enabled, in that order.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;  // all toggles may be off

    // Turns every registered toggle but `toggle` off (notifying them when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns them all off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);
    // Registered toggles, in registration order.
    std::vector<Toggle*> Toggles() const;
    // Applies the rules above.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> mToggles;  // registered toggles, in registration order
};

}  // namespace engine

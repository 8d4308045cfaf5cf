#pragma once
// ToggleHelper: turns a toggle's value changes into two editor-bound events, one for on and one
// for off.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {
class Toggle;
}

class ToggleHelper : public engine::Component {
public:
    using OnCheck = engine::Event;        // the toggle turned on
    using OnUnCheck = engine::BoolEvent;  // the toggle turned off (carries false)
    using OnDamage = engine::FloatEvent;  // declared for the scenes; no field uses it

    OnCheck mOnCheck;                     // invoked when the toggle turns on
    OnUnCheck mOnUnCheck;                 // invoked with false when the toggle turns off
    engine::Event mTestEvent;             // kept in the scene data; nothing invokes it
    engine::Ref<engine::Toggle> mToggle;  // the toggle on the own object

    // Takes the own toggle and listens to it.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool value);
};

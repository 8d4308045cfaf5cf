#pragma once
// VirtualJoystickManager: the event receiver of the older touch stick. Placed on the touch area,
// it takes that area's pointer events (or they are bound to OnPress / OnRelease / OnDrag): a press
// moves the stick group to the finger, sets the stick's zero point there and shows the group; a
// release hides the group and centres the stick; a drag moves the stick.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"

class VirtualJoystick;
struct InputSettings;

class VirtualJoystickManager : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IDragHandler {
public:
    engine::Ref<VirtualJoystick> mVirtualJoystick;          // the stick it drives
    engine::Ref<engine::GameObject> mVirtualJoystickGroup;  // shown while a finger is down

    void OnPress(const engine::PointerEventData& data);
    void OnRelease(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);
    // Passes the inverted-pitch setting to the stick.
    void InvertY(bool flag);
    // Inverted pitch from the player's settings.
    void ApplySettings(const InputSettings& settings);
    // Hides the group and centres the stick.
    void Clear();

    void OnPointerDown(engine::PointerEventData& data) override { OnPress(data); }
    void OnPointerUp(engine::PointerEventData& data) override { OnRelease(data); }
    void OnDrag(engine::PointerEventData& data) override {
        OnDrag(static_cast<const engine::PointerEventData&>(data));
    }
};

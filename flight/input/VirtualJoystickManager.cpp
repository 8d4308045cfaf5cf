/*
 * Forwards pointer events from the touch area to a separate stick object and shows or hides the
 * group around it. It keeps no drag state of its own, and both references are optional: a missing
 * stick or group just skips its part.
 */
#include "flight/input/VirtualJoystickManager.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/input/InputSettings.hpp"
#include "flight/input/VirtualJoystick.hpp"

ENGINE_REGISTER_COMPONENT(VirtualJoystickManager) {
    type.ENGINE_FIELD(mVirtualJoystick)
        .ENGINE_FIELD(mVirtualJoystickGroup)
        .Method("InvertY", &VirtualJoystickManager::InvertY)
        .Method("Clear", &VirtualJoystickManager::Clear);
}

void VirtualJoystickManager::OnPress(const engine::PointerEventData& data) {
    if (engine::GameObject* group = mVirtualJoystickGroup.Get()) {
        engine::Transform* t = group->GetTransform();
        t->SetPosition({data.position.x, data.position.y, t->GetPosition().z});
    }
    // The group is moved and the zero point set before the group is shown, so it appears already
    // in place.
    if (VirtualJoystick* stick = mVirtualJoystick.Get()) stick->SetZeroPos(data.position);
    if (engine::GameObject* group = mVirtualJoystickGroup.Get()) group->SetActive(true);
}

void VirtualJoystickManager::OnRelease(const engine::PointerEventData&) {
    Clear();
}

// The event override in the class casts its argument to const to reach this overload; without the
// cast it would call itself without end.
void VirtualJoystickManager::OnDrag(const engine::PointerEventData& data) {
    if (VirtualJoystick* stick = mVirtualJoystick.Get()) stick->Drag(data.position);
}

void VirtualJoystickManager::InvertY(bool flag) {
    if (VirtualJoystick* stick = mVirtualJoystick.Get()) stick->InvertY(flag);
}

void VirtualJoystickManager::ApplySettings(const InputSettings& settings) {
    InvertY(settings.invertPitch);
}

void VirtualJoystickManager::Clear() {
    if (engine::GameObject* group = mVirtualJoystickGroup.Get()) group->SetActive(false);
    if (VirtualJoystick* stick = mVirtualJoystick.Get()) stick->Release();
}

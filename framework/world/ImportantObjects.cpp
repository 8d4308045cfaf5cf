/*
 * Awake claims a static slot for the first live instance and OnDestroy frees it.
 */
#include "framework/world/ImportantObjects.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ImportantObjects) {
    type.ENGINE_FIELD(dynamicObjectRoot);
}

engine::Ref<ImportantObjects> ImportantObjects::gInstance;

void ImportantObjects::Awake() {
    if (ImportantObjects* other = gInstance.Get(); other && other != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    gInstance = this;
}

void ImportantObjects::OnDestroy() {
    // A rejected duplicate is destroyed too; without this check it would clear the slot of the
    // instance that holds it.
    if (gInstance.Get() == this) gInstance.Reset();
}

/*
 * Builds the common log prefix from the component's dynamic type and its object's name, falling
 * back to fixed text when the component, registration or object is absent.
 */
#include "engine/core/ComponentLog.hpp"

#include <typeindex>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

std::string LogPrefix(const Component* component) {
    if (!component) return "Component '': ";
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*component)));
    const GameObject* go = component->GetGameObject();
    return (type ? type->Name() : std::string("Component")) + " '" + (go ? go->GetName() : std::string()) +
           "': ";
}

}  // namespace engine

/*
 * Answers category questions about a game object from its Classify component and registers that
 * component's fields. The queries share Find, so a null object or one without the component gives
 * false or 0.
 */
#include "framework/core/Classify.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

const Classify* GameObjectExtensions::Find(const engine::GameObject* object) {
    // GetComponent skips components whose destroy was requested.
    return object ? object->GetComponent<Classify>() : nullptr;
}

bool GameObjectExtensions::Is(const engine::GameObject* object, int32_t c) {
    const Classify* cls = Find(object);
    return cls && cls->Is(c);
}

bool GameObjectExtensions::IsExactly(const engine::GameObject* object, int32_t c) {
    const Classify* cls = Find(object);
    return cls && cls->IsExactly(c);
}

int32_t GameObjectExtensions::Cats(const engine::GameObject* object) {
    const Classify* cls = Find(object);
    // A 0 can mean no component or a component whose mCats is 0.
    return cls ? cls->mCats : 0;
}

ENGINE_REGISTER_COMPONENT(Classify) {
    type.ENGINE_FIELD(mDisplayName).ENGINE_FIELD(mTeam).ENGINE_FIELD(mCats).ENGINE_FIELD(mPlayerStat);
}

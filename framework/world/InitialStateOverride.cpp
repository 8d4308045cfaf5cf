/*
 * Registers the marker without fields and destroys it as it wakes.
 */
#include "framework/world/InitialStateOverride.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(InitialStateOverride) {}

void InitialStateOverride::Awake() {
    engine::Destroy(this);
}

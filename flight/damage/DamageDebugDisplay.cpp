/*
 * Registers the component by type alone, with no fields to load.
 */
#include "flight/damage/DamageDebugDisplay.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(DamageDebugDisplay) {}

/*
 * Registers DamageDebugDisplay by name and lists no fields for it.
 */
#include "flight/DamageDebugDisplay.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(DamageDebugDisplay) {}

/*
 * Registers DamageTaker by name, with no fields of its own.
 */
#include "flight/DamageTaker.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(DamageTaker) {}

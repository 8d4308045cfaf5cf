/*
 * Registers TrailController with the engine's type registry and lists no fields for it.
 */
#include "flight/TrailController.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(TrailController) {}

/*
 * Registers JetExhaustController and exposes its throttle as a named field.
 */
#include "flight/JetExhaustController.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(JetExhaustController) {
    type.Field("throttle", &JetExhaustController::throttle);
}

/*
 * Registers the type with Graphic as base and no fields.
 */
#include "framework/widgets/ZoneButton.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ZoneButton) {
    type.Base<engine::Graphic>();
}

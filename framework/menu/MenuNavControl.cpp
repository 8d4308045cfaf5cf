/*
 * Registers the component with Button as its base, adding nothing.
 */
#include "framework/menu/MenuNavControl.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(MenuNavControl) {
    type.Base<engine::Button>();
}

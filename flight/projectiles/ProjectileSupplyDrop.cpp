/*
 * Registers the supply crate's component with no fields beyond its base.
 */
#include "flight/projectiles/ProjectileSupplyDrop.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ProjectileSupplyDrop) {
    type.Base<ProjectileBase>();
}

/*
 * Registers the fields of three components that hold data only, under the same names as their
 * members.
 */
#include "framework/devtools/Placeholders.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ObjectABTester) {
    type.ENGINE_FIELD(mA).ENGINE_FIELD(mB).ENGINE_FIELD(mTestB);
}

ENGINE_REGISTER_COMPONENT(Player) {
    type.ENGINE_FIELD(mId);
}

ENGINE_REGISTER_COMPONENT(SplineVisualizer) {
    type.ENGINE_FIELD(heightAboveTerrain).ENGINE_FIELD(height);
}

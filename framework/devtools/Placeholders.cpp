#include "framework/devtools/Placeholders.hpp"

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ObjectABTester) {
    type.Field("mA", &ObjectABTester::mA)
        .Field("mB", &ObjectABTester::mB)
        .Field("mTestB", &ObjectABTester::mTestB);
}

ENGINE_REGISTER_COMPONENT(Player) {
    type.Field("mId", &Player::mId);
}

ENGINE_REGISTER_COMPONENT(SplineVisualizer) {
    type.Field("heightAboveTerrain", &SplineVisualizer::heightAboveTerrain)
        .Field("height", &SplineVisualizer::height);
}

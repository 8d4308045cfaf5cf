/*
 * Turns the object each frame by rate times frame time, so speed does not depend on frame rate: 4
 * degrees per second over 0.02 seconds is 0.08 degrees.
 */
#include "framework/widgets/RotateUIObject.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(RotateUIObject) {
    type.ENGINE_FIELD(rate).ENGINE_FIELD(ratey).ENGINE_FIELD(ratez);
}

void RotateUIObject::Update() {
    const float dt = engine::Time::DeltaTime();
    GetTransform()->Rotate(engine::Vector3(rate * dt, ratey * dt, ratez * dt), engine::Space::Self);
}

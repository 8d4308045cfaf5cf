/*
 * Applies two turns per frame in the object's own space, so the second uses the up axis as the
 * first has left it.
 */
#include "framework/behaviours/Rotate.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(Rotate) {
    type.ENGINE_FIELD(HorizontalSpeed).ENGINE_FIELD(VerticalSpeed);
}

void Rotate::Update() {
    const float dt = engine::Time::DeltaTime();  // engine frame delta, seconds
    engine::Transform* t = GetTransform();
    // At 10 degrees per second, a 0.02 s frame turns 0.2 degrees.
    t->Rotate(engine::Vector3(0, 0, 1), HorizontalSpeed * dt, engine::Space::Self);
    t->Rotate(engine::Vector3(0, 1, 0), VerticalSpeed * dt, engine::Space::Self);
}

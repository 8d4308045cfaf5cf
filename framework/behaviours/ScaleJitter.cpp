/*
 * Overwrites local scale and rotation with fresh draws, so nothing builds up between frames and
 * values set elsewhere are lost.
 */
#include "framework/behaviours/ScaleJitter.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_COMPONENT(ScaleJitter) {
    type.ENGINE_FIELD(mMinScale).ENGINE_FIELD(mMaxScale);
}

void ScaleJitter::Update() {
    engine::Transform* t = GetTransform();
    // Separate draws let the axes differ, so the object is stretched even when the limits are
    // uniform.
    const float x = engine::Random::Range(mMinScale.x, mMaxScale.x);
    const float y = engine::Random::Range(mMinScale.y, mMaxScale.y);
    const float z = engine::Random::Range(mMinScale.z, mMaxScale.z);
    t->SetLocalScale(engine::Vector3(x, y, z));
    t->SetLocalRotation(
        engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::Vector3(0, 0, 1)));
}

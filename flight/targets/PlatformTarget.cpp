/*
 * Moves its object round a circle by recomputing the position from an accumulated angle each
 * frame, with the centre and height fixed at start.
 */
#include "flight/targets/PlatformTarget.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"

ENGINE_REGISTER_COMPONENT(PlatformTarget) {
    type.ENGINE_FIELD(mRadius).ENGINE_FIELD(mRate);
}

void PlatformTarget::Start() {
    engine::Transform* t = GetTransform();
    mCenter = t->GetPosition();
    mAngle = 0;
    mOffset = engine::Vector3(mRadius, 1.1f * t->GetLocalScale().y, 0);
    t->SetPosition(mCenter + mOffset);
}

void PlatformTarget::Update() {
    const float dt = engine::Time::DeltaTime();
    mAngle += mRate * dt;
    mOffset.x = mRadius * std::cos(mAngle);
    mOffset.z = mRadius * std::sin(mAngle);
    engine::Transform* t = GetTransform();
    t->SetPosition(mCenter + mOffset);
    // The angle grows from +x toward +z, which is a negative yaw, hence the minus sign.
    t->Rotate(engine::Vector3(0, -mRate * dt * engine::Mathf::Rad2Deg, 0), engine::Space::Self);
}

/*
 * Acts in Update, so a scale set at any time before that first call is overwritten.
 */
#include "framework/behaviours/ScaleParentFix.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(ScaleParentFix) {}

void ScaleParentFix::Update() {
    GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
    engine::Destroy(this);
}

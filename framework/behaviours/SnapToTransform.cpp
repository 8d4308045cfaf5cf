/*
 * Start and Update share Snap, which reads the target anew each time, so one assigned later is
 * followed from then on.
 */
#include "framework/behaviours/SnapToTransform.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(SnapToTransform) {
    type.ENGINE_FIELD(mTarget).ENGINE_FIELD(mOffset);
}

void SnapToTransform::Snap() {
    const engine::Transform* target = mTarget.Get();
    if (!target) {
        // Checking first avoids building the prefix again every frame once the warning is out.
        if (!mWarned.Written()) mWarned.Warning(engine::LogPrefix(this) + "has no target");
        return;
    }
    GetTransform()->SetPosition(target->GetPosition() + mOffset);
}

void SnapToTransform::Start() {
    Snap();
}

void SnapToTransform::Update() {
    Snap();
}

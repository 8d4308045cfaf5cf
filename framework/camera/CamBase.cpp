/*
 * Holds what rigs share. Awake fills mCamera, and OnEnable looks the target up by tag, so a tagged
 * object replaces one given through SetTarget the next time the rig is enabled.
 */
#include "framework/camera/CamBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(CamBase) {
    type.ENGINE_FIELD(mTarget).ENGINE_FIELD(mTargetTag).ENGINE_FIELD(mTimeMode);
}

void CamBase::Awake() {
    mCamera = GetComponent<engine::Camera>();
}

void CamBase::OnEnable() {
    FindTargetFromTag();
}

void CamBase::FindTargetFromTag() {
    if (mTargetTag.empty()) return;
    if (engine::GameObject* go = engine::GameObject::FindWithTag(mTargetTag)) mTarget = go->GetTransform();
}

void CamBase::SetTarget(engine::Transform* target) {
    mTarget = target;
}

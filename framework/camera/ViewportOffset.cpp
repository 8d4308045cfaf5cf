#include "framework/camera/ViewportOffset.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(ViewportOffset) {
    type.Field("offset", &ViewportOffset::offset);
}

void ViewportOffset::Awake() {
    mCamera = GetComponent<engine::Camera>();
}

void ViewportOffset::LateUpdate() {
    engine::Camera* cam = mCamera.Get();
    if (!cam) return;
    // Local space of the object, moved so the offset point is the eye, z flipped into the
    // camera's -z-forward view space.
    const engine::Matrix4x4 eye =
        engine::Matrix4x4::TRS(engine::Vector3(-offset.x, -offset.y, offset.z),
                               engine::Quaternion::identity(), engine::Vector3(1, 1, -1));
    cam->SetWorldToCameraMatrix(eye * GetTransform()->WorldToLocalMatrix());
}

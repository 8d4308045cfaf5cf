/*
 * Overrides a camera's projection or view matrix once per frame, after its pose and field of view
 * are final. Both components fetch the camera in Awake, rebuild their matrix from scratch in
 * LateUpdate and do nothing when the object has no camera.
 */
#include "framework/camera/CameraOffsets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(PerspectiveOffset) {
    type.ENGINE_FIELD(x).ENGINE_FIELD(y);
}

void PerspectiveOffset::Awake() {
    mCam = GetComponent<engine::Camera>();
}

void PerspectiveOffset::LateUpdate() {
    engine::Camera* cam = mCam.Get();
    if (!cam) return;
    // Drops last frame's shifted matrix first, so that the size read below is that of the plain
    // lens and the shift does not build up.
    cam->ResetProjectionMatrix();
    const engine::Matrix4x4 lens = cam->GetProjectionMatrix();
    const float n = cam->GetNearClipPlane();
    const float f = cam->GetFarClipPlane();
    if (lens.m00 == 0 || lens.m11 == 0 || f == n) return;  // degenerate lens: keep the default
    // Since m00 is 2n / w, the window width follows from the lens. With n = 1, m00 = 1 and x =
    // 0.5, w is 2, the window runs from -1.5 to 0.5, and m02 becomes -0.5 while m00 stays 1.
    const float w = 2 * n / lens.m00;
    const float h = 2 * n / lens.m11;
    const float left = -w / 2 - x;
    const float right = left + w;
    const float bottom = -h / 2 - y;
    const float top = bottom + h;
    engine::Matrix4x4 p;  // all zero
    p.m00 = 2 * n / (right - left);
    p.m02 = (right + left) / (right - left);
    p.m11 = 2 * n / (top - bottom);
    p.m12 = (top + bottom) / (top - bottom);
    p.m22 = -(f + n) / (f - n);
    p.m23 = -2 * f * n / (f - n);
    p.m32 = -1;
    cam->SetProjectionMatrix(p);
}

ENGINE_REGISTER_COMPONENT(ViewportOffset) {
    type.ENGINE_FIELD(offset);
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
    // Applied right to left: world to object space, then to the eye. With offset (0, 1, 2), the
    // local point (0, 1, 5) lands at (0, 0, -3), three metres ahead; offset.z is not negated
    // because z is flipped before the shift.
    cam->SetWorldToCameraMatrix(eye * GetTransform()->WorldToLocalMatrix());
}

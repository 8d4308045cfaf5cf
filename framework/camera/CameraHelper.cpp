/*
 * Puts a camera object under the registry's control: activation first makes sure the object is
 * registered, then asks Zenn::CameraManager to make it current. The registry calls back
 * EnableAsMaster or EnableAsSlave, and only there are the camera and listener switched. Awake,
 * Start and Activate all go through Register, so the order in which helpers and registry come up
 * does not matter.
 */
#include "framework/camera/CameraHelper.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/camera/CameraOffsets.hpp"

ENGINE_REGISTER_COMPONENT(CameraHelper) {
    type.ENGINE_FIELD(activateOnAwake)
        .ENGINE_FIELD(cullDistances)
        .ENGINE_FIELD(mOnActivate)
        .ENGINE_FIELD(mLockRotZ)
        .Method("Activate", &CameraHelper::Activate);
}

void CameraHelper::Register() {
    // Tests the list as well as the reference, so a helper whose registry is gone, or that is no
    // longer listed, joins the present one.
    if (Zenn::CameraManager* known = mCameraManager.Get(); known && known->Find(this)) return;
    Zenn::CameraManager* manager = Zenn::CameraManager::instance();
    if (!manager) return;
    manager->AddCamera(this);
    mCameraManager = manager;
}

void CameraHelper::Awake() {
    // Looked up before Activate runs, because the registry reads mCam and mAudioListener during
    // activation.
    mAudioListener = GetComponent<engine::AudioListener>();
    mCam = GetComponent<engine::Camera>();
    mPerspectiveOffset = GetComponent<::PerspectiveOffset>();
    Register();
    if (activateOnAwake)
        Activate();
    else
        GetGameObject()->SetActive(false);
}

void CameraHelper::Start() {
    Register();
    // This is a second activation after the one in Awake, so mOnActivate can fire twice.
    if (activateOnAwake) Activate();
}

void CameraHelper::Activate() {
    Register();
    if (Zenn::CameraManager* manager = mCameraManager.Get())
        manager->Activate(this, Zenn::CameraManager::Transition::IMMEDIATE);
}

void CameraHelper::EnableAsMaster(bool flag) {
    if (engine::Camera* cam = mCam.Get()) cam->SetEnabled(flag);
    if (engine::AudioListener* listener = mAudioListener.Get()) listener->SetEnabled(flag);
    if (flag) mOnActivate.Invoke();
}

void CameraHelper::EnableAsSlave(bool flag) {
    if (!flag) return;
    if (engine::Camera* cam = mCam.Get()) cam->SetEnabled(false);
    if (engine::AudioListener* listener = mAudioListener.Get()) listener->SetEnabled(false);
    mOnActivate.Invoke();
}

void CameraHelper::Update() {
    if (!mLockRotZ) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 euler = t->GetLocalEulerAngles();
    // Pitch and yaw are kept: (10, 90, 15) becomes (10, 90, 0).
    t->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y, 0));
}

void CameraHelper::OnDestroy() {
    if (Zenn::CameraManager* manager = mCameraManager.Get()) manager->RemoveCamera(this);
}

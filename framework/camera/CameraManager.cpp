/*
 * Holds the list of camera helpers, makes one of them current and, in master mode, drives a single
 * rendering camera from it. The public Activate overloads resolve a name, component or index to a
 * listed helper and hand it to _Activate, which records the blend's start pose, toggles the object
 * and sets up the rendering camera. LateUpdate then moves the master, reading mAlpha to choose
 * between copying and blending. The mCur values it leaves behind are the start pose of the next
 * activation. The static instance is found or created on demand, and a quitting flag stops it from
 * being created again during shutdown.
 */
#include "framework/camera/CameraManager.hpp"

#include <algorithm>

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/CameraBlend.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraOffsets.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::CameraManager, "CameraManager", __COUNTER__) {
    using Zenn::CameraManager;
    // Only the settings are registered here; the camera list, the current camera and the blend
    // state are left out.
    type.ENGINE_FIELD(mUseMasterCamera)
        .ENGINE_FIELD(mUseGlobalClipPlanes)
        .ENGINE_FIELD(mGlobalNearClip)
        .ENGINE_FIELD(mGlobalFarClip)
        .ENGINE_FIELD(mUseGlobalClearFlags)
        .ENGINE_FIELD(mGlobalClearFlags)
        .ENGINE_FIELD(mUseGlobalLayerCullDistances)
        .ENGINE_FIELD(mGlobalLayerCullDistances)
        .ENGINE_FIELD(mTransitionTime);
}

namespace Zenn {

engine::Ref<CameraManager> CameraManager::gInstance;
bool CameraManager::gAppQuitting = false;

namespace {
// The engine value of a clear-flags number; out-of-range numbers are logged and read as sky.
engine::CameraClearFlags ClearFlagsOf(int value) {
    // With the range 1 to 4, a value of 0 or 5 is logged and becomes Skybox, while 4 passes the
    // test and is cast.
    if (value < static_cast<int>(engine::CameraClearFlags::Skybox) ||
        value > static_cast<int>(engine::CameraClearFlags::Nothing)) {
        engine::Log::Warning("CameraManager: mGlobalClearFlags " + std::to_string(value) +
                             " is not a clear-flags value (1..4); using the skybox");
        return engine::CameraClearFlags::Skybox;
    }
    return static_cast<engine::CameraClearFlags>(value);
}
}  // namespace

// No runtime counts as quitting. While a runtime is up and not quitting, the call also clears
// gAppQuitting, so callers must run it before they test that flag.
bool CameraManager::Quitting() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return true;
    if (rt->IsQuitting()) return true;
    // The flag of a run that has ended does not hold back the next one (tests run many).
    gAppQuitting = false;
    return false;
}

CameraManager* CameraManager::instance() {
    const bool quitting = Quitting();  // also clears the flag left by an earlier run
    if (gAppQuitting) return nullptr;
    // A registry that still exists is handed out even while the runtime is quitting, as long as no
    // OnDestroy has set the flag; only finding and creating are barred by the next line.
    if (CameraManager* known = gInstance.Get()) return known;
    if (quitting) return nullptr;  // nothing is searched for or created while the application shuts down
    if (CameraManager* found = engine::FindInLiveScenes<CameraManager>()) {
        // The registry found in a scene may not have had its Awake yet, so its references are
        // looked up here; mInitialized turns the later call from Awake into a no-op.
        found->Initialize();
        gInstance = found;
        return found;
    }
    engine::Runtime* rt = engine::Runtime::Current();
    engine::GameObject* go =
        engine::GameObject::CreateIn(rt->PersistentScene(), "CameraManager (created at runtime)");
    auto* created = go->AddComponent<CameraManager>();  // Awake makes it the instance
    created->Initialize();
    return created;
}

void CameraManager::Awake() {
    gAppQuitting = false;
    // The last registry to wake replaces an earlier one. Helpers already listed in the earlier one
    // stay with it while it exists, since their Register finds them there.
    gInstance = this;
    Initialize();
}

void CameraManager::Initialize() {
    // A repeated call must do nothing: it would otherwise clear mCamCurrent after a camera had
    // been activated.
    if (mInitialized) return;
    mInitialized = true;
    mCamMaster = GetComponent<engine::Camera>();
    mDefaultListener = GetComponent<engine::AudioListener>();
    mPerspectiveOffset = GetComponent<PerspectiveOffset>();
    mCamCurrent.Reset();
    mCamCurrentCam.Reset();
}

void CameraManager::OnDestroy() {
    // Only the end of the application stops registration; destroying one registry (a scene
    // unload) leaves the next one free to be found or created.
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt || rt->IsQuitting()) gAppQuitting = true;
    mCamMaster.Reset();
    mDefaultListener.Reset();
    // A replaced registry that is destroyed later must not clear the reference to its successor.
    if (gInstance.Get() == this) gInstance.Reset();
}

void CameraManager::LogNotFound(const std::string& name) {
    engine::Log::Error("  ERROR, could not find camera [" + name + "]\n");
}

CameraHelper* CameraManager::Find(const std::string& name) const {
    for (const auto& ref : cameras)
        if (CameraHelper* cam = ref.Get(); cam && cam->GetGameObject()->GetName() == name) return cam;
    return nullptr;
}

CameraHelper* CameraManager::Find(const CameraHelper* camera) const {
    if (!camera) return nullptr;
    for (const auto& ref : cameras)
        if (ref.Get() == camera) return ref.Get();
    return nullptr;
}

CameraHelper* CameraManager::Activate(const std::string& name, Transition transition) {
    CameraHelper* cam = Find(name);
    if (!cam) {
        LogNotFound(name);
        return nullptr;
    }
    _Activate(cam, transition);
    return cam;
}

CameraHelper* CameraManager::Activate(CameraHelper* camera, Transition transition) {
    CameraHelper* cam = Find(camera);
    if (!cam) {
        // A null argument is logged as "null"; a helper that exists but is not in the list is
        // logged by its object's name.
        LogNotFound(camera ? camera->GetGameObject()->GetName() : std::string("null"));
        return nullptr;
    }
    _Activate(cam, transition);
    return cam;
}

CameraHelper* CameraManager::Activate(int index, Transition transition) {
    if (index < 0 || index >= NumCameras()) {
        LogNotFound("#" + std::to_string(index));
        return nullptr;
    }
    // An entry whose object is gone still counts in NumCameras until RemoveCamera clears it out,
    // so an index within range can yield null.
    CameraHelper* cam = cameras[static_cast<size_t>(index)].Get();
    if (!cam) {
        LogNotFound("#" + std::to_string(index));
        return nullptr;
    }
    _Activate(cam, transition);
    return cam;
}

void CameraManager::AddCamera(CameraHelper* camera) {
    if (!camera || Find(camera)) return;
    cameras.emplace_back(camera);
}

void CameraManager::RemoveCamera(CameraHelper* camera) {
    // During shutdown the list and the current camera are left as they are, and the default
    // listener is not switched on.
    if (Quitting() || gAppQuitting) return;
    auto it = std::find_if(cameras.begin(), cameras.end(),
                           [camera](const engine::Ref<CameraHelper>& ref) { return ref.Get() == camera; });
    if (it != cameras.end()) cameras.erase(it);
    // The mCur values stay, but with no current camera the next _Activate takes its start pose
    // from the new camera instead of from them.
    if (camera && mCamCurrent.Get() == camera) {
        mCamCurrent.Reset();
        mCamCurrentCam.Reset();
    }
    // Entries whose objects went while the application was not told (none normally) go too.
    std::erase_if(cameras, [](const engine::Ref<CameraHelper>& ref) { return !ref; });
    // Direct mode switched the default listener off at activation, so it comes back once no camera
    // is left to hear.
    if (cameras.empty())
        if (engine::AudioListener* listener = mDefaultListener.Get()) listener->SetEnabled(true);
}

CameraHelper* CameraManager::GetCurCamera() const {
    return mCamCurrent.Get();
}

void CameraManager::DeactivateAllCameras() {
    // In master mode EnableAsSlave switches a camera off when it becomes current, so there is
    // nothing to hand over between the old and the new one.
    if (mUseMasterCamera) return;
    for (const auto& ref : cameras) {
        CameraHelper* cam = ref.Get();
        if (!cam) continue;
        if (engine::Camera* c = cam->Cam()) c->SetEnabled(false);
        if (engine::AudioListener* l = cam->mAudioListener.Get()) l->SetEnabled(false);
    }
}

void CameraManager::DeactivateAllCameraObjects() {
    for (const auto& ref : cameras)
        if (CameraHelper* cam = ref.Get()) cam->GetGameObject()->SetActive(false);
}

CameraHelper* CameraManager::CycleCamera(const CameraHelper* current, int /*category*/) const {
    if (cameras.empty()) return nullptr;
    if (!current) return cameras.front().Get();
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i].Get() == current) return cameras[(i + 1) % cameras.size()].Get();
    return nullptr;
}

void CameraManager::_Activate(CameraHelper* cam, Transition transition) {
    // cam is a raw pointer. This reference turns null if a handler run by the toggle below
    // destroys the camera, which lets the method stop before it uses cam again.
    engine::Ref<CameraHelper> keep(cam);
    engine::Camera* newCam = cam->Cam();

    // 1. The pose the blend starts from.
    if (mCamCurrent) {
        // These are the values of the last master update, so a switch in the middle of a blend
        // goes on from where the master stands, with its velocity, and does not jump.
        mPrevPosition = mCurPosition;
        mPrevRotation = mCurRotation;
        mPrevFov = mCurFov;
        mPrevVelocity = mCurVelocity;
    } else {
        // Nothing was current, so the blend starts at the new camera's own pose and at rest; a
        // SMOOTH activation then has no distance to cover from an old view.
        mPrevPosition = cam->GetTransform()->GetPosition();
        mPrevRotation = cam->GetTransform()->GetRotation();
        mPrevFov = newCam ? newCam->GetFieldOfView() : mCurFov;
        mPrevVelocity = engine::Vector3::zero();
    }

    // 2.
    DeactivateAllCameras();

    // 3. Off and on again, so every component of the camera object runs its disable and enable
    // handlers (a rig finds its target again).
    engine::GameObject* go = cam->GetGameObject();
    // Tagged before the toggle so that the enable handlers already see this object as the main
    // camera.
    go->SetTag(engine::Tag::MainCamera);
    go->SetActive(false);
    go->SetActive(true);
    if (!keep) return;  // a handler destroyed the camera: nothing is current

    // 4.
    mCamCurrent = cam;
    mCamCurrentCam = newCam;

    // An mAlpha of 1 makes the next LateUpdate copy the camera's pose, and 0 makes it blend. The
    // master does not move here, only its settings change.
    if (mUseMasterCamera) {
        // 5. The master renders; the current camera is only a pose source.
        mAlpha = transition == Transition::IMMEDIATE ? 1.0f : 0.0f;
        engine::Camera* master = mCamMaster.Get();
        if (master) master->SetEnabled(true);
        if (engine::AudioListener* l = mDefaultListener.Get()) l->SetEnabled(true);
        GetGameObject()->SetTag(engine::Tag::MainCamera);
        cam->EnableAsSlave(true);
        if (master) {
            // Clear flags and clip planes come from the global settings or else from the new
            // camera; without either, the master keeps its own. They are read once per activation,
            // so later changes on the current camera do not reach the master.
            if (mUseGlobalClearFlags)
                master->SetClearFlags(ClearFlagsOf(mGlobalClearFlags));
            else if (newCam)
                master->SetClearFlags(newCam->GetClearFlags());
            if (mUseGlobalClipPlanes) {
                master->SetNearClipPlane(mGlobalNearClip);
                master->SetFarClipPlane(mGlobalFarClip);
            } else if (newCam) {
                master->SetNearClipPlane(newCam->GetNearClipPlane());
                master->SetFarClipPlane(newCam->GetFarClipPlane());
            }
            // Cull distances have no such fallback: with the global switch clear, the master keeps
            // the distances it has.
            if (mUseGlobalLayerCullDistances) master->SetLayerCullDistances(mGlobalLayerCullDistances);
        }
        if (PerspectiveOffset* offset = mPerspectiveOffset.Get()) {
            // A camera without offsets gives zero, so the shift of the previous camera does not
            // linger on the master.
            const PerspectiveOffset* source = cam->GetPerspectiveOffset();
            offset->x = source ? source->x : 0.0f;
            offset->y = source ? source->y : 0.0f;
        }
        return;
    }

    // 6. Direct mode: the current camera renders and hears by itself.
    if (engine::Camera* master = mCamMaster.Get()) master->SetEnabled(false);
    // Goes off before EnableAsMaster switches on the camera's own listener, so the two are not on
    // together.
    if (engine::AudioListener* l = mDefaultListener.Get()) l->SetEnabled(false);
    go->SetTag(engine::Tag::MainCamera);
    cam->EnableAsMaster(true);
    if (newCam) {
        // The global values are written into the camera itself and stay there after another camera
        // becomes current.
        if (mUseGlobalClearFlags) newCam->SetClearFlags(ClearFlagsOf(mGlobalClearFlags));
        if (mUseGlobalClipPlanes) {
            newCam->SetNearClipPlane(mGlobalNearClip);
            newCam->SetFarClipPlane(mGlobalFarClip);
        }
        if (mUseGlobalLayerCullDistances) newCam->SetLayerCullDistances(mGlobalLayerCullDistances);
    }
}

void CameraManager::LateUpdate() {
    if (!mUseMasterCamera) return;
    CameraHelper* cur = mCamCurrent.Get();
    if (!cur) return;
    engine::Transform* source = cur->GetTransform();
    engine::Camera* sourceCam = mCamCurrentCam.Get();
    // A current object without a camera component still gives a position and rotation; the field
    // of view then stays as it was.
    const float sourceFov = sourceCam ? sourceCam->GetFieldOfView() : mCurFov;
    // The engine's frame delta: follows the game's time scale, 0 while the world is paused.
    const float dt = engine::Time::DeltaTime();

    // Must be saved before mCurPosition changes, or the velocity below would be zero. During a
    // blend, moving from x = 10 to x = 10.5 in 0.02 s of game time gives 25 m/s.
    mCurPositionLastFrame = mCurPosition;
    if (mAlpha < 1) {
        // mAlpha, mSmoothVel and mTimer carry the blend from one frame to the next. The target is
        // read anew each frame, so the blend follows a camera that is still moving.
        const CameraPose pose = StepCameraBlend(
            dt, mTransitionTime, {source->GetPosition(), source->GetRotation(), sourceFov},
            {mPrevPosition, mPrevVelocity, mPrevRotation, mPrevFov}, mAlpha, mSmoothVel, mTimer);
        mCurFov = pose.fov;
        mCurPosition = pose.position;
        mCurRotation = pose.rotation;
    } else {
        mCurFov = sourceFov;
        mCurPosition = source->GetPosition();
        mCurRotation = source->GetRotation();
        mCurPositionLastFrame = mCurPosition;  // a settled master measures no velocity
    }
    // Velocity in metres per second of the game clock; kept while the game clock stands.
    if (ZennTime::deltaGameTime > 0)
        mCurVelocity = (mCurPosition - mCurPositionLastFrame) / ZennTime::deltaGameTime;

    // The mCur values are updated even without a master camera, so the next activation still finds
    // a start pose.
    if (engine::Camera* master = mCamMaster.Get()) {
        master->SetFieldOfView(mCurFov);
        master->GetTransform()->SetPositionAndRotation(mCurPosition, mCurRotation);
    }
}

// Takes the pose directly, with no blend, and leaves the mCur values alone.
void CameraManager::CopyCurrentPoseToMaster() {
    engine::Camera* master = mCamMaster.Get();
    engine::Camera* current = mCamCurrentCam.Get();
    if (!master || !current) return;
    master->GetTransform()->SetPositionAndRotation(current->GetTransform()->GetPosition(),
                                                   current->GetTransform()->GetRotation());
    master->SetFieldOfView(current->GetFieldOfView());
}

// Copies the current camera's own distances whatever the mUseGlobal settings say, unlike
// _Activate.
void CameraManager::CopyCurrentCullingToMaster() {
    engine::Camera* master = mCamMaster.Get();
    engine::Camera* current = mCamCurrentCam.Get();
    if (!master || !current) return;
    const auto distances = current->GetLayerCullDistances();
    master->SetLayerCullDistances(std::vector<float>(distances.begin(), distances.end()));
    master->SetNearClipPlane(current->GetNearClipPlane());
    master->SetFarClipPlane(current->GetFarClipPlane());
}

}  // namespace Zenn

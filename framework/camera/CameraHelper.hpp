#pragma once
// CameraHelper: the component on each named camera object ("CamPlayer", "CamHangar1", ...). It
// registers its camera with Zenn::CameraManager when created and when it starts, activates it
// at once when asked to, or else deactivates its own object until the registry activates it. It
// switches its camera and audio listener on as the rendering camera (direct mode) or off as a
// pose source of the master camera (master mode), firing mOnActivate either way.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/CameraOffsets.hpp"

namespace engine {
class AudioListener;
}  // namespace engine

namespace Zenn {
class CameraManager;
}

class CameraHelper : public engine::Component {
public:
    engine::Camera* Cam() const { return mCam.Get(); }
    ::PerspectiveOffset* GetPerspectiveOffset() const { return mPerspectiveOffset.Get(); }

    // Registers if needed and activates this camera through the registry with IMMEDIATE.
    void Activate();
    // Camera, audio listener (each when present) enabled = flag; fires mOnActivate when flag is set.
    void EnableAsMaster(bool flag);
    // Nothing when flag is clear; else camera and listener off and mOnActivate fired.
    void EnableAsSlave(bool flag);

    // Looks up the components, registers, then activates itself (activateOnAwake) or deactivates
    // its own object.
    void Awake() override;
    // Registers again if needed; activates again with activateOnAwake.
    void Start() override;
    // The roll lock.
    void Update() override;
    // Leaves the registry it registered with.
    void OnDestroy() override;

    bool activateOnAwake = false;  // activate this camera when it is created
    std::vector<float> cullDistances =
        std::vector<float>(32, 0.0f);                     // per-layer distances (no operation reads them)
    engine::Event mOnActivate;                            // fired when this camera becomes current
    bool mLockRotZ = false;                               // keep the local roll at zero every frame
    engine::Ref<engine::AudioListener> mAudioListener;    // the listener on the same object, if any
    engine::Ref<engine::Camera> mCam;                     // the camera on the same object, if any
    engine::Ref<::PerspectiveOffset> mPerspectiveOffset;  // the perspective offset on the same object, if any
    engine::Ref<Zenn::CameraManager> mCameraManager;      // the registry it registered with

private:
    // Registers with the registry unless registered with one that still exists.
    void Register();
};

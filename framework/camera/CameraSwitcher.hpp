#pragma once
// CameraSwitcher: cycles through a list of cameras, holding each for a random time between
// minTime and maxTime seconds of engine frame time. Inactive until Activate (bound to an editor
// event); Deactivate stops the cycling and leaves the current camera as it is.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CameraHelper;

class CameraSwitcher : public engine::Component {
public:
    // Starts with the first camera (logged and ignored with an empty list).
    void Activate();
    void Deactivate() { mActive = false; }
    const std::vector<engine::Ref<CameraHelper>>& Cameras() const { return cameras; }
    void SetCameras(std::vector<engine::Ref<CameraHelper>> list) { cameras = std::move(list); }

    void Start() override;
    void Update() override;

    float minTime = 0;                               // shortest hold of a camera, seconds
    float maxTime = 0;                               // longest hold of a camera, seconds
    std::vector<engine::Ref<CameraHelper>> cameras;  // the cameras cycled, in order
    bool mActive = false;                            // cycling
    float timer = 0;                                 // time left on the present camera, seconds
    int camId = 0;                                   // index of the present camera in `cameras`

private:
    void ActivateCurrent();
};

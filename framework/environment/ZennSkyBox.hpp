#pragma once
// Zenn::ZennSkyBox: the sky object. Every frame it may turn about its own axes (yaw at yawRate
// degrees per second of the engine's frame delta, so it stops while the world is paused) and
// follow the main camera, fully or with a fixed height.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace Zenn {

class ZennSkyBox : public engine::Component {
public:
    // How the sky follows the main camera.
    enum class MODE : int32_t {
        Fixed = 0,             // stays where it is
        FollowMain = 1,        // at the main camera's position + offset
        FollowMainFixedY = 2,  // at the camera's x and z + offset, height offset.y
    };

    void Update() override;

    MODE mode = MODE::Fixed;   // following rule
    engine::Vector3 offset;    // metres added to the camera position
    bool yawEnabled = false;   // turn every frame
    float yawRate = 1;         // degrees per second about the own y axis
    engine::Vector3 rotation;  // the turn of the frame, degrees (x and z as set, y from yawRate)
    engine::Vector3 position;  // the position placed this frame, metres
};

}  // namespace Zenn

/*
 * Turns the sky object, then places it relative to the main camera, once per frame; the turn comes
 * first and needs no camera, so it goes on in Fixed mode too.
 */
#include "framework/environment/ZennSkyBox.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(Zenn::ZennSkyBox) {
    type.ENGINE_FIELD(mode)
        .ENGINE_FIELD(offset)
        .ENGINE_FIELD(yawEnabled)
        .ENGINE_FIELD(yawRate)
        .ENGINE_FIELD(rotation);
}

namespace Zenn {

void ZennSkyBox::Update() {
    engine::Transform* t = GetTransform();
    if (yawEnabled) {
        rotation.y = yawRate * engine::Time::DeltaTime();
        t->Rotate(rotation, engine::Space::Self);
    }
    if (mode == MODE::Fixed) return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector3 camPos = cam->GetTransform()->GetPosition();
    // With the camera at (10, 5, 3) and offset (0, 20, 0), FollowMain gives (10, 25, 3) and the
    // other mode (10, 20, 3).
    if (mode == MODE::FollowMain)
        position = camPos + offset;
    else
        position = engine::Vector3(camPos.x + offset.x, offset.y, camPos.z + offset.z);
    t->SetPosition(position);
}

}  // namespace Zenn

#include "framework/environment/ZennSkyBox.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"

ENGINE_REGISTER_COMPONENT(Zenn::ZennSkyBox) {
    using S = Zenn::ZennSkyBox;
    type.Field("mode", &S::mode)
        .Field("offset", &S::offset)
        .Field("yawEnabled", &S::yawEnabled)
        .Field("yawRate", &S::yawRate)
        .Field("rotation", &S::rotation);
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
    if (mode == MODE::FollowMain)
        position = camPos + offset;
    else
        position = engine::Vector3(camPos.x + offset.x, offset.y, camPos.z + offset.z);
    t->SetPosition(position);
}

}  // namespace Zenn

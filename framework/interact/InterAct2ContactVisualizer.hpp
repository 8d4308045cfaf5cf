#pragma once
// Zenn::InterAct2ContactVisualizer: the sphere of a second-system effect. Each time its object is
// enabled (spawned) with sphereEnable set, the sphere starts at sphereSizeStart and
// sphereColorStart, then grows and fades over sphereLifespan seconds of scaled time; the object
// then goes back to "InteractPool" (or is destroyed when not spawned from it).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
class Transform;
}

namespace Zenn {

class InterAct2ContactVisualizer : public engine::Component {
public:
    bool sphereEnable = false;                                // show the sphere
    float sphereLifespan = 0.5f;                              // seconds of scaled time
    float sphereSizeStart = 0.5f;                             // scale at the start, metres
    float sphereSizeEnd = 3;                                  // scale at the end, metres
    engine::Color sphereColorStart = engine::Color::white();  // tint at the start
    engine::Color sphereColorEnd = engine::Color::clear();    // tint at the end
    engine::Ref<engine::Transform> sphere;                    // the sphere mesh's transform
    engine::Ref<engine::Renderer> sphereRenderer;             // its renderer (looked up when needed)
    float sphereTimer = -1;                                   // seconds left (below 0: done)

    void OnEnable() override;
    void Update() override;

private:
    // Scale and tint for a progress t in 0..1.
    void Show(float t);
};

}  // namespace Zenn

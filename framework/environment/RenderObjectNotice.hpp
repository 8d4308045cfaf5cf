#pragma once
// RenderObjectNotice: calls back each time an enabled camera is about to render an object, the
// way a renderer would be told before it draws: the object's renderer must be enabled on an
// active object, on a layer in the camera's culling mask, with its bounds in the camera's frustum.
// The owner attaches it while enabled (OnEnable/OnDisable); the callback ends with the owner.
#include <functional>

namespace engine {
class Camera;
class Component;
}  // namespace engine

namespace Zenn {

class RenderObjectNotice {
public:
    using Callback = std::function<void(engine::Camera&)>;

    RenderObjectNotice() = default;
    RenderObjectNotice(const RenderObjectNotice&) = delete;
    RenderObjectNotice& operator=(const RenderObjectNotice&) = delete;
    ~RenderObjectNotice() { Detach(); }

    // Starts the callbacks for the owner's renderer (replacing an earlier attachment).
    void Attach(engine::Component* owner, Callback fn);
    // Stops them.
    void Detach();

private:
    int mId = 0;  // global pre-render listener id, 0 = not attached
};

}  // namespace Zenn

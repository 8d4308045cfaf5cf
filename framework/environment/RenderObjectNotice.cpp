/*
 * Forwards the global pre-render event to one callback, limited to cameras that can see the
 * owner's renderer.
 */
#include "framework/environment/RenderObjectNotice.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace Zenn {

void RenderObjectNotice::Attach(engine::Component* owner, Callback fn) {
    // Attaching again replaces the old listener, so one notice does not call back twice per
    // camera.
    Detach();
    engine::Ref<engine::Component> self(owner);
    mId =
        engine::Camera::AddGlobalPreRenderListener(owner, [self, fn = std::move(fn)](engine::Camera& camera) {
            // The owner is looked up at each event, since it may have been destroyed or disabled
            // since Attach.
            engine::Component* c = self.Get();
            if (!c || !c->IsActiveAndEnabled()) return;
            const engine::Renderer* renderer = c->GetGameObject()->GetComponent<engine::Renderer>();
            if (!renderer || !renderer->IsVisibleFrom(&camera)) return;
            fn(camera);
        });
}

void RenderObjectNotice::Detach() {
    if (mId != 0) engine::Camera::RemoveGlobalPreRenderListener(mId);
    mId = 0;
}

}  // namespace Zenn

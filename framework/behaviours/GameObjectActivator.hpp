#pragma once
// Zenn::GameObjectActivator: switches its direct children on or off when it starts or whenever it
// is enabled, and after delays counted down on the engine's frame delta (which follows the game
// time scale and stands still while the world is paused). Activating the children arms the
// deactivation delay, so a delayed activation is followed by a delayed deactivation.
#include <cstdint>

#include "engine/core/Component.hpp"

namespace Zenn {

class GameObjectActivator : public engine::Component {
public:
    // What happens to the children at start or on enable.
    enum class InitialState : int32_t {
        LEAVE_CHILDREN_ALONE = 0,          // nothing
        ACTIVATE_CHILDREN = 1,             // activate them when it starts
        ACTIVATE_CHIDLREN_ONENABLE = 2,    // activate them whenever it is enabled
        DEACTIVATE_CHILDREN = 3,           // deactivate them when it starts
        DEACTIVATE_CHILDREN_ONENABLE = 4,  // deactivate them whenever it is enabled
    };

    InitialState mInitialState = InitialState::LEAVE_CHILDREN_ALONE;  // start or enable action
    bool mActivateAfterDelay = false;    // activate the children mActivationDelay after start/enable
    float mActivationDelay = 0;          // seconds of engine frame time
    bool mDeActivateAfterDelay = false;  // deactivate them mDeActivationDelay after an activation
    float mDeActivationDelay = 0;        // seconds of engine frame time
    float mActivationTimer = 0;          // seconds left before the delayed activation
    float mDeActivationTimer = 0;        // seconds left before the delayed deactivation

    // Activates every direct child and arms the deactivation timer.
    void ActivateChildren();
    // Deactivates every direct child.
    void DeactivateChildren();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void SetChildrenActive(bool active);
};

}  // namespace Zenn

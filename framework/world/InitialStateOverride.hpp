#pragma once
// InitialStateOverride: an editor marker with no run-time effect; it removes itself (the
// component only, at the end of the frame) from its object when created.
#include <cstdint>

#include "engine/core/Component.hpp"

class InitialStateOverride : public engine::Component {
public:
    // The state the marker asks the editor to give its object when a scene opens.
    enum class ActivationMode : int32_t {
        INACTIVE = 0,   // the object starts inactive
        ACTIVE = 1,     // the object starts active
        NO_CHANGE = 2,  // the object keeps its saved state
    };

    void Awake() override;
};

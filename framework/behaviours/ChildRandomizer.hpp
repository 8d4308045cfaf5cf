#pragma once
// Zenn::ChildRandomizer: shows one of its direct children, chosen uniformly with the engine's
// random source, when it starts and/or whenever it is enabled. A childless object is left alone.
#include "engine/core/Component.hpp"

namespace Zenn {

class ChildRandomizer : public engine::Component {
public:
    bool mRandomizeOnStart = true;    // Randomize() when it starts
    bool mRandomizeOnEnable = false;  // Randomize() whenever it is enabled
    // Editor preview only: deactivate every child when started in the editor. The game never runs
    // in the editor, so at run time this does nothing.
    bool mDisableOnStart = false;

    // Makes one uniformly chosen child the only active one; nothing without children.
    void Randomize();
    // Deactivates every direct child (the editor preview's action).
    void Disable();

    void OnEnable() override;
    void Start() override;
};

}  // namespace Zenn

#pragma once
// Zenn::ChildRandomizer2: shows a random number (min..max, inclusive) of distinct direct children,
// each drawn uniformly with the engine's random source from those not chosen yet.
#include "engine/core/Component.hpp"

namespace Zenn {

class ChildRandomizer2 : public engine::Component {
public:
    bool randomizeOnStart = true;           // Randomize() when it starts (after the one below)
    bool randomizeOnEnable = false;         // Randomize() whenever it is enabled
    bool deactivateChildrenOnStart = true;  // Randomize() first when it starts
    int min = 1;                            // fewest children shown
    int max = 1;                            // most children shown (capped at the child count)

    // Deactivates every child, then activates a drawn number of distinct children.
    void Randomize();
    // Deactivates every direct child.
    void DeactivateAllChildren();

    void OnEnable() override;
    void Start() override;
};

}  // namespace Zenn

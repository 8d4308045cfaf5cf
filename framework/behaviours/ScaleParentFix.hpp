#pragma once
// ScaleParentFix: undoes a stray scale left on an object in its first frame: its local scale
// becomes (1, 1, 1) and the component removes itself.
#include "engine/core/Component.hpp"

class ScaleParentFix : public engine::Component {
public:
    void Update() override;
};

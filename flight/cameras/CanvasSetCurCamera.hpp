#pragma once
// CanvasSetCurCamera: keeps the canvas on its object bound to the current main camera (every frame).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Canvas.hpp"

class CanvasSetCurCamera : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;  // the canvas on the same object

    void Awake() override;
    void Update() override;
};

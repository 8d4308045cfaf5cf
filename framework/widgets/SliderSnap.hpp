#pragma once
// SliderSnap: a slider that reports its value every frame while held and springs to snapTo when
// released (a throttle-like control that returns to its rest position).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/ValueEvent.hpp"

namespace engine {
class Slider;
}

class SliderSnap : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    using OnValueChanged = engine::FloatEvent;  // carries the slider's value

    float snapTo = 0;                    // value the slider returns to on release
    OnValueChanged onValueChanged;       // the slider's value: every frame while held, and on release
    engine::Ref<engine::Slider> slider;  // the slider on the own object
    bool pressed = false;                // a pointer holds the slider

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

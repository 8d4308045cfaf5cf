/*
 * Pointer down sets pressed, which lets Update report the slider's value each frame; pointer up
 * clears it, moves the slider to snapTo and reports once more.
 */
#include "framework/widgets/SliderSnap.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Slider.hpp"

ENGINE_REGISTER_COMPONENT(SliderSnap) {
    type.ENGINE_FIELD(snapTo).ENGINE_FIELD(onValueChanged);
}

void SliderSnap::Awake() {
    // Without a slider on the own object pressed is still tracked, but no event fires.
    slider.Reset(GetComponent<engine::Slider>());
}

void SliderSnap::OnPointerDown(engine::PointerEventData&) {
    pressed = true;
}

void SliderSnap::Update() {
    if (!pressed) return;
    if (engine::Slider* s = slider.Get()) onValueChanged.Invoke(s->GetValue());
}

void SliderSnap::OnPointerUp(engine::PointerEventData&) {
    pressed = false;
    engine::Slider* s = slider.Get();
    if (!s) return;
    s->SetValue(snapTo);
    onValueChanged.Invoke(s->GetValue());  // as the slider reports it (clamped, rounded)
}

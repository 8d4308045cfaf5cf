#pragma once
// AudioEventPlayerUGUI: sound events for a UI element. Each pointer, drag, selection and
// navigation event plays its slot's event flat (at the origin, no owner) when the slot is set.
// The engine's event system has no scroll, update-selected or cancel events; those handlers are
// plain calls for code that raises them.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "framework/audio/AudioEvent.hpp"
#include "framework/audio/AudioEventTrack.hpp"

class AudioEventPlayerUGUI : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IDragHandler,
                             public engine::ISelectHandler,
                             public engine::IDeselectHandler,
                             public engine::IMoveHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::ISubmitHandler {
public:
    engine::Ref<AudioEvent> onPointerDown;     // pointer pressed on the element
    engine::Ref<AudioEvent> onPointerUp;       // pointer released
    engine::Ref<AudioEvent> onPointerClick;    // pressed and released on it
    engine::Ref<AudioEvent> onPointerEnter;    // pointer moved onto it
    engine::Ref<AudioEvent> onPointerExit;     // pointer moved off it
    engine::Ref<AudioEvent> onBeginDrag;       // a drag began
    engine::Ref<AudioEvent> onEndDrag;         // a drag ended
    engine::Ref<AudioEvent> onDrag;            // each drag move
    engine::Ref<AudioEvent> onScroll;          // a scroll over it
    engine::Ref<AudioEvent> onUpdateSelected;  // each frame while selected
    engine::Ref<AudioEvent> onSelect;          // became the selection
    engine::Ref<AudioEvent> onDeselect;        // lost the selection
    engine::Ref<AudioEvent> onMove;            // a navigation move
    engine::Ref<AudioEvent> onPotentialDrag;   // a press that may become a drag
    engine::Ref<AudioEvent> onSubmit;          // submit pressed while selected
    engine::Ref<AudioEvent> onCancel;          // cancel pressed while selected
    bool stopOnPointerUp = false;              // kept for the record; no effect
    engine::Event finishedCallback;            // kept for the record; not fired
    engine::Ref<AudioEventTrack> track;        // kept for the record; not used

    // Plays a given event flat when it is not none (bindable with an object argument).
    void Play(engine::Object* audioEvent);

    void OnPointerClick(engine::PointerEventData&) override { PlayFlat(onPointerClick); }
    void OnPointerDown(engine::PointerEventData&) override { PlayFlat(onPointerDown); }
    void OnPointerUp(engine::PointerEventData&) override { PlayFlat(onPointerUp); }
    void OnPointerEnter(engine::PointerEventData&) override { PlayFlat(onPointerEnter); }
    void OnPointerExit(engine::PointerEventData&) override { PlayFlat(onPointerExit); }
    void OnBeginDrag(engine::PointerEventData&) override { PlayFlat(onBeginDrag); }
    void OnEndDrag(engine::PointerEventData&) override { PlayFlat(onEndDrag); }
    void OnDrag(engine::PointerEventData&) override { PlayFlat(onDrag); }
    void OnScroll(engine::PointerEventData&) { PlayFlat(onScroll); }
    void OnUpdateSelected(engine::BaseEventData&) { PlayFlat(onUpdateSelected); }
    void OnSelect(engine::BaseEventData&) override { PlayFlat(onSelect); }
    void OnDeselect(engine::BaseEventData&) override { PlayFlat(onDeselect); }
    void OnMove(engine::AxisEventData&) override { PlayFlat(onMove); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { PlayFlat(onPotentialDrag); }
    void OnSubmit(engine::BaseEventData&) override { PlayFlat(onSubmit); }
    void OnCancel(engine::BaseEventData&) { PlayFlat(onCancel); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    static void PlayFlat(const engine::Ref<AudioEvent>& slot);
};

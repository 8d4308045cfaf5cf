#pragma once
// ZennButton: a UI button that sounds its state changes through the UI pool: highlight when the
// pointer comes over it, press when it goes down, release when it comes up, and click on a
// click or a submit (before the button's own click handling). Entering with the pointer also
// makes it the event system's selection.
//
// Sounds per state change (from the last state seen to the new one; every other pair is silent):
// Normal -> Highlighted: highlight; Highlighted or Normal -> Pressed: press;
// Pressed -> Highlighted or Normal: release.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"

class ZennButton : public engine::Button {
public:
    int mHotKey1 = 0;                               // key code kept with the settings; nothing reads it
    engine::Ref<engine::AudioClip> mClipHighlight;  // Normal -> Highlighted
    float mVolHighlight = 1.0f;                     // linear 0..1
    engine::Ref<engine::AudioClip> mClipPress;      // -> Pressed
    float mVolPress = 1.0f;                         // linear 0..1
    engine::Ref<engine::AudioClip> mClipRelease;    // Pressed -> Highlighted or Normal
    float mVolRelease = 1.0f;                       // linear 0..1
    engine::Ref<engine::AudioClip> mClipClick;      // click or submit
    float mVolClick = 1.0f;                         // linear 0..1
    SelectionState mCurrentSelectionState = SelectionState::Normal;  // last state seen

    static engine::Ref<engine::EventSystem> gEventSystem;  // looked up by the first button that starts

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnSubmit(engine::BaseEventData& data) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

/*
 * Compares each new selection state with the last one seen, and lets that pair pick at most one
 * clip; clicks and submits play theirs straight from the event handlers. All sounds go through one
 * helper that asks for the shared UI pool at the moment of playing, so a button owns no audio
 * source. The transition, pointer and submit overrides end in the base button, which still does
 * its own work.
 */
#include "framework/audio/ZennButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/audio/ZennUiAudioManager.hpp"

ENGINE_REGISTER_COMPONENT(ZennButton) {
    type.Base<engine::Button>()
        .ENGINE_FIELD(mHotKey1)
        .ENGINE_FIELD(mClipHighlight)
        .ENGINE_FIELD(mVolHighlight)
        .ENGINE_FIELD(mClipPress)
        .ENGINE_FIELD(mVolPress)
        .ENGINE_FIELD(mClipRelease)
        .ENGINE_FIELD(mVolRelease)
        .ENGINE_FIELD(mClipClick)
        .ENGINE_FIELD(mVolClick);
}

engine::Ref<engine::EventSystem> ZennButton::gEventSystem;

namespace {

void PlayUi(const engine::Ref<engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    if (auto* pool = Zenn::Audio::ZennUiAudioManager::Instance()) pool->PlayClip(clip.Get(), volume);
}

}  // namespace

// Takes over the state the button already has, so later transitions are compared with that and not
// with the field's default.
void ZennButton::Start() {
    mCurrentSelectionState = GetCurrentSelectionState();
    if (!gEventSystem) gEventSystem = engine::EventSystem::current();
}

void ZennButton::DoStateTransition(SelectionState state, bool instant) {
    using S = SelectionState;
    const S from = mCurrentSelectionState;
    // A hover, press and let-go gives Normal, Highlighted, Pressed, Highlighted and so plays
    // highlight, press, release; a repeat of the same state matches no branch.
    if (from == S::Normal && state == S::Highlighted) {
        PlayUi(mClipHighlight, mVolHighlight);
    } else if ((from == S::Highlighted || from == S::Normal) && state == S::Pressed) {
        PlayUi(mClipPress, mVolPress);
    } else if (from == S::Pressed && (state == S::Highlighted || state == S::Normal)) {
        PlayUi(mClipRelease, mVolRelease);
    }
    // Recorded for silent pairs too, or the next change would be judged against an outdated state.
    mCurrentSelectionState = state;
    engine::Button::DoStateTransition(state, instant);
}

void ZennButton::OnPointerEnter(engine::PointerEventData& data) {
    if (engine::EventSystem* es = gEventSystem.Get()) es->SetSelectedGameObject(GetGameObject());
    engine::Button::OnPointerEnter(data);
}

void ZennButton::OnPointerClick(engine::PointerEventData& data) {
    PlayUi(mClipClick, mVolClick);
    engine::Button::OnPointerClick(data);
}

void ZennButton::OnSubmit(engine::BaseEventData& data) {
    PlayUi(mClipClick, mVolClick);
    engine::Button::OnSubmit(data);
}

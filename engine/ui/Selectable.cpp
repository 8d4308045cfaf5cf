/*
 * Tracks pointer and selection flags for a control, turns them into one visual state and finds the
 * neighbour a navigation move should reach. The pointer and selection handlers set their flag and
 * call EvaluateAndTransition, which compares the resulting state with mApplied and hands a change
 * to DoStateTransition; Update polls the same way. Select goes through the event system, and
 * mHasSelection turns on when OnSelect comes back. Enabled controls share one static list, filled
 * in OnEnable and trimmed in OnDisable, which FindSelectable searches.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteField.hpp"

ENGINE_REGISTER_TYPE_AS(engine::ColorBlock, "ColorBlock", __COUNTER__) {
    type.ENGINE_FIELD(normalColor);
    type.ENGINE_FIELD(highlightedColor);
    type.ENGINE_FIELD(pressedColor);
    type.ENGINE_FIELD(selectedColor);
    type.ENGINE_FIELD(disabledColor);
    type.ENGINE_FIELD(colorMultiplier);
    type.ENGINE_FIELD(fadeDuration);
}

ENGINE_REGISTER_TYPE_AS(engine::SpriteState, "SpriteState", __COUNTER__) {
    type.ENGINE_FIELD(highlightedSprite);
    type.ENGINE_FIELD(pressedSprite);
    type.ENGINE_FIELD(selectedSprite);
    type.ENGINE_FIELD(disabledSprite);
}

ENGINE_REGISTER_TYPE_AS(engine::Navigation, "Navigation", __COUNTER__) {
    type.ENGINE_FIELD(mode);
    type.ENGINE_FIELD(selectOnUp);
    type.ENGINE_FIELD(selectOnDown);
    type.ENGINE_FIELD(selectOnLeft);
    type.ENGINE_FIELD(selectOnRight);
}

// Configuration is registered here, while the pointer, selection and applied-state flags are left
// out because they describe the running control and are rebuilt by events.
ENGINE_REGISTER_TYPE_AS(engine::Selectable, "Selectable", __COUNTER__) {
    type.ENGINE_FIELD(interactable);
    type.ENGINE_FIELD(transition);
    type.ENGINE_FIELD(colors);
    type.ENGINE_FIELD(spriteState);
    type.ENGINE_FIELD(targetGraphic);
    type.ENGINE_FIELD(navigation);
    type.Method("SetInteractable", &engine::Selectable::SetInteractable);
    type.Method("Select", &engine::Selectable::Select);
}

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists however early the first
// control is enabled.
std::vector<Ref<Selectable>>& Enabled() {
    static std::vector<Ref<Selectable>> list;
    return list;
}
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && mGroups.On(GetGameObject()).interactable;
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    // Tests the combined result rather than the argument: passing true under a canvas group that
    // blocks interaction still gives up the selection.
    if (!IsInteractable()) {
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

// The order of the tests is the priority. A selected control with the pointer over it shows
// Selected, and shows Pressed while the pointer is held down.
Selectable::SelectionState Selectable::GetCurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (mPointerDown) return SelectionState::Pressed;
    if (mHasSelection) return SelectionState::Selected;
    if (mPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// An inactive control applies nothing and leaves mApplied untouched. Otherwise the new state is
// recorded before DoStateTransition runs, so an override that reads GetAppliedState sees the state
// being applied.
void Selectable::EvaluateAndTransition(bool force) {
    if (!IsActive()) return;
    const SelectionState state = GetCurrentSelectionState();
    if (!force && mHasApplied && state == mApplied) return;
    // The first application after enabling has no earlier state to fade from, so it counts as
    // instant, as does a forced one.
    const bool instant = !mHasApplied || force;
    mApplied = state;
    mHasApplied = true;
    DoStateTransition(state, instant);
}

// The second parameter is unnamed because both built-in transitions take effect at once; it
// matters to overrides. None and Animation match neither branch and change nothing.
void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* graphic = targetGraphic.Get();
    if (transition == Transition::ColorTint && graphic) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal:
                c = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
        }
        graphic->SetTint(c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        // The cast gives null both for a missing graphic and for one that is not an Image, and the
        // swap is then skipped.
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            // Starts empty and stays so for Normal, which clears the override left by an earlier
            // state.
            Sprite s;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState.disabledSprite;
                    break;
            }
            image->overrideSprite = s;
        }
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A request made while the event system is already changing its selection is dropped, which
    // keeps selection handlers from nesting another change.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    mPointerDown = true;  // before selecting, so the press shows rather than the selection
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    mPointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    mPointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    mPointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    mHasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    mHasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData& data) {
    // The move is marked used when a neighbour is found, even if its Select then declines; with no
    // neighbour the event stays unused.
    if (Selectable* next = FindSelectable(data.moveDir)) {
        data.used = true;
        next->Select();
    }
}

void Selectable::OnEnable() {
    auto& list = Enabled();
    // The search keeps a control from being listed twice. A control that is disabled and enabled
    // again goes to the end, which affects how ties are settled in FindSelectable.
    if (std::find(list.begin(), list.end(), Ref<Selectable>(this)) == list.end()) list.emplace_back(this);
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Also sweeps out entries whose control no longer exists.
    std::erase_if(Enabled(), [this](const Ref<Selectable>& r) { return !r || r.Get() == this; });
    mPointerDown = false;
    mPointerInside = false;
    // Gives the selection back if the event system still points here, then clears the flag
    // directly so it is off whether or not OnDeselect arrives.
    if (mHasSelection) {
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
        mHasSelection = false;
    }
    // Forgetting the applied state makes the next evaluation apply again, even if the state is the
    // same as before.
    mHasApplied = false;
}

// Polling picks up changes that raise no event here, such as interactable written directly or a
// canvas group above being switched.
void Selectable::Update() {
    EvaluateAndTransition();
}

// Filters out dead and inactive entries. The result holds raw pointers, so use it at once rather
// than keeping it.
std::vector<Selectable*> Selectable::AllSelectables() {
    std::vector<Selectable*> out;
    for (auto& r : Enabled())
        if (Selectable* s = r.Get(); s && s->IsActive()) out.push_back(s);
    return out;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    const Navigation::Mode mode = navigation.mode;
    if (mode == Navigation::Mode::None || direction == MoveDirection::None) return nullptr;
    // Explicit mode never falls back to the search: an empty, inactive or non-interactable target,
    // or one without a Selectable, ends the move with null.
    if (mode == Navigation::Mode::Explicit) {
        const Ref<GameObject>* target = nullptr;
        switch (direction) {
            case MoveDirection::Up:
                target = &navigation.selectOnUp;
                break;
            case MoveDirection::Down:
                target = &navigation.selectOnDown;
                break;
            case MoveDirection::Left:
                target = &navigation.selectOnLeft;
                break;
            case MoveDirection::Right:
                target = &navigation.selectOnRight;
                break;
            case MoveDirection::None:
                break;
        }
        GameObject* go = target ? target->Get() : nullptr;
        Selectable* s = go ? go->GetComponent<Selectable>() : nullptr;
        return s && s->IsActive() && s->IsInteractable() ? s : nullptr;
    }
    const bool horizontalMove = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if ((mode == Navigation::Mode::Horizontal && !horizontalMove) ||
        (mode == Navigation::Mode::Vertical && horizontalMove))
        return nullptr;
    // Directions are world axes, so a rotated control still looks for its neighbours along world x
    // and y.
    Vector3 dir;
    switch (direction) {
        case MoveDirection::Left:
            dir = Vector3(-1, 0, 0);
            break;
        case MoveDirection::Right:
            dir = Vector3(1, 0, 0);
            break;
        case MoveDirection::Up:
            dir = Vector3(0, 1, 0);
            break;
        case MoveDirection::Down:
            dir = Vector3(0, -1, 0);
            break;
        case MoveDirection::None:
            break;
    }
    // Averaging two opposite corners gives the middle of the rectangle wherever its pivot lies;
    // without a RectTransform the transform's position stands in.
    auto centre = [](const Selectable* s) {
        const RectTransform* rt = s->GetComponent<RectTransform>();
        if (!rt) return s->GetTransform()->GetPosition();
        const auto c = rt->GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    };
    const Vector3 from = centre(this);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : AllSelectables()) {
        // Controls with navigation mode None are passed over as targets too, not just as starting
        // points.
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vector3 v = centre(s) - from;
        const float dot = Vector3::Dot(dir, v);
        // Drops controls behind, exactly beside or at the same point, so the division below never
        // sees a zero length.
        if (dot <= 0) continue;
        // Nearer and straighter ahead scores higher.
        const float score = dot / v.SqrMagnitude();
        // The score is the cosine of the angle divided by the distance. Moving right, a control at
        // offset (100, 0) scores 100 / 10000 = 0.01 and one at (60, 60) scores 60 / 7200 = 0.0083,
        // so the straight one wins. On a tie the control enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine

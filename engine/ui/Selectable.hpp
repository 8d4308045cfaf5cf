#pragma once
// Selectable: the base of every control (buttons, toggles, sliders, input fields). It tracks
// whether the pointer is inside and down and whether the control is selected, derives a visual
// state from them and applies it through DoStateTransition (a colour tint or a sprite swap on the
// target graphic, at once; subclasses may override it). It also moves the selection by navigation.
//
// A control is interactable when its own interactable flag is on and no enabled CanvasGroup above
// says otherwise. The visual state is, in priority order: Disabled (not interactable), Pressed
// (pointer down on it), Selected (the event system's selection), Highlighted (pointer inside),
// Normal. It is re-evaluated on every pointer and selection event and every frame.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class Graphic;
class Image;
class RectTransform;

// Tints of a colour transition, per state.
struct ColorBlock {
    Color normalColor = Color::white();                             // no pointer, not selected
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};  // pointer inside
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};      // pointer down on it
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};     // selected
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};  // not interactable
    float colorMultiplier = 1.0f;  // every tint is multiplied by this (alpha too)
    float fadeDuration = 0.1f;     // seconds a drawn cross-fade would take; headless tints apply at once
};

// Sprites of a sprite-swap transition, per state (an empty sprite keeps the normal one).
struct SpriteState {
    Sprite highlightedSprite;  // pointer inside
    Sprite pressedSprite;      // pointer down on it
    Sprite selectedSprite;     // selected
    Sprite disabledSprite;     // not interactable
};

// How navigation leaves a control.
struct Navigation {
    // Which moves are allowed and how the next control is found.
    enum class Mode {
        None = 0,        // no navigation
        Horizontal = 1,  // left and right only, nearest control that way
        Vertical = 2,    // up and down only, nearest control that way
        Automatic = 3,   // all four, nearest control that way
        Explicit = 4,    // the controls named below
    };
    Mode mode = Mode::Automatic;    // how moves are resolved
    Ref<GameObject> selectOnUp;     // Explicit: target of an up move
    Ref<GameObject> selectOnDown;   // Explicit: target of a down move
    Ref<GameObject> selectOnLeft;   // Explicit: target of a left move
    Ref<GameObject> selectOnRight;  // Explicit: target of a right move
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    // The visual state of a control.
    enum class SelectionState {
        Normal = 0,       // nothing going on
        Highlighted = 1,  // pointer inside
        Pressed = 2,      // pointer down on it
        Selected = 3,     // the event system's selection
        Disabled = 4,     // not interactable
    };
    // How a state shows.
    enum class Transition {
        None = 0,        // nothing changes
        ColorTint = 1,   // the target graphic is tinted by colors
        SpriteSwap = 2,  // the target image shows the state's sprite
        Animation = 3,   // an animator would play the state's trigger (nothing headless)
    };

    bool interactable = true;                       // the control's own switch
    Transition transition = Transition::ColorTint;  // how states show
    ColorBlock colors;                              // ColorTint tints
    SpriteState spriteState;                        // SpriteSwap sprites
    Ref<Graphic> targetGraphic;                     // what the transition acts on
    Navigation navigation;                          // how navigation leaves the control

    // interactable, and no enabled canvas group above says otherwise.
    bool IsInteractable() const;
    void SetInteractable(bool on);
    // Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }
    SelectionState GetCurrentSelectionState() const;
    // The state last applied through DoStateTransition.
    SelectionState GetAppliedState() const { return mApplied; }
    bool IsPointerInside() const { return mPointerInside; }
    bool IsPointerDown() const { return mPointerDown; }
    bool IsSelected() const { return mHasSelection; }

    // Makes this the event system's selection.
    virtual void Select();
    // The control a move in a direction lands on, or null (navigation rules above).
    Selectable* FindSelectable(MoveDirection direction) const;
    // Every enabled selectable on an active object, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Applies a state: ColorTint sets the target graphic's tint to the state's colour x
    // colorMultiplier, SpriteSwap sets the target image's override sprite. `instant` is true when
    // the control has just been enabled.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Applies the current state when it differs from the last applied one (or always with force).
    void EvaluateAndTransition(bool force = false);

private:
    bool mPointerInside = false;                       // a pointer is inside the control
    bool mPointerDown = false;                         // a pointer went down on it and is not up yet
    bool mHasSelection = false;                        // it is the event system's selection
    SelectionState mApplied = SelectionState::Normal;  // last applied state
    bool mHasApplied = false;                          // mApplied holds a state
    mutable CanvasGroup::EffectCache mGroups;          // what the canvas groups above it say
};

}  // namespace engine

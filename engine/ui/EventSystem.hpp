#pragma once
// EventSystem: turns pointer input into UI events and keeps the selected object.
//
// Pointers come from a feed polled in the event system's Update (by default the engine's Input:
// touches by finger id, the mouse as kMousePointerId), or are injected directly with
// PointerDown / PointerMove / PointerUp (the UI driver does this); either way each event is
// processed at once, inside the call:
// - down: the topmost raycast target under the point (see RaycastAll) gets enter, then the down
//   event goes to it or its nearest ancestor with a down handler (else the nearest click handler
//   takes the press); the nearest drag handler is told a drag may follow. A press on something
//   that is not the selected object's select handler clears the selection first.
// - move: enter and exit follow the pointer; once a pressed pointer has moved pixelDragThreshold
//   pixels or more from where it went down, the drag handler gets begin-drag, then drag on every
//   move. When the press and the drag are taken by different objects, the pressed one gets its up
//   event as the drag begins and can no longer be clicked.
// - up: up to the pressed object; a click when the release is over the same click handler and
//   the press is still eligible; end-drag when dragging. A lifted finger exits everything it was
//   inside; the mouse stays where it is.
//
// Raycast order: canvases by effective sorting order (higher first); within one order, later in
// scene and hierarchy order first (a later sibling, or a child, lies above). See Graphic::Raycast
// for what can be hit.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;        // the graphic hit
    int sortingOrder = 0;        // effective sorting order of its canvas
    int depth = 0;               // position in scene and hierarchy order (higher lies above)
};

// A pointer event from a feed.
struct PointerInput {
    // What the pointer did.
    enum class Kind {
        Down = 0,  // went down at position
        Move = 1,  // moved to position (pressed or hovering)
        Up = 2,    // went up at position
    };
    int pointerId = kMousePointerId;  // finger id, or kMousePointerId
    Kind kind = Kind::Move;           // what happened
    Vector2 position;                 // screen pixels, origin bottom-left
};

// Where the event system's pointer events come from each frame.
class IPointerFeed {
public:
    virtual ~IPointerFeed() = default;
    // Appends this frame's pointer events in the order they happened.
    virtual void Poll(std::vector<PointerInput>& events) = 0;
};

// The engine's Input as a pointer feed: touch phases become down, move and up (cancel counts as
// up); without touches the left mouse button and mouse moves do.
class InputPointerFeed final : public IPointerFeed {
public:
    void Poll(std::vector<PointerInput>& events) override;

private:
    bool mHasMouse = false;  // mLastMouse holds a position
    Vector2 mLastMouse;      // mouse position at the last poll, pixels
};

class EventSystem final : public Component {
public:
    bool sendNavigationEvents = true;         // arrow keys and Submit move and press the selection
    int pixelDragThreshold = 10;              // pixels a pressed pointer moves before a drag begins
    Ref<GameObject> firstSelectedGameObject;  // selected when navigation starts with nothing selected

    // The event system in charge: the first enabled one, in the order they were enabled.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return mSelected.Get(); }
    // Deselects the old object (its deselect handlers), selects the new (its select handlers).
    // Ignored while a selection change is running.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return mSelecting; }
    // True when the pointer (any pointer for kMousePointerId when no mouse state exists) is over a
    // raycast target.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

    // Every raycast target under the screen point, topmost first, over all loaded scenes.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost one's object, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);

    // Injected pointer events, processed at once.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // The state of a pointer, or null when the system has not seen it (or a finger was lifted).
    const PointerEventData* GetPointer(int pointerId) const;

    // Navigation and typing on the selected object. Navigate and Submit do nothing (false) while
    // sendNavigationEvents is off. SendText goes to the selected object's text handler.
    bool Navigate(MoveDirection direction);
    bool Submit();
    bool SendText(const std::string& characters);

    // The feed polled each Update; null polls nothing. Not owned; the default is the Input feed.
    void SetPointerFeed(IPointerFeed* feed) { mFeed = feed; }
    IPointerFeed* GetPointerFeed() const { return mFeed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& State(int pointerId);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);

    std::map<int, PointerEventData> mPointers;  // by pointer id
    Ref<GameObject> mSelected;                  // the selected object
    bool mSelecting = false;                    // inside SetSelectedGameObject
    InputPointerFeed mInputFeed;                // the default feed
    IPointerFeed* mFeed = &mInputFeed;          // polled each Update
};

}  // namespace engine

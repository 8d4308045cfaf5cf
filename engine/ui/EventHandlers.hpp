#pragma once
// The pointer, drag, selection and text events of the UI, and the handler interfaces a component
// implements to receive them. The event system sends each event to the object under the pointer
// and, when that object has no handler for it, to the nearest ancestor that has one
// (ExecuteEvents::ExecuteHierarchy). Only enabled components on active objects receive events.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Camera;

// Pointer id of the mouse; touches use their finger ids (0 and up).
inline constexpr int kMousePointerId = -1;

// Direction of a navigation move.
enum class MoveDirection {
    Left = 0,   // towards smaller x
    Up = 1,     // towards larger y
    Right = 2,  // towards larger x
    Down = 3,   // towards smaller y
    None = 4,   // no move
};

// What one pointer is doing, handed to every pointer and drag handler.
struct PointerEventData {
    int pointerId = kMousePointerId;        // finger id, or kMousePointerId
    Vector2 position;                       // current screen position, pixels from the bottom-left
    Vector2 delta;                          // movement since the last event of this pointer, pixels
    Vector2 pressPosition;                  // where the press began, pixels
    Ref<GameObject> pointerCurrentRaycast;  // topmost raycast target under the pointer now
    Ref<GameObject> pointerEnter;           // object the pointer is inside (for enter and exit)
    Ref<GameObject> pointerPress;           // object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;        // raycast target that was pressed, handler or not
    Ref<GameObject> pointerDrag;            // object that takes the drag, if any
    bool pressed = false;                   // the pointer is down
    bool dragging = false;                  // a drag began (moved past the drag threshold)
    bool eligibleForClick = false;          // release on pointerPress clicks it
    bool useDragThreshold = true;           // false (set at the potential-drag notice): drags begin at once
    bool used = false;                      // a handler marked the event as consumed
};

// Selection, navigation and text events.
struct BaseEventData {
    bool used = false;  // a handler marked the event as consumed
};
struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;  // direction of the navigation move
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    // At the press, on the object that would take a drag.
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};
// Typed characters for the selected object (an input field being edited): printable text,
// "\b" for a backspace, "\n" to end editing.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& characters) = 0;
};

class ExecuteEvents {
public:
    // The handlers of H on the object (enabled components, object active in the hierarchy).
    template <class H>
    static std::vector<H*> HandlersOn(GameObject* go) {
        std::vector<H*> out;
        if (!go || !go->ActiveInHierarchy()) return out;
        for (auto& c : go->Components()) {
            if (c->IsDestroying() || !c->GetEnabled()) continue;
            if (auto* h = detail::ComponentAs<H>(c.get())) out.push_back(h);
        }
        return out;
    }
    // Calls fn on every handler of H on the object; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn) {
        auto handlers = HandlersOn<H>(go);
        for (H* h : handlers)
            fn(*h);
        return !handlers.empty();
    }
    // The object itself or its nearest ancestor with a handler of H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->GetParent())
            if (!HandlersOn<H>(g).empty()) return g;
        return nullptr;
    }
    // Executes on GetEventHandler<H>(go); returns the object that handled it, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine

/*
 * Turns raw pointer input, arrow keys and text into handler calls on UI objects. Update polls the
 * feed and passes its events in order to PointerDown, PointerMove and PointerUp, which keep one
 * PointerEventData per pointer id in mPointers. Each new position is raycast against the graphics,
 * then enter and exit, press, drag and click follow from the topmost hit. Selection is separate
 * state that Navigate, Submit and SendText send to. Handlers may destroy objects or change the
 * selection, so targets are held as Refs and read again between calls.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

ENGINE_REGISTER_TYPE_AS(engine::EventSystem, "EventSystem", __COUNTER__) {
    type.ENGINE_FIELD(sendNavigationEvents);
    type.ENGINE_FIELD(pixelDragThreshold);
    type.ENGINE_FIELD(firstSelectedGameObject);
}

namespace engine {

namespace {
// Enabled systems in the order they were enabled. The first live one is the current system, and
// when it is disabled the next takes over.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}
}  // namespace

// ---- feed ----

void InputPointerFeed::Poll(std::vector<PointerInput>& events) {
    const int touches = Input::TouchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch t = Input::GetTouch(i);
        PointerInput e;
        e.pointerId = t.fingerId;
        e.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                e.kind = PointerInput::Kind::Down;
                break;
            case TouchPhase::Moved:
                e.kind = PointerInput::Kind::Move;
                break;
            case TouchPhase::Stationary:
                // A resting finger yields no event, so its pointer state stays as the last event
                // left it.
                continue;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                e.kind = PointerInput::Kind::Up;
                break;
        }
        events.push_back(e);
    }
    // While a touch exists the mouse is not read, so one finger is not reported a second time as a
    // mouse press. mLastMouse stays unchanged meanwhile, and a mouse that ends up elsewhere gives
    // a Move on the first poll without touches.
    if (touches > 0) return;
    const Vector3 m = Input::MousePosition();
    const Vector2 mouse(m.x, m.y);
    // The first poll has no earlier position to compare with and so sends no Move. Move, Down, Up
    // is the order that lets a press and release within one frame still make a click.
    if (mHasMouse && mouse != mLastMouse)
        events.push_back({kMousePointerId, PointerInput::Kind::Move, mouse});
    if (Input::GetMouseButtonDown(0)) events.push_back({kMousePointerId, PointerInput::Kind::Down, mouse});
    if (Input::GetMouseButtonUp(0)) events.push_back({kMousePointerId, PointerInput::Kind::Up, mouse});
    mHasMouse = true;
    mLastMouse = mouse;
}

// ---- the system ----

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    // Refs to destroyed systems are dropped before the front one is taken, otherwise a dead entry
    // could hide a live system behind it.
    std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r; });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    if (std::find(systems.begin(), systems.end(), Ref<EventSystem>(this)) == systems.end())
        systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Leaves the list before the handlers below run, so current() no longer returns this system to
    // them.
    std::erase_if(EnabledSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    // Pointers in flight are dropped: their objects get exit and up, as if lifted.
    for (auto& entry : mPointers) {
        auto& data = entry.second;  // a plain reference: lambdas cannot capture structured bindings
        // Up, end of drag, then exit, the same order as in PointerUp, but without a click: a press
        // cut short must not trigger anything.
        if (GameObject* press = data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (data.dragging)
            if (GameObject* drag = data.pointerDrag.Get())
                ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        HandleEnterExit(data, nullptr);
    }
    mPointers.clear();
}

void EventSystem::Update() {
    // With several systems enabled only the current one polls, so input is not handled twice.
    if (current() != this) return;
    if (mFeed) {
        std::vector<PointerInput> events;
        mFeed->Poll(events);
        for (const PointerInput& e : events) {
            switch (e.kind) {
                case PointerInput::Kind::Down:
                    PointerDown(e.pointerId, e.position);
                    break;
                case PointerInput::Kind::Move:
                    PointerMove(e.pointerId, e.position);
                    break;
                case PointerInput::Kind::Up:
                    PointerUp(e.pointerId, e.position);
                    break;
            }
        }
    }
    // Keys are read only alongside the built-in feed. With another feed installed, or none,
    // navigation happens only through direct calls to Navigate and Submit.
    if (sendNavigationEvents && mFeed == &mInputFeed) {
        if (Input::GetKeyDown(KeyCode::LeftArrow)) Navigate(MoveDirection::Left);
        if (Input::GetKeyDown(KeyCode::RightArrow)) Navigate(MoveDirection::Right);
        if (Input::GetKeyDown(KeyCode::UpArrow)) Navigate(MoveDirection::Up);
        if (Input::GetKeyDown(KeyCode::DownArrow)) Navigate(MoveDirection::Down);
        if (Input::GetKeyDown(KeyCode::Return)) Submit();
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A call made from within OnDeselect or OnSelect is dropped, which keeps two handlers from
    // selecting back and forth without end.
    if (mSelecting) return;
    if (mSelected.Get() == selected) return;
    mSelecting = true;
    BaseEventData data;
    if (GameObject* old = mSelected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Switched between the two notices: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one.
    mSelected.Reset(selected);
    if (selected)
        ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    mSelecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = mPointers.find(pointerId);
    if (it == mPointers.end()) {
        // A query for the mouse when it has no state falls back to the first pointer in mPointers,
        // so a touch-only session still gets an answer for the mouse id.
        if (pointerId != kMousePointerId || mPointers.empty()) return false;
        it = mPointers.begin();
    }
    return it->second.pointerCurrentRaycast.Get() != nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return hits;
    int depth = 0;
    for (Scene* scene : runtime->GetScenes()) {
        if (scene->IsTemplateStore() || !scene->IsLoaded()) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(
                [&](GameObject* go) {
                    // Counts visited objects, with or without graphics, and runs on across roots
                    // and scenes, so an object visited later ranks in front of an earlier one.
                    ++depth;
                    for (Graphic* g : go->GetComponents<Graphic>()) {
                        if (!g->Raycast(screenPoint)) continue;
                        RaycastResult r;
                        r.gameObject.Reset(go);
                        r.graphic.Reset(g);
                        r.sortingOrder = g->GetCanvas()->GetEffectiveSortingOrder();
                        r.depth = depth;
                        hits.push_back(r);
                    }
                },
                false);
        }
    }
    // Front to back: a hit with order 1 and depth 3 precedes one with order 0 and depth 9, and at
    // equal order depth 9 precedes depth 3. Graphics on the same object tie on both, and the
    // stable sort keeps them in component order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

PointerEventData& EventSystem::State(int pointerId) {
    // Creates the state on a pointer's first event. The id has to be set then, because the default
    // is the mouse's.
    auto [it, added] = mPointers.try_emplace(pointerId);
    if (added) it->second.pointerId = pointerId;
    return it->second;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : &it->second;
}

// Moves the pointer from one object chain to another and notifies only the objects whose state
// changes. Going from Panel/A/Icon to Panel/B exits Icon and A and enters B, while Panel stays
// entered. A null `newEnter` exits the whole old chain.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // The deepest object that both chains share stays entered.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->GetParent())
        for (GameObject* b = newEnter; b; b = b->GetParent())
            if (a == b) {
                common = a;
                break;
            }
    // Both chains are collected before the first handler runs, since a handler may reparent or
    // destroy objects; Refs to destroyed ones are skipped below. Both lists run from the deepest
    // object upwards.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* t = old; t && t != common; t = t->GetParent())
        exits.emplace_back(t);
    for (GameObject* t = newEnter; t && t != common; t = t->GetParent())
        enters.emplace_back(t);
    // Updated ahead of the handlers, so they see the new object in the data.
    data.pointerEnter.Reset(newEnter);
    for (auto& r : exits)
        if (GameObject* t = r.Get())
            ExecuteEvents::Execute<IPointerExitHandler>(
                t, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto& r : enters)
        if (GameObject* t = r.Get())
            ExecuteEvents::Execute<IPointerEnterHandler>(
                t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    PointerEventData& data = State(pointerId);
    if (data.pressed) PointerUp(pointerId, data.position);  // a second down without an up
    // Looked up again because PointerUp erases a touch's entry, after which `data` would refer to
    // freed memory.
    PointerEventData& d = State(pointerId);
    d.delta = position - d.position;
    d.position = position;
    d.pressPosition = position;
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.used = false;
    GameObject* hit = RaycastTop(position);
    d.pointerCurrentRaycast.Reset(hit);
    HandleEnterExit(d, hit);
    // A press elsewhere than on the selection's select handler clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != mSelected.Get())
        SetSelectedGameObject(nullptr);
    // Runs after the selection was cleared above, so a down handler that selects its object keeps
    // that selection. Without a down handler in the chain, the nearest click handler takes the
    // press, which lets an object that implements only the click be clicked.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(hit);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag.Reset(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Starts or continues a drag after a move. Without a drag handler it returns at once, so the
// pointer may wander and still click if it is released on the pressed object.
void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!d.pressed || !drag) return;
    if (!d.dragging) {
        const float threshold =
            d.useDragThreshold ? static_cast<float>(std::max(pixelDragThreshold, 0)) : 0.0f;
        // Compares squared lengths. At a threshold of 10, an offset of (6, 7) gives 85 < 100 and
        // waits, while (6, 8) gives 100 and begins the drag. A threshold of 0 begins on the first
        // call.
        if ((d.position - d.pressPosition).SqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // When the drag belongs to another object, such as a list around a pressed button, the button
    // gets its up now and loses the click. Resetting pointerPress makes this happen once and keeps
    // PointerUp from sending a second up. An object that takes both press and drag keeps its
    // press.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read again, as the handlers above may have destroyed the drag object.
    if (GameObject* g = d.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    PointerEventData& d = State(pointerId);
    d.delta = position - d.position;
    d.position = position;
    GameObject* hit = RaycastTop(position);
    d.pointerCurrentRaycast.Reset(hit);
    // Enter and exit come before the drag step, so drag handlers see the current hover state.
    HandleEnterExit(d, hit);
    ProcessDrag(d);
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
    PointerEventData& d = State(pointerId);
    // A release at a new position is first played as a move, which brings the raycast, hover and
    // drag up to date. At an unchanged position the last raycast result is reused.
    if (d.position != position) PointerMove(pointerId, position);
    if (!d.pressed) return;
    GameObject* hit = d.pointerCurrentRaycast.Get();
    if (GameObject* press = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the same handler at press and release. Releasing on a button's label finds
    // the button by climbing the parents and clicks it; releasing outside finds another handler or
    // none.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Fetched anew, because the up handler may have destroyed the object.
    if (GameObject* press = d.pointerPress.Get(); press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    // A lifted finger is over nothing, so it exits its objects and its state goes away; `d` must
    // not be used after the erase. The mouse keeps its entry, since it goes on hovering with the
    // button up.
    if (pointerId != kMousePointerId) {
        HandleEnterExit(d, nullptr);
        mPointers.erase(pointerId);
    }
}

bool EventSystem::Navigate(MoveDirection direction) {
    if (!sendNavigationEvents) return false;
    GameObject* selected = mSelected.Get();
    if (!selected || !selected->ActiveInHierarchy()) {
        // With nothing active selected, the first move only selects the starting object and
        // returns true; the direction is not applied until the next call.
        if (GameObject* first = firstSelectedGameObject.Get(); first && first->ActiveInHierarchy()) {
            SetSelectedGameObject(first);
            return true;
        }
        return false;
    }
    AxisEventData data;
    data.moveDir = direction;
    return ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(data); });
}

bool EventSystem::Submit() {
    if (!sendNavigationEvents) return false;
    GameObject* selected = mSelected.Get();
    BaseEventData data;
    // Unlike Navigate, this has no fallback to firstSelectedGameObject: without a selection
    // nothing is sent and the result is false.
    return selected &&
           ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

bool EventSystem::SendText(const std::string& characters) {
    // Does not depend on sendNavigationEvents, so text still reaches the selected object when
    // navigation is off.
    GameObject* selected = mSelected.Get();
    return selected && ExecuteEvents::Execute<ITextInputHandler>(
                           selected, [&](ITextInputHandler& h) { h.OnTextInput(characters); });
}

}  // namespace engine

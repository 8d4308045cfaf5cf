#pragma once
// MenuBase: the base of every screen. A screen is a canvas with a MenuBase-derived component under a
// Zenn::MenuRoot object; it is never created or destroyed by code, only opened and closed.
//
// Opening activates the screen's object (its first activation wakes it), runs OpenInitiate, gives
// its canvas a sort order (kTopmostSortOrder for a topmost screen, else one above the last opened
// screen), sets state OPENING and alpha 0 and steps the open transition once at once, so an
// IMMEDIATE open is READY (input on, alpha 1, OpenComplete run) before Open returns. Closing runs
// CloseInitiate, switches input off, tells the manager (which tells every stacked screen), then
// after the close transition sets alpha 0, state CLOSED, runs CloseComplete and deactivates the
// object.
//
// Clock: FADE and DELAY transitions step in Update on the engine's scaled frame delta
// (engine::Time::DeltaTime()), which follows the game clock from the next frame on and is 0 while
// the world is paused: a transition running when the world pauses stands still until it resumes.
// Screens shown over a paused world use IMMEDIATE transitions; a FADE or DELAY transition begun
// while the world is paused (ZennTime::WorldPaused) would never finish, so it is reported as an
// error naming the screen and completes at once. Open and Close step the transition once inside
// the call with the delta of the frame in progress (between frames: of the last frame).
//
// Input: ActivateInput makes the canvas group block raycasts and be interactable; DeactivateInput
// stops the raycasts and leaves the controls interactable only with alwaysActive. MenuManager
// switches input when screens are pushed and popped; a completed open switches it on only when the
// manager allows it (MenuManager::MayTakeInput: the top of the stack, or a screen not on it).
//
// Draw order: the counter gSortOrder grows by one for every open of an ordinary screen. Before it
// would reach kTopmostSortOrder, the open ordinary screens are renumbered 1..n in their current
// order (and the counter set to n), so ordinary screens always sort below topmost ones however many
// screens have been opened.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class EventSystem;
class GameObject;
struct BaseEventData;
}  // namespace engine

class MenuBase : public engine::Component {
public:
    // Where a screen is in its open/close cycle.
    enum class State : int32_t {
        CLOSED = 0,   // object inactive, alpha 0, no input
        OPENING = 1,  // open transition running, alpha rising (FADE) or 0 (DELAY)
        READY = 2,    // fully shown; input on unless a screen above took it
        CLOSING = 3,  // close transition running, input off
    };
    // How a screen opens or closes.
    enum class TRANSITION : int32_t {
        IMMEDIATE = 0,  // completes inside Open / Close
        FADE = 1,       // alpha moves linearly over the transition time (scaled frame time)
        DELAY = 2,      // alpha stays put, completes once the transition time has passed
    };

    // Sort order of every topmost screen; ordinary screens are kept below it.
    static constexpr int kTopmostSortOrder = 1000;

    // ---- editor values ----
    bool debugMode = false;     // input switched on when the screen wakes (testing a screen alone)
    bool alwaysActive = false;  // controls stay interactable while input is off
    bool topmost = false;       // always sorts at kTopmostSortOrder
    engine::Ref<engine::GameObject> firstSelected;  // control selected first for pad navigation
    engine::Ref<engine::Canvas> mCanvasOverride;    // canvas to use instead of the screen's own
    bool simpleFade = false;                        // editor data; not read
    float fadeTime = 0;  // seconds of the alternative fade step (HandleFadeSequence)
    TRANSITION mOpenTransition = TRANSITION::IMMEDIATE;   // how the screen opens
    float mOpenTime = 0;                                  // seconds of the open transition
    TRANSITION mCloseTransition = TRANSITION::IMMEDIATE;  // how the screen closes
    float mCloseTime = 0;                                 // seconds of the close transition
    engine::Event mOpenCompleteEvent;                     // invoked when the screen becomes READY

    // ---- run-time state ----
    engine::Ref<engine::Animator> animator;         // the animator on the screen's object, if any
    engine::Ref<engine::CanvasGroup> mCanvasGroup;  // alpha, raycasts and interactability of the screen
    engine::Ref<engine::Canvas> mCanvas;            // canvas whose sort order the screen sets
    bool active = false;                            // input is on
    int activeFrame = 0;                            // Update calls since input was last switched on or off
    engine::Ref<engine::EventSystem> eventSystem;   // the UI event system, found when the screen starts
    engine::Ref<engine::GameObject> lastSelected;   // control to select again for pad navigation
    float fadeTimer = 0;                            // seconds left in the alternative fade step
    float mTransitionTimer = 0;                     // seconds left in the current transition (scaled time)
    State state = State::CLOSED;                    // where the screen is in its cycle

    // Draw-order counter shared by all screens: the sort order last given to an ordinary screen.
    static int gSortOrder;

    // Engine callbacks. Awake: state CLOSED, finds the animator, canvas and canvas group (adding a
    // group when there is none), input on with debugMode else off, stretches the rect to its parent.
    void Awake() override;
    // Remembers firstSelected as the last selection and finds the event system.
    void Start() override;
    // Steps the running transition, then counts activeFrame while input is on.
    void Update() override;
    void OnEnable() override {}

    // Input switch (called by MenuManager when screens are pushed and popped).
    virtual void ActivateInput();
    virtual void DeactivateInput();
    // Told by the manager when any screen starts closing; empty in the base.
    virtual void MenuClosing(MenuBase* closing);
    // Hooks; OpenComplete invokes mOpenCompleteEvent, the others are empty in the base.
    virtual void OpenInitiate() {}
    virtual void OpenComplete();
    virtual void CloseInitiate() {}
    virtual void CloseComplete() {}
    // One step of the running transition on the scaled frame delta (see the header comment).
    virtual void HandleTransition();

    // Nothing while OPENING or READY; otherwise activates, sorts and starts the open transition.
    void Open();
    // Nothing while CLOSED or CLOSING; otherwise switches input off and starts the close transition.
    void Close();
    // Completes an open at once: object active, input on (unless covered on the stack), alpha 1,
    // READY, OpenComplete.
    void OpenImmediate();
    // CloseStep1 then CloseStep2, whatever the state.
    void CloseImmediate();
    // CloseInitiate, input off, every stacked screen told through the manager.
    void CloseStep1();
    // Alpha 0, CLOSED, CloseComplete, object inactive.
    void CloseStep2();
    // Gives the canvas a new sort order: kTopmostSortOrder when topmost, else one above every
    // ordinary screen opened so far (renumbering them first when the counter would reach the
    // topmost order). The canvas is made to override its parent's sorting.
    void ApplySortOrder();

    bool IsInputActive() const { return active; }
    void SetLastSelected(engine::GameObject* object) { lastSelected = object; }
    void OnControlHighlighted(engine::GameObject* object) { lastSelected = object; }
    // The event system selects lastSelected / nothing.
    void GotoLastSelected();
    void UnselectControl();
    // Sets the parent object of the screen's object active / inactive.
    void ActivateSubscene();
    void DeactivateSubscene();
    // Invokes the button's click event between two log lines.
    void SimulateButtonClick(engine::Button* button);
    void OnUpdateSelected(engine::BaseEventData& data);
    // The alternative fade step: HandleTransition with FADE both ways, timed by fadeTimer and
    // fadeTime (which Open and Close do not set). Not called by the system.
    void HandleFadeSequence();

    bool CheckForOpenEvent() const { return true; }
    bool CheckForCloseEvent() const { return true; }
    void EnableMenuHotkeys() {}
    void DisableMenuHotkeys() {}
    void LoadTestHarness() {}

protected:
    void SetAlpha(float alpha);
    engine::EventSystem* FindEventSystem();

private:
    // Renumbers the open ordinary screens (all but `except`) 1..n in their current sort order.
    static void RenumberOpenMenus(const MenuBase* except);
    // True, with the error logged, when a FADE or DELAY transition ("open" or "close") begins
    // while the world is paused and must complete at once.
    bool StartsOverPause(TRANSITION transition, const char* what) const;
};

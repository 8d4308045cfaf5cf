/*
 * Moves a screen through its open and close cycle. Open and Close set the timer and state and take
 * the first transition step; Update takes the later ones, until OpenImmediate or CloseStep2
 * settles the result. Alpha and input go through the canvas group found in Awake, so a screen has
 * to be awake before they have any effect. All screens share one sort counter, which is compacted
 * from the loaded scenes when it nears the topmost order.
 */
#include "framework/menu/MenuBase.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"

ENGINE_REGISTER_COMPONENT(MenuBase) {
    type.ENGINE_FIELD(debugMode)
        .ENGINE_FIELD(alwaysActive)
        .ENGINE_FIELD(topmost)
        .ENGINE_FIELD(firstSelected)
        .ENGINE_FIELD(mCanvasOverride)
        .ENGINE_FIELD(simpleFade)
        .ENGINE_FIELD(fadeTime)
        .ENGINE_FIELD(mOpenTransition)
        .ENGINE_FIELD(mOpenTime)
        .ENGINE_FIELD(mCloseTransition)
        .ENGINE_FIELD(mCloseTime)
        .ENGINE_FIELD(mOpenCompleteEvent);
    type.Method("Open", &MenuBase::Open)
        .Method("Close", &MenuBase::Close)
        .Method("OpenImmediate", &MenuBase::OpenImmediate)
        .Method("CloseImmediate", &MenuBase::CloseImmediate)
        .Method("ActivateInput", &MenuBase::ActivateInput)
        .Method("DeactivateInput", &MenuBase::DeactivateInput)
        .Method("SetLastSelected", &MenuBase::SetLastSelected)
        .Method("OnControlHighlighted", &MenuBase::OnControlHighlighted)
        .Method("GotoLastSelected", &MenuBase::GotoLastSelected)
        .Method("UnselectControl", &MenuBase::UnselectControl)
        .Method("ActivateSubscene", &MenuBase::ActivateSubscene)
        .Method("DeactivateSubscene", &MenuBase::DeactivateSubscene);
}

// Starts at 0, so the first ordinary screen opened gets order 1.
int MenuBase::gSortOrder = 0;

void MenuBase::Awake() {
    state = State::CLOSED;
    animator = GetComponent<engine::Animator>();
    if (engine::Canvas* override = mCanvasOverride.Get()) {
        mCanvas = override;
        mCanvasGroup = override->GetComponent<engine::CanvasGroup>();
    } else {
        mCanvas = GetComponent<engine::Canvas>();
        mCanvasGroup = GetComponent<engine::CanvasGroup>();
    }
    // The group has to be settled before the input switch below, which writes its flags through
    // mCanvasGroup.
    if (!mCanvasGroup) mCanvasGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();
    activeFrame = 0;
    if (debugMode) {
        ActivateInput();
    } else {
        DeactivateInput();
    }
    // Zero offsets put the rect's corners exactly on its anchors, dropping any offset set in the
    // editor.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void MenuBase::Start() {
    lastSelected = firstSelected;
    eventSystem = engine::EventSystem::current();
}

void MenuBase::Update() {
    // Stepped before counting: an open that completes here with input allowed resets activeFrame
    // to 0, and the line below makes it 1 in the same frame.
    HandleTransition();
    if (active) ++activeFrame;
}

void MenuBase::ActivateInput() {
    active = true;
    activeFrame = 0;
    if (engine::CanvasGroup* group = mCanvasGroup.Get()) {
        group->blocksRaycasts = true;
        group->interactable = true;
    }
}

void MenuBase::DeactivateInput() {
    active = false;
    activeFrame = 0;
    if (engine::CanvasGroup* group = mCanvasGroup.Get()) {
        group->blocksRaycasts = false;
        group->interactable = alwaysActive;
    }
}

void MenuBase::MenuClosing(MenuBase*) {}

void MenuBase::OpenComplete() {
    if (!mOpenCompleteEvent.Empty()) mOpenCompleteEvent.Invoke();
}

void MenuBase::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = mCanvasGroup.Get()) group->alpha = alpha;
}

void MenuBase::HandleTransition() {
    const float dt = engine::Time::DeltaTime();  // scaled: 0 while the world is paused
    switch (state) {
        case State::OPENING:
            mTransitionTimer -= dt;
            switch (mOpenTransition) {
                case TRANSITION::IMMEDIATE:
                    mTransitionTimer = 0;
                    OpenImmediate();
                    break;
                // With an open time of 0.5 and 0.4 seconds left, alpha is 1 - 0.4 / 0.5 = 0.2. The
                // last step can take the timer below zero, for example to -0.1, and the clamp
                // holds the resulting 1.2 at 1.
                case TRANSITION::FADE:
                    // A zero or negative open time completes at once (no division by it).
                    if (mOpenTime > 0) SetAlpha(std::clamp(1.0f - mTransitionTimer / mOpenTime, 0.0f, 1.0f));
                    if (mTransitionTimer <= 0) OpenImmediate();
                    break;
                // Alpha keeps the 0 that Open set until OpenImmediate raises it to 1; a delayed
                // close likewise stays at 1 until CloseStep2.
                case TRANSITION::DELAY:
                    if (mTransitionTimer <= 0) OpenImmediate();
                    break;
            }
            break;
        case State::CLOSING:
            mTransitionTimer -= dt;
            switch (mCloseTransition) {
                case TRANSITION::IMMEDIATE:
                    CloseStep2();
                    break;
                case TRANSITION::FADE:
                    if (mCloseTime > 0) SetAlpha(std::clamp(mTransitionTimer / mCloseTime, 0.0f, 1.0f));
                    if (mTransitionTimer <= 0) CloseStep2();
                    break;
                case TRANSITION::DELAY:
                    if (mTransitionTimer <= 0) CloseStep2();
                    break;
            }
            break;
        case State::CLOSED:
        case State::READY:
            break;
    }
}

// The caller has to set fadeTimer first: left at 0, the first step completes the open or close.
void MenuBase::HandleFadeSequence() {
    const float dt = engine::Time::DeltaTime();
    if (state == State::OPENING) {
        fadeTimer -= dt;
        if (fadeTime > 0) SetAlpha(std::clamp(1.0f - fadeTimer / fadeTime, 0.0f, 1.0f));
        if (fadeTimer <= 0) OpenImmediate();
    } else if (state == State::CLOSING) {
        fadeTimer -= dt;
        if (fadeTime > 0) SetAlpha(std::clamp(fadeTimer / fadeTime, 0.0f, 1.0f));
        if (fadeTimer <= 0) CloseStep2();
    }
}

bool MenuBase::StartsOverPause(TRANSITION transition, const char* what) const {
    // While paused the delta is 0, so a timer would never run down; an IMMEDIATE transition does
    // not wait for it and needs no special case.
    if (transition == TRANSITION::IMMEDIATE || !ZennTime::WorldPaused()) return false;
    const engine::GameObject* parent = GetGameObject()->GetParent();
    const std::string& name = parent ? parent->GetName() : GetGameObject()->GetName();
    engine::Log::Error("MenuBase " + name + ": a " + (transition == TRANSITION::FADE ? "FADE" : "DELAY") +
                       " " + what +
                       " over a paused world would never finish; it completes at once (screens shown "
                       "while paused use IMMEDIATE)");
    return true;
}

// The object is activated first because Awake sets the state to CLOSED and finds the canvas: run
// later, it would undo OPENING, and ApplySortOrder would have no canvas to sort. Opening during
// CLOSING abandons the close, so alpha restarts from 0 and the CloseComplete of that close does
// not run.
void MenuBase::Open() {
    if (state == State::OPENING || state == State::READY) return;
    GetGameObject()->SetActive(true);  // wakes the screen on its first activation
    OpenInitiate();
    ApplySortOrder();
    mTransitionTimer = mOpenTime;
    state = State::OPENING;
    SetAlpha(0);
    if (StartsOverPause(mOpenTransition, "open")) {
        mTransitionTimer = 0;
        OpenImmediate();
        return;
    }
    // With a FADE of 0.5 seconds and a frame delta of 0.02, Open returns with alpha already at
    // 0.04.
    HandleTransition();
}

void MenuBase::Close() {
    if (state == State::CLOSED || state == State::CLOSING) return;
    // Runs before the state changes, so CloseInitiate and MenuClosing still see OPENING or READY.
    CloseStep1();
    mTransitionTimer = mCloseTime;
    state = State::CLOSING;
    // A screen closed halfway through its opening fade jumps to full alpha, then fades out from
    // there.
    SetAlpha(1);
    if (StartsOverPause(mCloseTransition, "close")) {
        mTransitionTimer = 0;
        CloseStep2();
        return;
    }
    HandleTransition();
}

void MenuBase::OpenImmediate() {
    GetGameObject()->SetActive(true);
    // Of the stacked screens only the top takes input (a covered one that finishes opening waits).
    const MenuManager* manager = MenuManager::Instance();
    // Without a manager there is no stack to ask, so the screen takes input itself.
    if (!manager || manager->MayTakeInput(this)) ActivateInput();
    SetAlpha(1);
    // Set before OpenComplete so that a handler of the event finds the screen READY and its call
    // to Close is not ignored.
    state = State::READY;
    OpenComplete();
}

void MenuBase::CloseStep1() {
    CloseInitiate();
    DeactivateInput();
    if (MenuManager* manager = MenuManager::Instance()) manager->MenuClosing(this);
}

void MenuBase::CloseStep2() {
    SetAlpha(0);
    state = State::CLOSED;
    // Runs with the state already CLOSED but before the object is deactivated.
    CloseComplete();
    GetGameObject()->SetActive(false);
}

void MenuBase::CloseImmediate() {
    // There is no state check, so the close hooks run even for a screen that is already CLOSED.
    CloseStep1();
    CloseStep2();
}

void MenuBase::ApplySortOrder() {
    int order = kTopmostSortOrder;
    if (!topmost) {
        // At counter 998 the screen gets 999, the highest ordinary order. At 999 the next would be
        // 1000, so the others are renumbered first: with three of them open the counter drops to 3
        // and this screen gets 4.
        if (gSortOrder + 1 >= kTopmostSortOrder) RenumberOpenMenus(this);
        order = ++gSortOrder;
    }
    if (engine::Canvas* canvas = mCanvas.Get()) {
        canvas->sortingOrder = order;
        canvas->overrideSorting = true;  // a nested canvas sorts by its own order only with this
    }
}

void MenuBase::RenumberOpenMenus(const MenuBase* except) {
    std::vector<engine::Canvas*> canvases;  // each open ordinary screen's canvas once
    if (engine::Runtime* rt = engine::Runtime::Current()) {
        for (engine::Scene* scene : rt->GetScenes()) {
            if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                for (MenuBase* menu : root->GetComponentsInChildren<MenuBase>(true)) {
                    engine::Canvas* canvas = menu->mCanvas.Get();
                    // The excepted screen may still be CLOSING when it is reopened; it is left out
                    // because ApplySortOrder gives it a new order straight afterwards.
                    if (menu == except || menu->topmost || menu->state == State::CLOSED || !canvas) continue;
                    // Screens can share a canvas through mCanvasOverride; listed twice, it would
                    // use up two numbers.
                    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
                        canvases.push_back(canvas);
                }
            }
        }
    }
    // Orders 5, 40 and 999 become 1, 2 and 3. The stable sort keeps canvases with equal orders in
    // the sequence they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    int order = 0;
    for (engine::Canvas* canvas : canvases)
        canvas->sortingOrder = ++order;
    gSortOrder = order;
}

engine::EventSystem* MenuBase::FindEventSystem() {
    // Looks again whenever the reference is empty, so an event system that appears after Start is
    // still picked up.
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    return eventSystem.Get();
}

void MenuBase::GotoLastSelected() {
    // With lastSelected empty this passes null, just as UnselectControl does.
    if (engine::EventSystem* es = FindEventSystem()) es->SetSelectedGameObject(lastSelected.Get());
}

void MenuBase::UnselectControl() {
    if (engine::EventSystem* es = FindEventSystem()) es->SetSelectedGameObject(nullptr);
}

void MenuBase::ActivateSubscene() {
    if (engine::GameObject* parent = GetGameObject()->GetParent()) parent->SetActive(true);
}

void MenuBase::DeactivateSubscene() {
    if (engine::GameObject* parent = GetGameObject()->GetParent()) parent->SetActive(false);
}

void MenuBase::SimulateButtonClick(engine::Button* button) {
    engine::Log::Info("PLEASE DO IT");
    // Invokes the event directly, without going through the event system or checking the button's
    // state; with a null button only the two log lines appear.
    if (button) button->onClick.Invoke();
    engine::Log::Info("Hey Did I do it?");
}

void MenuBase::OnUpdateSelected(engine::BaseEventData&) {
    engine::Log::Info("Beep\n");
}

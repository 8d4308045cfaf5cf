#pragma once
// MenuManager: the registry and stack of screens. One lives in the main scene and is found by
// Instance. Every Zenn::MenuRoot registers itself when it wakes; screens are then found by the name
// of their root object. Pushing opens a screen on top and takes input from the one below (which
// stays open and visible); popping closes the top and gives input back. Open and Close by name
// work outside the stack (overlays). Two frames after the manager starts it opens openMenuOnStart
// and pushes pushMenuOnStart.
//
// Rules beyond the plain stack, so that of the stacked screens only the top, once shown (READY),
// has input, after every operation and every transition (overlays opened by name outside the
// stack keep their own input):
// - A screen whose open completes takes input only when it is the top or not on the stack; a
//   covered screen that finishes fading in stays without input.
// - Pushing a screen that is already on the stack below the top brings it to the top: its old entry
//   is removed, the old top loses input, the screen is sorted above every ordinary screen and its
//   input comes on (at once when READY, when its open transition completes while OPENING; a closed
//   or closing screen is opened again).
// - Pushing the top again is refused while it is shown; a top that was closed (or is closing) by
//   name opens again in place instead, and becomes the current name.
// - A refused push (empty or unknown name, or the screen already on top) changes nothing, not even
//   the current and previous names; a successful push moves the current name to the previous one.
// - Pop drops, below the popped screen, every entry whose screen was closed (Close by name) or
//   destroyed while it was covered, so such a screen is never given input again; the first open
//   screen below becomes current and gets input when READY (when still fading in, once its open
//   completes); the current name is empty when none is left.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "framework/containers/ZennStack.hpp"

class MenuBase;
namespace Zenn {
class MenuRoot;
}

class MenuManager : public engine::Component {
public:
    // Menu input actions (no behaviour uses them).
    enum class MENU_ACTIONS : int32_t {
        NONE = -1,      // no action
        UP = 0,         // navigate up
        DOWN = 1,       // navigate down
        LEFT = 2,       // navigate left
        RIGHT = 3,      // navigate right
        SELET = 4,      // select the focused control
        BACK = 5,       // back out of the screen
        BACKSPACE = 6,  // delete a character
        A = 7,          // pad button A
        B = 8,          // pad button B
        X = 9,          // pad button X
        Y = 10,         // pad button Y
        LB = 11,        // left bumper
        RB = 12,        // right bumper
        LT = 13,        // left trigger
        RT = 14,        // right trigger
        LSBUTTON = 15,  // left stick press
        RSBUTTON = 16,  // right stick press
    };

    // ---- editor values ----
    std::string pushMenuOnStart;  // screen pushed two frames after the manager starts (empty: none)
    std::string openMenuOnStart;  // screen opened (not pushed) two frames after the start (empty: none)

    // ---- run-time state ----
    std::vector<engine::Ref<Zenn::MenuRoot>> menuRoots;  // every registered screen, in registration order
    engine::Ref<Zenn::MenuRoot> stackTop;    // inspector view: top stack entry (none when shorter)
    engine::Ref<Zenn::MenuRoot> stackNext1;  // inspector view: the entry below the top
    engine::Ref<Zenn::MenuRoot> stackNext2;  // inspector view: third from the top
    engine::Ref<Zenn::MenuRoot> stackNext3;  // inspector view: fourth from the top
    ZennStack<engine::Ref<Zenn::MenuRoot>> menuRootStack;  // the screen stack, bottom first
    std::string mCurMenuName;   // name of the screen last pushed or uncovered (empty: stack empty)
    std::string mPrevMenuName;  // the current name before the last successful push

    // The stored manager; when none (or destroyed), the first MenuManager in the loaded scenes
    // (active objects first, then inactive ones, so roots waking before the manager's object
    // find it). Never created: null when the scenes hold none.
    static MenuManager* Instance();
    static engine::Ref<MenuManager> _instance;  // the manager found

    MenuManager() { ++sExisting; }
    ~MenuManager() override { --sExisting; }

    // Appends to menuRoots (no duplicate check).
    void AddMenuRoot(Zenn::MenuRoot* root);
    // The first registered, live root whose object name equals name exactly; null when none.
    Zenn::MenuRoot* FindMenu(std::string_view name) const;
    // Opens the named screen as an overlay (stack and names untouched) and returns its root. Null,
    // silently, for an empty name; null with "MenuManager::Open(<name>): Menu not found!\n" logged
    // when no screen has the name.
    Zenn::MenuRoot* Open(const std::string& name);
    // Closes the named screen (stack untouched); false with "MenuManager::Close2(<name>): Menu not
    // found!\n" logged when no screen has the name.
    bool Close(const std::string& name);
    // Opens the named screen on top of the stack (see the rules above) and returns its root; the
    // screen's OpenInitiate (and for IMMEDIATE, OpenComplete) has run when this returns. Null for an
    // empty name (silently), an unknown one ("MenuManager::Push2(<name>): Menu not found!\n") or the
    // screen already on top ("MenuManager::Push2(<name>): Menu already on top of stack!\n").
    Zenn::MenuRoot* Push(const std::string& name);
    // Closes and removes the top screen and gives input to the new top (see the rules above);
    // false on an empty stack.
    bool Pop();
    // The top of the stack; null (logged as an error) on an empty stack.
    Zenn::MenuRoot* Top() const;
    // Called by a closing screen: tells the screen of every stacked root, top down.
    void MenuClosing(MenuBase* closing);
    // Whether a screen may switch its input on: it is the top of the stack, or not on the stack
    // (an overlay opened by name); true with an empty stack.
    bool MayTakeInput(const MenuBase* menu) const;
    // The MenuBase of the first direct child of the object that has one; false and null when none.
    bool FindChildMenu(engine::GameObject* object, MenuBase*& menu) const;
    // Fills stackTop .. stackNext3 from the stack, top first.
    void DebugRefresh();

    const std::string& CurMenuName() const { return mCurMenuName; }
    void SetCurMenuName(std::string name) { mCurMenuName = std::move(name); }
    const std::string& PrevMenuName() const { return mPrevMenuName; }

    // Editor-bound event targets ("Push", "Pop", "Open", "Close"): the operations above without
    // their results.
    void PushFromEvent(const std::string& name) { Push(name); }
    void PopFromEvent() { Pop(); }
    void OpenFromEvent(const std::string& name) { Open(name); }
    void CloseFromEvent(const std::string& name) { Close(name); }

    void Start() override;
    void OnDestroy() override;

private:
    // How many managers exist (in any scene or template): with none, Instance finds none without
    // walking the scenes.
    static inline int sExisting = 0;
    // Waits two frames, then opens openMenuOnStart and pushes pushMenuOnStart.
    engine::Routine StartMenus();
    bool IsStacked(const Zenn::MenuRoot* root) const;
};

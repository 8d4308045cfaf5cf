// The menu stack, driven on the fixture scene tests/fixtures/menu/scenes/Menus.json: four screens
// ("MenuMain", "MenuShop" with alwaysActive, "MenuFade" with a 0.5 s FADE open and a 0.25 s DELAY
// close, "MenuTop" topmost with a small box) whose buttons call the manager through editor-bound
// events, and the manager placed last so the roots wake before its object does. Every screen is a
// MenuStackProbe, which records its hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuCatchallControl.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/menu/MenuRoot.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// StartUp empties it, so a test that calls StartUp first sees the hooks caused by its own steps
// and not those of loading.
std::vector<std::string> gTrace;  // hooks of every MenuStackProbe, in call order

// The screen's short name: its root's name without "Menu".
std::string ShortName(const MenuBase* menu) {
    if (!menu) return "null";
    // The screen component sits on a child of its root, so the parent carries the telling name; an
    // object without a parent falls back on its own.
    const engine::GameObject* parent = menu->GetGameObject()->GetParent();
    const std::string& name = parent ? parent->GetName() : menu->GetGameObject()->GetName();
    // Searching backwards from position 0 can match at the very start only. "MenuShop" becomes
    // "Shop", while a name with "Menu" further in stays whole.
    return name.rfind("Menu", 0) == 0 ? name.substr(4) : name;
}

// A screen that records its hooks (as "Shop.OpenInitiate") and keeps the base behaviour.
class MenuStackProbe : public MenuBase {
public:
    void Awake() override {
        // Noted ahead of the base call, so anything the base Awake triggers appears after this
        // entry in the trace.
        Note("Awake");
        MenuBase::Awake();
    }
    void ActivateInput() override {
        MenuBase::ActivateInput();
        Note("ActivateInput");
    }
    void DeactivateInput() override {
        MenuBase::DeactivateInput();
        Note("DeactivateInput");
    }
    // The argument is the screen that closes, which need not be the one being told:
    // "Main.MenuClosing(Shop)" is Main hearing about Shop.
    void MenuClosing(MenuBase* closing) override { Note("MenuClosing(" + ShortName(closing) + ")"); }
    void OpenInitiate() override { Note("OpenInitiate"); }
    void OpenComplete() override {
        // The note comes first to stay ahead of whatever the base call sets off; the hook test
        // expects "Shop.OpenComplete" before "Shop.opened".
        Note("OpenComplete");
        MenuBase::OpenComplete();
    }
    void CloseInitiate() override { Note("CloseInitiate"); }
    void CloseComplete() override { Note("CloseComplete"); }
    void Note(const std::string& what) { gTrace.push_back(ShortName(this) + "." + what); }
};

// Registration makes the type available to the scene loader by name, and registering Note makes it
// a possible target for events. None of the hooks above writes the "opened" entry that the hook
// test expects.
ENGINE_REGISTER_COMPONENT(MenuStackProbe) {
    type.Base<MenuBase>();
    type.Method("Note", &MenuStackProbe::Note);
}

// At this length a 0.5 s fade moves alpha by 0.25 per frame and a 0.25 s delay lasts two frames.
// Since the sums are exact, states can be compared as text.
constexpr float kFrame = 0.125f;  // frame length, seconds; sums exactly in binary
// This order fixes the column order in Describe and breaks ties in Order. Both use the looked-up
// screen without a null check, so each name must exist in the fixture.
const char* const kScreens[] = {"Main", "Shop", "Fade", "Top"};

class MenuStackTest : public FrameworkTest {
protected:
    void SetUp() override { Load(); }
    // (Re)loads the fixture scene into the test's runtime, replacing the scene loaded before.
    void Load() {
        engine::Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/menu");
        // Screen, input and time scale are reached through static calls and outlive a scene. An
        // earlier sequence may have left them changed, for instance paused, so they are reset
        // before the new scene loads.
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        gTrace.clear();
        scene = engine::SceneManager::LoadScene("Menus", engine::LoadSceneMode::Single);
        // A fatal assertion leaves this function only. A caller that goes on to use the manager
        // has to check for the failure itself, as the Sequences test does.
        ASSERT_NE(scene, nullptr);
        // Any loader report is fatal, so that a broken fixture is not mistaken for menu behaviour.
        ASSERT_TRUE(engine::SceneManager::LastReport().reports.empty())
            << engine::SceneManager::LastReport().reports.front();
        // The manager comes with the scene, so a pointer kept from before a reload must not be
        // used afterwards.
        manager = MenuManager::Instance();
        ASSERT_NE(manager, nullptr);
        engine::EventSystem::current()->SetPointerFeed(nullptr);
    }

    // Runs the manager's start-up (two frames of waiting, then "MenuMain" is pushed).
    void StartUp() {
        rt.RunFrames(3, kFrame);
        gTrace.clear();
    }

    MenuBase* Menu(const std::string& shortName) const {
        Zenn::MenuRoot* root = manager->FindMenu("Menu" + shortName);
        return root ? root->Menu() : nullptr;
    }
    // An empty name stays empty, which is how "cur=" and "prev=" come to stand without a name.
    static std::string Short(const std::string& name) {
        return name.rfind("Menu", 0) == 0 ? name.substr(4) : name;
    }

    // "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-": the stack bottom first, the
    // names, then each screen's state (- closed, O opening, R ready, X closing; alpha while it moves;
    // * input on). "!" flags a closed screen whose object is active, "?" a canvas group whose raycast
    // switch disagrees with the input flag.
    std::string Describe() const {
        std::string out = "[";
        for (int i = 0; i < manager->menuRootStack.Count(); ++i) {
            // An entry whose root is gone prints as "dead", so a stale stack shows up in the
            // comparison instead of being dereferenced.
            const Zenn::MenuRoot* root = manager->menuRootStack.GetAt(i).Get();
            out += (i ? " " : "") + (root ? Short(root->GetGameObject()->GetName()) : std::string("dead"));
        }
        out += "] cur=" + Short(manager->CurMenuName()) + " prev=" + Short(manager->PrevMenuName()) + " |";
        for (const char* name : kScreens) {
            const MenuBase* m = Menu(name);
            std::string code;
            char alpha[16];
            // The text is prepared for each screen but used only while one is opening or closing.
            // The value -1.00 marks a screen without a canvas group.
            std::snprintf(alpha, sizeof alpha, "%.2f", m->mCanvasGroup ? m->mCanvasGroup->alpha : -1.0f);
            switch (m->state) {
                case MenuBase::State::CLOSED:
                    code = "-";
                    break;
                case MenuBase::State::OPENING:
                    code = std::string("O") + alpha;
                    break;
                case MenuBase::State::READY:
                    code = "R";
                    break;
                case MenuBase::State::CLOSING:
                    code = std::string("X") + alpha;
                    break;
            }
            if (m->active) code += "*";
            // No expected state contains "!" or "?", so either mark fails whichever comparison it
            // appears in. This checks object activity and raycast blocking along with every
            // described state, without separate assertions.
            if (m->state == MenuBase::State::CLOSED && m->GetGameObject()->ActiveSelf()) code += "!";
            if (m->mCanvasGroup && m->mCanvasGroup->blocksRaycasts != m->active) code += "?";
            out += std::string(" ") + name + ":" + code;
        }
        return out;
    }

    // The open screens from the lowest sort order to the highest ("Main<Shop<Top").
    std::string Order() const {
        std::vector<std::pair<int, std::string>> open;
        for (const char* name : kScreens) {
            const MenuBase* m = Menu(name);
            // Closed screens are left out, so the result covers what is on display, including
            // screens opened by name that are not on the stack.
            if (m->state != MenuBase::State::CLOSED)
                open.emplace_back(m->mCanvas->GetEffectiveSortingOrder(), name);
        }
        // Only the sort order is compared, and the stable sort keeps screens with equal orders in
        // kScreens order. Two at the same height then print as "Main=Shop", which makes an
        // unwanted tie visible.
        std::stable_sort(open.begin(), open.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::string out;
        for (size_t i = 0; i < open.size(); ++i) {
            if (i) out += open[i - 1].first == open[i].first ? "=" : "<";
            out += open[i].second;
        }
        return out;
    }

    // Runs one operation of a sequence and gives its result as text.
    std::string Run(const std::string& op) {
        // Without a space the whole text is the verb and the argument is empty, so the bare steps
        // "push", "open" and "close" test the empty name.
        const size_t space = op.find(' ');
        const std::string verb = op.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : op.substr(space + 1);
        // The result tells only whether a root came back; which screen it was has to be read from
        // the state that follows.
        auto root = [](Zenn::MenuRoot* r) { return std::string(r ? "root" : "null"); };
        auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
        if (verb == "push") return root(manager->Push(arg));
        if (verb == "pop") return flag(manager->Pop());
        if (verb == "open") return root(manager->Open(arg));
        if (verb == "close") return flag(manager->Close(arg));
        if (verb == "frames") {
            rt.RunFrames(std::stoi(arg), kFrame);
            return "";
        }
        // The new scale does not reach the frame already begun. That is why the sequence that
        // starts a fade in a paused world runs one frame between the pause and the push.
        if (verb == "pause" || verb == "resume") {
            engine::Time::SetTimeScale(verb == "pause" ? 0.0f : 1.0f);  // from the next frame on
            return "";
        }
        if (verb == "cycle") {  // arg push/pop pairs of MenuShop
            // The pairs run without frames between them, so a large count piles up opens cheaply.
            // The 1500 in the table check that ordinary screens do not climb past a topmost one.
            for (int i = std::stoi(arg); i > 0; --i) {
                manager->Push("MenuShop");
                manager->Pop();
            }
            return "";
        }
        // A tap runs frames of its own, so the state after it is further on than after a direct
        // call: MenuFade stands at O0.50 when tapped open, but at O0.25 when pushed.
        if (verb == "tap") return driver.Tap(arg) ? "ok" : "refused";
        if (verb == "can") return driver.CanTouch(arg) ? "ok" : "refused";
        if (verb == "interactable") return engine::UiDriver::IsInteractable(arg) ? "yes" : "no";
        if (verb == "order") return Order();
        if (verb == "errors") {  // errors logged since the last look
            const size_t n = log ? log->Count(engine::LogLevel::Error) : 0;
            // Clearing makes each look count only what was logged since the previous one. Warnings
            // are dropped too, although they are not counted.
            if (log) log->Clear();
            return std::to_string(n);
        }
        // A misspelt operation must fail by itself, because the empty result would match steps
        // that expect "".
        ADD_FAILURE() << "unknown operation " << op;
        return "";
    }

    // "" when, of the stacked screens, at most the top has input and only once it is READY;
    // else what breaks that.
    std::string StackInputFault() const {
        // Only stacked screens are examined. One opened by name, such as MenuTop, may hold input
        // beside the stack's top without breaking the rule.
        const int count = manager->menuRootStack.Count();
        for (int i = 0; i < count; ++i) {
            const Zenn::MenuRoot* root = manager->menuRootStack.GetAt(i).Get();
            const MenuBase* m = root ? root->Menu() : nullptr;
            if (!m || !m->active) continue;
            // With Main and Shop stacked, the top is index 1, so input on Main at index 0 gives
            // "Main has input while covered". Position is tested before readiness, so a covered
            // screen gets this message even if it is also still opening.
            if (i != count - 1) return Short(root->GetGameObject()->GetName()) + " has input while covered";
            if (m->state != MenuBase::State::READY)
                return Short(root->GetGameObject()->GetName()) + " has input before it is shown";
        }
        return "";
    }

    // Declared before the driver, which keeps its address. Members are destroyed in reverse order,
    // so the runtime outlives the driver.
    engine::Runtime rt;
    engine::UiDriver driver{&rt, kFrame};
    // Borrowed from a local capture in the Sequences test and not owned; while it is null,
    // "errors" reports 0.
    engine::LogCapture* log = nullptr;  // the sequence's log, read by "errors"
    engine::Scene* scene = nullptr;
    MenuManager* manager = nullptr;
};

// One step of a sequence: the operation, its result, and the state after it ("" = not checked).
struct Step {
    const char* op;
    const char* result;
    const char* state;
};
// Each sequence begins on a freshly loaded scene after start-up, so none depends on the ones
// before it and they can be reordered.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Steps reuse this to say that nothing changed. The previous name is empty because the push met an
// empty stack, so pushing MenuMain after popping everything gives S0 again. A pop back to Main
// does not, since pops leave the previous name alone and it still reads Main.
const char* const S0 = "[Main] cur=Main prev= | Main:R* Shop:- Fade:- Top:-";  // after start-up

// A fade or delay takes its first step inside the call that starts it. Pushing MenuFade shows
// 0.125 / 0.5 = 0.25 before any frame has run, and three more frames make it READY. Its 0.25 s
// closing delay keeps alpha at 1.00 and ends one frame after the pop. Reopening during that delay
// starts again at 0.25 instead of continuing from 1.00. Closing does not remove a stack entry: a
// screen closed by name stays listed until a pop drops it.
const std::vector<Sequence> kSequences = {
    {"push covers the top and pop uncovers it",
     {{"push MenuShop", "root", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"pop", "true", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:-"},
      {"pop", "true", "[] cur= prev=Main | Main:- Shop:- Fade:- Top:-"},
      {"pop", "false", "[] cur= prev=Main | Main:- Shop:- Fade:- Top:-"},
      {"push MenuMain", "root", S0}}},
    {"pushing the top again is refused and changes nothing, names included",
     {{"push MenuMain", "null", S0},
      {"push MenuShop", "root", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"push MenuShop", "null", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"}}},
    {"unknown and empty names change nothing",
     {{"push MenuNone", "null", S0},
      {"open MenuNone", "null", S0},
      {"close MenuNone", "false", S0},
      {"push", "null", S0},
      {"open", "null", S0},
      {"close", "false", S0}}},
    {"pushing a covered screen brings it to the top, drawn above, with input",
     {{"push MenuShop", "root", ""},
      {"push MenuMain", "root", "[Shop Main] cur=Main prev=Shop | Main:R* Shop:R Fade:- Top:-"},
      {"order", "Shop<Main", ""},
      // The driver runs a frame after the release that clicks.
      {"tap MenuMain/Panel/Fade", "ok",
       "[Shop Main Fade] cur=Fade prev=Main | Main:R Shop:R Fade:O0.50 Top:-"},
      {"frames 3", "", "[Shop Main Fade] cur=Fade prev=Main | Main:R Shop:R Fade:R* Top:-"},
      {"pop", "true", "[Shop Main] cur=Main prev=Main | Main:R* Shop:R Fade:X1.00 Top:-"},
      {"pop", "true", "[Shop] cur=Shop prev=Main | Main:- Shop:R* Fade:X1.00 Top:-"},
      {"pop", "true", "[] cur= prev=Main | Main:- Shop:- Fade:X1.00 Top:-"}}},
    {"a screen closed by name while covered is not given input by pop",
     {{"push MenuShop", "root", ""},
      {"close MenuMain", "true", "[Main Shop] cur=Shop prev=Main | Main:- Shop:R* Fade:- Top:-"},
      {"pop", "true", "[] cur= prev=Main | Main:- Shop:- Fade:- Top:-"},
      {"push MenuMain", "root", S0}}},
    {"pop skips every screen closed deeper in the stack",
     {{"push MenuShop", "root", ""},
      {"push MenuTop", "root", "[Main Shop Top] cur=Top prev=Shop | Main:R Shop:R Fade:- Top:R*"},
      {"close MenuShop", "true", "[Main Shop Top] cur=Top prev=Shop | Main:R Shop:- Fade:- Top:R*"},
      {"pop", "true", "[Main] cur=Main prev=Shop | Main:R* Shop:- Fade:- Top:-"}}},
    {"a top closed by name is popped without further effect",
     {{"push MenuShop", "root", ""},
      {"close MenuShop", "true", "[Main Shop] cur=Shop prev=Main | Main:R Shop:- Fade:- Top:-"},
      {"pop", "true", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:-"}}},
    {"open and close by name leave the stack, the names and the other screens alone",
     {{"open MenuTop", "root", "[Main] cur=Main prev= | Main:R* Shop:- Fade:- Top:R*"},
      {"open MenuTop", "root", "[Main] cur=Main prev= | Main:R* Shop:- Fade:- Top:R*"},
      {"can MenuMain/Panel/Shop", "ok", ""},
      {"tap MenuTop/Panel/Box/Ok", "ok", S0},
      {"close MenuTop", "true", S0},
      {"open MenuMain", "root", S0}}},
    {"a fade screen opens and a delay screen closes over scaled frame time",
     {{"push MenuFade", "root", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.25 Top:-"},
      {"frames 1", "", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.50 Top:-"},
      {"frames 1", "", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.75 Top:-"},
      {"frames 1", "", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:R* Top:-"},
      {"pop", "true", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:X1.00 Top:-"},
      {"frames 1", "", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:-"}}},
    {"a fade running when the world pauses stands still, without input, until it resumes",
     {{"push MenuFade", "root", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.25 Top:-"},
      {"pause", "", ""},
      {"frames 8", "", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.25 Top:-"},
      {"push MenuShop", "root", "[Main Fade Shop] cur=Shop prev=Fade | Main:R Shop:R* Fade:O0.25 Top:-"},
      {"pop", "true", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:O0.25 Top:-"},
      {"errors", "0", ""},
      {"resume", "", ""},
      {"frames 1", "", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:O0.50 Top:-"},
      {"frames 2", "", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:R* Top:-"}}},
    {"a fade or delay begun over a paused world is reported and completes at once",
     {{"pause", "", ""},
      {"frames 1", "", S0},
      {"push MenuFade", "root", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:R* Top:-"},
      {"errors", "1", ""},
      {"pop", "true", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:-"},
      {"errors", "1", ""},
      {"push MenuShop", "root", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"errors", "0", ""}}},
    {"a covered screen that finishes fading in stays without input",
     {{"push MenuFade", "root", ""},
      {"push MenuShop", "root", "[Main Fade Shop] cur=Shop prev=Fade | Main:R Shop:R* Fade:O0.25 Top:-"},
      {"frames 3", "", "[Main Fade Shop] cur=Shop prev=Fade | Main:R Shop:R* Fade:R Top:-"},
      {"pop", "true", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:R* Top:-"}}},
    {"a pop uncovering a screen still fading in gives input once it is shown",
     {{"push MenuFade", "root", ""},
      {"push MenuShop", "root", ""},
      {"pop", "true", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:O0.25 Top:-"},
      {"frames 2", "", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:O0.75 Top:-"},
      {"frames 1", "", "[Main Fade] cur=Fade prev=Fade | Main:R Shop:- Fade:R* Top:-"}}},
    {"a top closed by name can be pushed again and takes input",
     {{"push MenuShop", "root", ""},
      {"close MenuShop", "true", "[Main Shop] cur=Shop prev=Main | Main:R Shop:- Fade:- Top:-"},
      {"push MenuShop", "root", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"push MenuShop", "null", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"push MenuFade", "root", ""},
      {"frames 3", "", "[Main Shop Fade] cur=Fade prev=Shop | Main:R Shop:R Fade:R* Top:-"},
      {"close MenuFade", "true", "[Main Shop Fade] cur=Fade prev=Shop | Main:R Shop:R Fade:X1.00 Top:-"},
      {"push MenuFade", "root", "[Main Shop Fade] cur=Fade prev=Shop | Main:R Shop:R Fade:O0.25 Top:-"},
      {"frames 3", "", "[Main Shop Fade] cur=Fade prev=Shop | Main:R Shop:R Fade:R* Top:-"}}},
    {"close during opening and open during closing",
     {{"push MenuFade", "root", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.25 Top:-"},
      {"close MenuFade", "true", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:X1.00 Top:-"},
      {"open MenuFade", "root", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:O0.25 Top:-"},
      {"frames 3", "", "[Main Fade] cur=Fade prev=Main | Main:R Shop:- Fade:R* Top:-"},
      {"pop", "true", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:X1.00 Top:-"},
      {"open MenuFade", "root", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:O0.25 Top:-"},
      {"frames 3", "", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:R* Top:-"}}},
    {"input follows the stack through the UI",
     {{"tap MenuMain/Panel/Shop", "ok", "[Main Shop] cur=Shop prev=Main | Main:R Shop:R* Fade:- Top:-"},
      {"can MenuMain/Panel/Shop", "refused", ""},
      {"interactable MenuMain/Panel/Shop", "no", ""},
      {"tap MenuShop/Panel/Back", "ok", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:-"},
      {"can MenuMain/Panel/Shop", "ok", ""},
      {"can MenuShop/Panel/Back", "refused", ""}}},
    {"a covered alwaysActive screen keeps interactable controls but takes no pointers",
     {{"push MenuShop", "root", ""},
      {"push MenuMain", "root", ""},
      {"interactable MenuShop/Panel/Buy", "yes", ""},
      {"can MenuShop/Panel/Buy", "refused", ""},
      {"pop", "true", "[Shop] cur=Shop prev=Shop | Main:- Shop:R* Fade:- Top:-"},
      {"can MenuShop/Panel/Buy", "ok", ""}}},
    {"topmost screens stay above however many screens were opened",
     {{"open MenuTop", "root", ""},
      {"cycle 1500", "", "[Main] cur=Main prev=Main | Main:R* Shop:- Fade:- Top:R*"},
      {"push MenuShop", "root", ""},
      {"order", "Main<Shop<Top", ""},
      {"can MenuTop/Panel/Box/Ok", "ok", ""},
      {"push MenuMain", "root", ""},
      {"order", "Shop<Main<Top", ""}}},
};

TEST_F(MenuStackTest, Sequences) {
    engine::LogCapture quiet;  // refusals warn; their texts are checked in their own test
    log = &quiet;
    for (const Sequence& seq : kSequences) {
        SCOPED_TRACE(seq.name);
        Load();
        // The assertions inside Load return from Load only, so without this check the loop would
        // go on with a missing scene or manager.
        if (HasFatalFailure()) return;
        StartUp();
        // From a wrong start each later step would fail as well, so it is reported once and the
        // next sequence gets its turn.
        if (Describe() != S0) {
            ADD_FAILURE() << "start-up gave " << Describe();
            continue;
        }
        for (const Step& step : seq.steps) {
            SCOPED_TRACE(step.op);
            EXPECT_EQ(Run(step.op), step.result);
            // An empty state skips this comparison alone; the input rule below is checked after
            // each step regardless.
            if (*step.state) {
                EXPECT_EQ(Describe(), step.state);
            }
            EXPECT_EQ(StackInputFault(), "") << Describe();
        }
        // One sequence ends while still paused. Load resets the scale too, but no Load follows the
        // last sequence in this test.
        engine::Time::SetTimeScale(1);
        // Errors no step asked about are dropped here, so that they are not counted in the next
        // sequence.
        quiet.Clear();
    }
    // The capture is a local and ends with this function, so the member must not keep pointing at
    // it.
    log = nullptr;
}

TEST_F(MenuStackTest, StartsMenusTwoFramesAfterTheManagerStarts) {
    // Set after loading but before the first frame, which is early enough because start-up acts on
    // it only in the third.
    manager->openMenuOnStart = "MenuTop";
    EXPECT_EQ(manager->menuRoots.size(), 4u);  // every root found the manager placed after it
    rt.RunFrames(2, kFrame);
    EXPECT_EQ(Describe(), "[] cur= prev= | Main:- Shop:- Fade:- Top:-");
    rt.Frame(kFrame);
    // The extra start menu is opened and not pushed: Top is ready and has input, yet the stack and
    // both names mention Main alone.
    EXPECT_EQ(Describe(), "[Main] cur=Main prev= | Main:R* Shop:- Fade:- Top:R*");
}

TEST_F(MenuStackTest, HooksRunInOrderAndOnlyOnRealChanges) {
    StartUp();
    // Main gives up input before Shop wakes, so the two never hold it together. Shop's Awake falls
    // inside this push, not into scene loading, and its input comes on before OpenComplete is
    // called.
    manager->Push("MenuShop");
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Main.DeactivateInput", "Shop.Awake", "Shop.DeactivateInput",
                                                "Shop.OpenInitiate", "Shop.ActivateInput",
                                                "Shop.OpenComplete", "Shop.opened"}));
    // These handles follow the stack from the top down; with two screens stacked the third is
    // null.
    EXPECT_EQ(manager->stackTop.Get(), manager->FindMenu("MenuShop"));
    EXPECT_EQ(manager->stackNext1.Get(), manager->FindMenu("MenuMain"));
    EXPECT_EQ(manager->stackNext2.Get(), nullptr);

    // Input counts frames since it came on; the covered screen's count stays at 0.
    rt.RunFrames(3, kFrame);
    EXPECT_EQ(Menu("Shop")->activeFrame, 3);
    EXPECT_EQ(Menu("Main")->activeFrame, 0);

    gTrace.clear();
    manager->Open("MenuShop");  // READY: nothing
    EXPECT_TRUE(gTrace.empty());
    // Both stacked screens hear MenuClosing, the closing one included, before CloseComplete. Main
    // gets input back last, when Shop has finished closing.
    manager->Pop();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Shop.CloseInitiate", "Shop.DeactivateInput",
                                                "Shop.MenuClosing(Shop)", "Main.MenuClosing(Shop)",
                                                "Shop.CloseComplete", "Main.ActivateInput"}));
    EXPECT_FALSE(Menu("Shop")->GetGameObject()->ActiveSelf());
    gTrace.clear();
    manager->Close("MenuShop");  // CLOSED: nothing
    EXPECT_TRUE(gTrace.empty());

    // Screens sort one above the other in open order; a topmost one at the fixed order.
    manager->Push("MenuShop");
    manager->Open("MenuTop");
    // MenuTop was opened after Shop but took the fixed order, so the running order still equals
    // Shop's.
    EXPECT_EQ(Menu("Shop")->mCanvas->sortingOrder, MenuBase::gSortOrder);
    EXPECT_EQ(Menu("Top")->mCanvas->sortingOrder, MenuBase::kTopmostSortOrder);
    EXPECT_EQ(Order(), "Main<Shop<Top");
}

TEST_F(MenuStackTest, RefusalsLogTheirExactTexts) {
    StartUp();
    // Created after start-up, so the entry count below covers just these six calls.
    engine::LogCapture log;
    manager->Push("MenuNone");
    manager->Push("MenuMain");
    manager->Open("MenuNone");
    manager->Close("MenuNone");
    // Empty names are refused without a message, which is why six refused calls leave four
    // entries.
    manager->Open("");
    manager->Push("");
    ASSERT_EQ(log.Entries().size(), 4u);
    // Texts are compared whole, so the method names inside them, such as Push2 for a call to Push,
    // and the trailing newline are part of what callers can rely on.
    EXPECT_EQ(log.Entries()[0].text, "MenuManager::Push2(MenuNone): Menu not found!\n");
    EXPECT_EQ(log.Entries()[1].text, "MenuManager::Push2(MenuMain): Menu already on top of stack!\n");
    EXPECT_EQ(log.Entries()[2].text, "MenuManager::Open(MenuNone): Menu not found!\n");
    EXPECT_EQ(log.Entries()[3].text, "MenuManager::Close2(MenuNone): Menu not found!\n");
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.level, engine::LogLevel::Warning);

    // This removes MenuMain, the one stacked screen. The log is then cleared so that the error
    // counted below can come only from Top.
    manager->Pop();
    log.Clear();
    EXPECT_EQ(manager->Top(), nullptr);  // empty stack: none, reported
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(MenuStackTest, CatchallControlSendsPadNavigationBackToThePreviousSelection) {
    StartUp();
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* shop = engine::UiDriver::Find("MenuMain/Panel/Shop");
    engine::GameObject* catcher = engine::UiDriver::Find("MenuMain/Panel/Fade");
    auto* control = catcher->AddComponent<MenuCatchallControl>();
    // Bound as a content event would bind it: the button's pointer-enter event.
    catcher->GetComponent<engine::Button>()->onPointerEnter.mCalls.push_back({control, "OnPointerEnter", {}});
    // This is the selection the control has to remember: the tap below moves it to the catcher,
    // and navigation must lead back here.
    es->SetSelectedGameObject(shop);

    ASSERT_TRUE(driver.Tap("MenuMain/Panel/Fade"));  // enter fires first, then the click pushes MenuFade
    EXPECT_EQ(es->currentSelectedGameObject(), catcher);
    // The four directions share one target, so whichever way the pad is pushed, the selection
    // leaves the catcher for the button it came from.
    const engine::Navigation& nav = catcher->GetComponent<engine::Button>()->navigation;
    EXPECT_EQ(nav.mode, engine::Navigation::Mode::Explicit);
    EXPECT_EQ(nav.selectOnUp.Get(), shop);
    EXPECT_EQ(nav.selectOnDown.Get(), shop);
    EXPECT_EQ(nav.selectOnLeft.Get(), shop);
    EXPECT_EQ(nav.selectOnRight.Get(), shop);
}

}  // namespace

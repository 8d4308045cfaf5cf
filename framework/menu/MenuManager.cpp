#include "framework/menu/MenuManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/menu/MenuBase.hpp"
#include "framework/menu/MenuRoot.hpp"

ENGINE_REGISTER_COMPONENT(MenuManager) {
    type.ENGINE_FIELD(pushMenuOnStart).ENGINE_FIELD(openMenuOnStart);
    type.Method("Push", &MenuManager::PushFromEvent)
        .Method("Pop", &MenuManager::PopFromEvent)
        .Method("Open", &MenuManager::OpenFromEvent)
        .Method("Close", &MenuManager::CloseFromEvent);
}

engine::Ref<MenuManager> MenuManager::_instance;

namespace {

// Whether a stacked screen can take input again: open or opening.
bool IsShown(const Zenn::MenuRoot* root) {
    const MenuBase* menu = root ? root->Menu() : nullptr;
    return menu && (menu->state == MenuBase::State::OPENING || menu->state == MenuBase::State::READY);
}

// The first manager in the live scenes, on an active object when there is one.
MenuManager* SearchScenes(bool includeInactive) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (MenuManager* found = root->GetComponentInChildren<MenuManager>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

MenuManager* MenuManager::Instance() {
    if (MenuManager* known = _instance.Get()) return known;
    MenuManager* found = sExisting > 0 ? SearchScenes(false) : nullptr;
    if (!found && sExisting > 0) found = SearchScenes(true);
    _instance = found;
    return found;
}

void MenuManager::AddMenuRoot(Zenn::MenuRoot* root) {
    menuRoots.emplace_back(root);
}

Zenn::MenuRoot* MenuManager::FindMenu(std::string_view name) const {
    for (const engine::Ref<Zenn::MenuRoot>& ref : menuRoots) {
        Zenn::MenuRoot* root = ref.Get();
        if (root && root->GetGameObject()->GetName() == name) return root;
    }
    return nullptr;
}

Zenn::MenuRoot* MenuManager::Open(const std::string& name) {
    if (name.empty()) return nullptr;
    Zenn::MenuRoot* root = FindMenu(name);
    if (!root) {
        engine::Log::Warning("MenuManager::Open(" + name + "): Menu not found!\n");
        return nullptr;
    }
    root->Open();
    return root;
}

bool MenuManager::Close(const std::string& name) {
    Zenn::MenuRoot* root = FindMenu(name);
    if (!root) {
        engine::Log::Warning("MenuManager::Close2(" + name + "): Menu not found!\n");
        return false;
    }
    root->Close();
    return true;
}

bool MenuManager::MayTakeInput(const MenuBase* menu) const {
    if (menuRootStack.Count() == 0) return true;
    const Zenn::MenuRoot* top = menuRootStack.Top().Get();
    if (top && top->Menu() == menu) return true;
    for (int i = 0; i < menuRootStack.Count(); ++i) {
        const Zenn::MenuRoot* root = menuRootStack.GetAt(i).Get();
        if (root && root->Menu() == menu) return false;  // covered
    }
    return true;  // an overlay opened by name
}

bool MenuManager::IsStacked(const Zenn::MenuRoot* root) const {
    for (int i = 0; i < menuRootStack.Count(); ++i)
        if (menuRootStack.GetAt(i).Get() == root) return true;
    return false;
}

Zenn::MenuRoot* MenuManager::Push(const std::string& name) {
    if (name.empty()) return nullptr;
    Zenn::MenuRoot* root = FindMenu(name);
    if (!root) {
        engine::Log::Warning("MenuManager::Push2(" + name + "): Menu not found!\n");
        return nullptr;
    }
    Zenn::MenuRoot* top = menuRootStack.Top().Get();
    if (top == root) {
        if (IsShown(root)) {
            engine::Log::Warning("MenuManager::Push2(" + name + "): Menu already on top of stack!\n");
            return nullptr;
        }
        // The top was closed by name: it opens again where it stands (input once it is READY).
        mCurMenuName = name;
        root->Open();
        DebugRefresh();
        return root;
    }
    mPrevMenuName = mCurMenuName;
    mCurMenuName = name;
    if (top) top->Deactivate();
    // A screen lower on the stack moves to the top instead of being stacked twice.
    if (IsStacked(root)) menuRootStack.Remove(engine::Ref<Zenn::MenuRoot>(root));
    menuRootStack.Push(engine::Ref<Zenn::MenuRoot>(root));
    MenuBase* menu = root->Menu();
    if (IsShown(root)) {
        // Already open (covered, or as an overlay): Open would do nothing, so raise it above the
        // others and give it input (an OPENING screen gets it when its transition completes).
        menu->ApplySortOrder();
        if (menu->state == MenuBase::State::READY) root->Reactivate();
    } else {
        root->Open();
    }
    DebugRefresh();
    return root;
}

bool MenuManager::Pop() {
    if (menuRootStack.Count() == 0) return false;
    const engine::Ref<Zenn::MenuRoot> popped = menuRootStack.Top();
    if (Zenn::MenuRoot* root = popped.Get()) {
        root->Close();  // still stacked while the stack is told it closes
        menuRootStack.Remove(popped);
    } else {
        menuRootStack.Pop();  // the entry of a destroyed root
    }
    // Screens closed by name or destroyed while covered stay closed: their entries go.
    while (menuRootStack.Count() > 0 && !IsShown(menuRootStack.Top().Get()))
        menuRootStack.Pop();
    if (menuRootStack.Count() == 0) {
        mCurMenuName.clear();
    } else {
        Zenn::MenuRoot* top = menuRootStack.Top().Get();
        // A top still fading in gets its input when its open completes.
        if (top->Menu()->state == MenuBase::State::READY) top->Reactivate();
        mCurMenuName = top->GetGameObject()->GetName();
    }
    DebugRefresh();
    return true;
}

Zenn::MenuRoot* MenuManager::Top() const {
    if (menuRootStack.Count() == 0) {
        engine::Log::Error("MenuManager::Top: the menu stack is empty");
        return nullptr;
    }
    return menuRootStack.Top().Get();
}

void MenuManager::MenuClosing(MenuBase* closing) {
    // A copy: a hook may push or pop.
    std::vector<engine::Ref<Zenn::MenuRoot>> stacked;
    for (int i = menuRootStack.Count() - 1; i >= 0; --i)
        stacked.push_back(menuRootStack.GetAt(i));
    for (const engine::Ref<Zenn::MenuRoot>& ref : stacked)
        if (Zenn::MenuRoot* root = ref.Get())
            if (MenuBase* menu = root->Menu()) menu->MenuClosing(closing);
}

bool MenuManager::FindChildMenu(engine::GameObject* object, MenuBase*& menu) const {
    menu = nullptr;
    if (!object) return false;
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        if (MenuBase* found = object->GetChild(i)->GetComponent<MenuBase>()) {
            menu = found;
            return true;
        }
    }
    return false;
}

void MenuManager::DebugRefresh() {
    engine::Ref<Zenn::MenuRoot>* views[] = {&stackTop, &stackNext1, &stackNext2, &stackNext3};
    const int count = menuRootStack.Count();
    for (int i = 0; i < 4; ++i)
        *views[i] = i < count ? menuRootStack.GetAt(count - 1 - i) : engine::Ref<Zenn::MenuRoot>();
}

void MenuManager::Start() {
    StartCoroutine(StartMenus());
}

engine::Routine MenuManager::StartMenus() {
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    Open(openMenuOnStart);
    Push(pushMenuOnStart);
}

void MenuManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

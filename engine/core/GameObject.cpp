#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <functional>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TagRegistry.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
uint64_t gLayerChanges = 0;      // see GameObject::LayerChanges
uint64_t gComponentStamps = 0;   // the last component stamp given out
uint64_t gHierarchyChanges = 0;  // see GameObject::HierarchyChanges
}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : mScene(scene) {
    mName = std::move(name);
    TouchComponents();
    auto t = std::make_unique<Transform>();
    Component::Describe<Transform>(t.get());
    t->mGameObject = this;
    t->mAwoken = true;
    t->mStarted = true;
    if (Runtime* rt = Runtime::Current()) t->mSeq = rt->NextComponentSeq();
    mTransform = t.get();
    mComponents.push_back(std::move(t));
}

GameObject::~GameObject() {
    TagRegistry::Forget(this);
    // Children first, then components, so no component outlives the objects below it.
    mChildren.clear();
    mComponents.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->mScene));
        GameObject* raw = go.get();
        raw->mParent = parent;
        raw->mTransform->mParent = parent->mTransform;
        parent->mChildren.push_back(std::move(go));
        // Under a parent whose destroy has begun it goes with it at once: a subtree that destroy
        // has marked takes no one in, so nothing in it is freed without its hooks.
        if (parent->mDestroying || parent->IsReleased()) {
            if (Runtime* rt = Runtime::Current()) {
                rt->DestroyImmediate(raw);
                return raw;
            }
        }
        raw->RefreshActive();
        return raw;
    }
    Runtime* rt = Runtime::Current();
    Scene* scene = rt ? rt->GetActiveScene() : nullptr;
    if (!scene) {
        Log::Error("GameObject::Create(" + name + "): no runtime or active scene");
        return nullptr;
    }
    return CreateIn(scene, std::move(name));
}

GameObject* GameObject::CreateIn(Scene* scene, std::string name) {
    if (!scene) return nullptr;
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    scene->mRoots.push_back(std::move(go));
    raw->RefreshActive();
    return raw;
}

void GameObject::SetTag(std::string tag) {
    mTag = std::move(tag);
    TagRegistry::Update(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject::SetLayer(" + std::to_string(layer) + "): a layer is 0..31");
        return;
    }
    if (layer != mLayer) ++gLayerChanges;
    mLayer = layer;
}

uint64_t GameObject::LayerChanges() {
    return gLayerChanges;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool should =
        mActiveSelf && !mDestroying &&
        (mParent ? mParent->mActiveInHierarchy : (mScene && mScene->mLive && !mScene->mTemplateStore));
    if (should == mActiveInHierarchy) return;
    SafePoint scope;
    mActiveInHierarchy = should;
    TagRegistry::Update(this);
    if (should) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Children follow, as they are now: a hook may have moved a child away (its own move
    // refreshed it) or destroyed it, and the others are still visited exactly once. Each
    // recomputes from this object's state as it is now, so a hook that flipped this object again
    // has already been accounted for.
    if (mChildren.empty() || IsReleased()) return;
    for (auto& ref : ChildSnapshot()) {
        GameObject* child = ref.Get();
        if (child && child->mParent == this) child->RefreshActive();
    }
}

void GameObject::SettleInactive() {
    SafePoint scope;
    mActiveInHierarchy = false;
    TagRegistry::Touch();
    DeactivateComponents();
    // A hook that moved this object out of the settling subtree may have woken it again; its own
    // refresh has then set its children as they should be.
    if (mChildren.empty() || IsReleased() || mActiveInHierarchy) return;
    for (auto& ref : ChildSnapshot()) {
        // The same for a hook below that woke this object: the children left have been refreshed.
        if (IsReleased() || mActiveInHierarchy) return;
        GameObject* child = ref.Get();
        if (child && child->mParent == this) child->SettleInactive();
    }
}

std::vector<Ref<GameObject>> GameObject::ChildSnapshot() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(mChildren.size());
    for (auto& child : mChildren)
        out.emplace_back(child.get());
    return out;
}

std::vector<Ref<Component>> GameObject::ComponentSnapshot() const {
    std::vector<Ref<Component>> out;
    out.reserve(mComponents.size());
    for (auto& c : mComponents)
        out.emplace_back(c.get());
    return out;
}

void GameObject::ActivateComponents() {
    Runtime* rt = Runtime::Current();
    // Over the components present when the pass began; one destroyed by a hook reads none and is
    // passed over, so the others still get theirs. Components added meanwhile woke in
    // AddComponent.
    for (auto& ref : ComponentSnapshot()) {
        if (!mActiveInHierarchy || IsReleased()) return;
        Component* c = ref.Get();
        if (!c || c->mDestroying) continue;
        if (!c->mAwoken) {
            c->mAwoken = true;
            TouchComponents();
            c->Awake();
            if (!mActiveInHierarchy || IsReleased()) return;
            if (!ref) continue;
        }
        if (c->mEnabled && !c->mOnEnableCalled && !c->mDestroying) {
            c->mOnEnableCalled = true;
            if (rt) rt->OnComponentEnabled(c);
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    Runtime* rt = Runtime::Current();
    for (auto& ref : ComponentSnapshot()) {
        if (mActiveInHierarchy || IsReleased()) return;
        Component* c = ref.Get();
        if (!c) continue;
        if (rt) rt->Routines().StopAll(c);  // may resume a routine that waited on one of these
        if (!ref) continue;
        if (c->mOnEnableCalled) {
            c->mOnEnableCalled = false;
            if (rt) rt->OnComponentDisabled(c);
            c->OnDisable();
        }
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->mGameObject = this;
    if (Runtime* rt = Runtime::Current()) c->mSeq = rt->NextComponentSeq();
    mComponents.push_back(std::move(component));
    TouchComponents();
    if (!mActiveInHierarchy) return c;
    SafePoint scope;
    Ref<Component> self(c);
    c->mAwoken = true;
    TouchComponents();
    c->Awake();
    if (self && mActiveInHierarchy && c->mEnabled && !c->mOnEnableCalled && !c->mDestroying) {
        c->mOnEnableCalled = true;
        if (Runtime* rt = Runtime::Current()) rt->OnComponentEnabled(c);
        c->OnEnable();
    }
    // A hook that destroyed the new component (or its object) leaves the caller nothing to use.
    return self.Get();
}

bool GameObject::RemoveComponent(Component* component) {
    if (!component || component->mGameObject != this || component->IsReleased()) return false;
    if (component == mTransform) {
        Log::Error("RemoveComponent: the Transform of '" + mName + "' cannot be removed");
        return false;
    }
    if (component->mRemoveQueued || component->mDestroying) return false;
    Runtime* rt = Runtime::Current();
    if (!rt) return false;
    component->mRemoveQueued = true;
    rt->Destroy(component);
    return true;
}

void GameObject::TouchComponents() {
    mComponentStamp = ++gComponentStamps;
    ++gHierarchyChanges;
    TagRegistry::Touch();
}

uint64_t GameObject::HierarchyChanges() {
    return gHierarchyChanges;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return mParent ? mParent->mChildren : mScene->mRoots;
}

int GameObject::GetSiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == cur) return;
    TagRegistry::Touch();
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->mParent)
        if (p == ancestor) return true;
    return false;
}

std::string GameObject::GetPath() const {
    std::string path = mName;
    for (const GameObject* p = mParent; p; p = p->mParent)
        path = p->mName + "/" + path;
    return path;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& c : mChildren)
        c->SetSceneRecursive(scene);
}

void GameObject::Reparent(GameObject* newParent, int siblingIndex) {
    if (newParent == mParent && siblingIndex < 0) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + mName + "' cannot become a child of its own descendant '" +
                   newParent->mName + "'");
        return;
    }
    // Once a destroy has marked a subtree, nothing leaves it (it would be freed under its new
    // parent) and nothing joins it (it would be freed without its hooks).
    if (mDestroying || IsReleased() || (newParent && (newParent->mDestroying || newParent->IsReleased()))) {
        Log::Error("SetParent: '" + mName + "' or its new parent is being destroyed; not moved");
        return;
    }
    SafePoint scope;
    auto& from = SiblingList();
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(from[cur]);
    from.erase(from.begin() + cur);
    mParent = newParent;
    mTransform->mParent = newParent ? newParent->mTransform : nullptr;
    ++gHierarchyChanges;
    if (newParent) SetSceneRecursive(newParent->mScene);
    auto& to = SiblingList();
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(to.size()))
        siblingIndex = static_cast<int>(to.size());
    to.insert(to.begin() + siblingIndex, std::move(self));
    TagRegistry::Touch();
    mTransform->MarkWorldStale();
    RefreshActive();
}

void GameObject::MoveToScene(Scene* scene) {
    if (!scene || mParent || scene == mScene || mDestroying || IsReleased()) return;
    SafePoint scope;
    auto& from = mScene->mRoots;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(from[cur]);
    from.erase(from.begin() + cur);
    SetSceneRecursive(scene);
    scene->mRoots.push_back(std::move(self));
    TagRegistry::Touch();
    RefreshActive();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->mChildren) {
            if (c->mName == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

namespace {

template <class F>
bool VisitLiveScenes(F&& fn) {
    Runtime* rt = Runtime::Current();
    if (!rt) return false;
    for (Scene* s : rt->GetScenes()) {
        if (!s->IsLoaded() || s->IsTemplateStore()) continue;
        for (size_t i = 0; i < s->RootCount(); ++i)
            if (fn(s->GetRoot(i))) return true;
    }
    return false;
}

GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (go->GetName() == name) return go;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        if (GameObject* hit = FindActiveByName(go->GetChild(i), name)) return hit;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* result = nullptr;
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !rooted) {
        VisitLiveScenes(
            [&](GameObject* root) { return (result = FindActiveByName(root, nameOrPath)) != nullptr; });
        return result;
    }
    // A path: the first name is a root (when rooted) or any active object, the rest are children.
    std::string_view head = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    std::function<GameObject*(GameObject*)> tryFrom = [&](GameObject* go) -> GameObject* {
        if (!go->ActiveInHierarchy()) return nullptr;
        if (go->GetName() == head) {
            GameObject* hit = rest.empty() ? go : go->FindChild(rest);
            if (hit && hit->ActiveInHierarchy()) return hit;
        }
        if (rooted) return nullptr;
        for (size_t i = 0; i < go->ChildCount(); ++i)
            if (GameObject* hit = tryFrom(go->GetChild(i))) return hit;
        return nullptr;
    };
    VisitLiveScenes([&](GameObject* root) { return (result = tryFrom(root)) != nullptr; });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    const int id = TagRegistry::Intern(tag);
    if (id < 0) {  // "Untagged" objects are not listed: walk
        VisitLiveScenes([&](GameObject* root) {
            root->VisitHierarchy(
                [&](GameObject* go) {
                    if (go->CompareTag(tag)) out.push_back(go);
                },
                false);
            return false;
        });
        return out;
    }
    for (GameObject* go : TagRegistry::Listed(id))
        if (TagRegistry::IsQueryable(go)) out.push_back(go);
    TagRegistry::HierarchyOrder(out);
    return out;
}

}  // namespace engine

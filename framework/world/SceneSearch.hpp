#pragma once
// Finds a component in the live scenes the way a scene load sees them: scenes in load order
// (the hidden template scene skipped), then depth-first hierarchy order, on objects whose own
// active flags and those of their parents are all on. Objects of a scene that is waking right now
// count even before their Awake has run, so a manager placed after its users in a scene is found
// by them instead of being duplicated.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace Zenn {

namespace detail {
template <class T>
T* FindBelow(engine::GameObject* go) {
    if (!go->ActiveSelf()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        if (T* found = FindBelow<T>(go->GetChild(i))) return found;
    return nullptr;
}
}  // namespace detail

// The first T on an object that is active (or about to be) in a live scene; null when none.
template <class T>
T* FindInLiveScenes() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (T* found = detail::FindBelow<T>(scene->GetRoot(i))) return found;
    }
    return nullptr;
}

// Every T on such objects, in the same order.
template <class T>
std::vector<T*> FindAllInLiveScenes() {
    std::vector<T*> out;
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return out;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            engine::GameObject* root = scene->GetRoot(i);
            root->VisitHierarchy([&](engine::GameObject* go) {
                for (engine::GameObject* p = go; p; p = p->GetParent())
                    if (!p->ActiveSelf()) return;
                for (T* c : go->GetComponents<T>())
                    out.push_back(c);
            });
        }
    }
    return out;
}

}  // namespace Zenn

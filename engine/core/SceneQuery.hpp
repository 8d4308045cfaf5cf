#pragma once
// Finds components in the live scenes the way a scene load sees them: scenes in load order
// (the hidden template scene skipped), then depth-first hierarchy order, on objects whose own
// active flags and those of their parents are all on. Objects of a scene that is waking right now
// count even before their Awake has run, so a manager placed after its users in a scene is found
// by them instead of being duplicated.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace detail {
template <class T>
T* FindBelow(GameObject* go) {
    if (!go->ActiveSelf()) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        if (T* found = FindBelow<T>(go->GetChild(i))) return found;
    return nullptr;
}
template <class T>
void CollectBelow(GameObject* go, std::vector<T*>& out) {
    if (!go->ActiveSelf()) return;  // nothing below an inactive object is live
    for (T* c : go->GetComponents<T>())
        out.push_back(c);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        CollectBelow<T>(go->GetChild(i), out);
}
}  // namespace detail

// The first T on an object that is active (or about to be) in a live scene; null when none.
template <class T>
T* FindInLiveScenes() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (Scene* scene : rt->GetScenes()) {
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
    Runtime* rt = Runtime::Current();
    if (!rt) return out;
    for (Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
        for (size_t i = 0; i < scene->RootCount(); ++i)
            detail::CollectBelow<T>(scene->GetRoot(i), out);
    }
    return out;
}

}  // namespace engine

#pragma once
// Finding the first component of a type among the active objects of the live scenes, in load
// order, then depth-first hierarchy order (the engine's scene-query order).
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace flight {

template <class T>
T* FindFirstInScenes() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded()) continue;
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (T* t = scene->GetRoot(i)->GetComponentInChildren<T>(false)) return t;
        }
    }
    return nullptr;
}

}  // namespace flight

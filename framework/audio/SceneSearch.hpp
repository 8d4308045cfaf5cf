#pragma once
// The first component of a type on an active object of the loaded scenes (scenes in load order,
// then hierarchy order), or null; used by the audio singletons that are found rather than made.
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace Zenn::Audio {

template <class T>
T* FindInLoadedScenes() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return nullptr;
    for (engine::Scene* scene : rt->GetScenes()) {
        if (!scene->IsLoaded()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
    return nullptr;
}

}  // namespace Zenn::Audio

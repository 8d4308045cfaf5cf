#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (auto& r : mRoots) out.push_back(r.get());
    return out;
}

}  // namespace engine

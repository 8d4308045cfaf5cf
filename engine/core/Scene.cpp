/*
 * Keeps the destructor here, where GameObject is a complete type for the owned roots, and lists
 * those roots as borrowed pointers.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Scene::Scene(std::string name, int handle) : mName(std::move(name)), mHandle(handle) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(mRoots.size());
    for (auto& r : mRoots)
        out.push_back(r.get());
    return out;
}

}  // namespace engine

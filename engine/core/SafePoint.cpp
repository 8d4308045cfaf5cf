#include "engine/core/SafePoint.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

#include <vector>

namespace engine {
namespace {
// One thing waiting to be freed: exactly one of the two is set.
struct Grave {
    std::unique_ptr<Object> object;  // a game object (with its subtree) or a component
    std::unique_ptr<Scene> scene;    // an unloaded scene
};
// Freed when the outermost scope closes, in burial order.
std::vector<Grave>& Buried() {
    static std::vector<Grave> buried;
    return buried;
}
}  // namespace

void SafePoint::Bury(std::unique_ptr<Object> object) {
    if (!object) return;
    Buried().push_back({std::move(object), nullptr});
    sPending = true;
    if (sDepth == 0) Flush();
}

void SafePoint::Bury(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    Buried().push_back({nullptr, std::move(scene)});
    sPending = true;
    if (sDepth == 0) Flush();
}

void SafePoint::Flush() {
    // Destructors run no hooks, but a scope keeps anything they might bury for this same loop.
    ++sDepth;
    while (!Buried().empty()) {
        auto graves = std::move(Buried());
        Buried().clear();
        graves.clear();
    }
    sPending = false;
    --sDepth;
}

size_t SafePoint::BuriedCount() {
    return Buried().size();
}

}  // namespace engine

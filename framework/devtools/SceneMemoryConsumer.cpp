/*
 * Replaces one held memory block by another of the set size.
 */
#include "framework/devtools/SceneMemoryConsumer.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_COMPONENT(SceneMemoryConsumer) {
    type.ENGINE_FIELD(sizeInMeg).Method("Build", &SceneMemoryConsumer::Build);
}

void SceneMemoryConsumer::Build() {
    // Swapping with a temporary frees the old block before the new one is allocated; clear() would
    // keep its capacity.
    std::vector<char>().swap(bogus);
    if (sizeInMeg < 0) {
        engine::Log::Warning("SceneMemoryConsumer: negative size " + std::to_string(sizeInMeg) + " MB");
        return;
    }
    bogus.assign(static_cast<size_t>(sizeInMeg) * 1048576u, 1);
}

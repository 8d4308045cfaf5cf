#pragma once
// Random picks from arrays, drawn from the engine's global random source.
#include <span>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/math/Random.hpp"

class ArrayExtensions {
public:
    // An element at a uniformly random index 0 .. size - 1. An empty array is a caller error:
    // logged, and the type's default returned without drawing.
    template <typename T>
    static T Random(std::span<const T> items) {
        if (items.empty()) {
            engine::Log::Error("ArrayExtensions::Random on an empty array");
            return T{};
        }
        const int index = engine::Random::Range(0, static_cast<int>(items.size()));
        return items[static_cast<size_t>(index)];
    }

    template <typename T>
    static T Random(const std::vector<T>& items) {
        return Random(std::span<const T>(items));
    }
};

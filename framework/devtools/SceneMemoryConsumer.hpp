#pragma once
// SceneMemoryConsumer: a memory-pressure test. Build() allocates sizeInMeg megabytes
// (x 1,048,576 characters) and holds them for the component's life.
#include <vector>

#include "engine/core/Component.hpp"

class SceneMemoryConsumer : public engine::Component {
public:
    int sizeInMeg = 0;        // megabytes to hold
    std::vector<char> bogus;  // the held memory (not content)

    // Replaces the held block by a new one of sizeInMeg MB, touched so the system really commits
    // it; a negative size is logged and holds nothing.
    void Build();
};

#pragma once
// UIStarLock: the star lock of a scramble tile, showing the stars the mission needs.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

class UIStarLock : public engine::Component {
public:
    engine::Ref<engine::GameObject> mStarLock;  // the lock with the required star count
    engine::Ref<engine::TextLabel> mStarText;   // the required star count

    void Lock(int32_t numStars);
    void Unlock();
    bool IsLocked() const;
};

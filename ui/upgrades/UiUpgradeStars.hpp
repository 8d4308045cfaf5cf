#pragma once
// UiUpgradeStars: a read-only star row of one upgrade category: a star per available step, filled
// while owned.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
}  // namespace engine

class UiUpgradeStars : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> mStarsOwned;
    std::vector<engine::Ref<engine::Image>> mStarsAvail;

    // Every available-star object hidden.
    void ClearStarDisplay();
    // Star i shown when numAvail >= i, its owned image enabled when numOwned >= i.
    void SetupStarDisplay(int32_t numOwned, int32_t numAvail);
};

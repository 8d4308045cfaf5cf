#pragma once
// UiSupplyDropItem: one reveal card of the supply-drop screen, with three faces (an aircraft, an
// upgrade with its level stars, an amount of silver). Showing one face hides the two others.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

class UiSupplyDropItem : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtRewardName;             // the prize's name
    engine::Ref<engine::GameObject> mRewardPlane;              // the aircraft face
    engine::Ref<engine::GameObject> mRewardSilver;             // the silver face
    engine::Ref<engine::GameObject> mRewardUpgrade;            // the upgrade face
    engine::Ref<engine::Image> mImgPlane;                      // the aircraft's picture
    engine::Ref<engine::Image> mImgSilver;                     // the silver picture
    engine::Ref<engine::TextLabel> mTxtSilver;                 // the amount (with a TickerText and a tween)
    engine::Ref<engine::Image> mImgUpgrade;                    // the upgrade's picture
    engine::Ref<engine::TextLabel> mTxtUpgrade;                // the upgrade group
    std::vector<engine::Ref<engine::GameObject>> mStarSlots;   // the levels of the upgrade chain
    std::vector<engine::Ref<engine::GameObject>> mStarsOwned;  // the filled levels

    void ShowPlane(const std::string& name, const engine::Sprite* sprite);
    // The base amount at once, rolling up to the total after 1 s.
    void ShowSilverWin(const std::string& name, int32_t baseSilver, int32_t totalSilver,
                       const engine::Sprite* sprite);
    void ShowSilverLose(const std::string& name, int32_t amt, const engine::Sprite* sprite);
    // Slot i shown while i < avail; its filled star while num >= i.
    void ShowUpgrade(const std::string& name, const std::string& group, int32_t avail, int32_t num,
                     const engine::Sprite* sprite);

private:
    enum class Face { PLANE, SILVER, UPGRADE };
    void ShowFace(Face face);
    void SetName(bool shown, const std::string& name);
};

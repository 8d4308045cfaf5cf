#pragma once
// UiScrambleItem: one tile of the scramble list (name, number, thumbnail, gold price of the unlock
// item) with its toggle. Every setter does nothing when its target is missing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
class Toggle;
class ToggleGroup;
}  // namespace engine

class UiScrambleItem : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtName;
    engine::Ref<engine::TextLabel> mTxtMissionNumber;
    engine::Ref<engine::TextLabel> mTxtAmount;    // the gold price
    engine::Ref<engine::GameObject> mGoBuyGroup;  // shown with the gold price
    engine::Ref<engine::Image> mImgThumbnail;
    engine::Ref<engine::Toggle> mTgl;  // the tile's toggle (found on the own object when it wakes)
    int32_t mId = 0;                   // index of the mission in the missions catalogue
    std::string mRegionName;

    void Awake() override;

    void SetId(int32_t id) { mId = id; }
    void SetThumbnail(const engine::Sprite& sprite);
    void SetName(const std::string& name);
    void SetNumber(int32_t region, int32_t mission);
    void SetNumber(int32_t mission);
    void SetToggleGroup(engine::ToggleGroup* group);
    void AddListener(std::function<void(bool)> callback);
    void SetRegionName(const std::string& name) { mRegionName = name; }
    const std::string& GetRegionName() const { return mRegionName; }
    void ShowGoldReq(int32_t goldAmt);
    void HideGoldButton();
};

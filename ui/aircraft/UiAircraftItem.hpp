#pragma once
// UiAircraftItem: one entry of the aircraft selection carousel, a toggle: the aircraft's thumbnail,
// name, description and upgrade count, a flag background by aircraft type, a marker while it has an
// owned upgrade not yet seen, and decorations for owned, not owned, just bought and selected.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
class Toggle;
class ToggleGroup;
}  // namespace engine

class UiAircraftItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> mGoSeen;  // shown while an owned upgrade is not yet seen
    engine::Ref<engine::TextLabel> mTxtName;
    engine::Ref<engine::TextLabel> mTxtDesc;
    engine::Ref<engine::TextLabel> mTxtStars;  // owned / available upgrades
    engine::Ref<engine::Image> mImgThumbnail;
    engine::Color mColorNotOwned{0.35f, 0.35f, 0.35f, 1};  // thumbnail tint of a not-owned aircraft
    std::vector<engine::Ref<engine::GameObject>> mOwnedFx;
    std::vector<engine::Ref<engine::GameObject>> mNotOwnedFx;
    std::vector<engine::Ref<engine::GameObject>> mJustPurchasedFx;
    std::vector<engine::Ref<engine::GameObject>> mSelectedFx;
    engine::Ref<engine::Toggle> mTgl;          // its toggle, found when it wakes
    int32_t mId = 0;                           // index in the aircraft catalogue
    uint32_t mUUID = 0;                        // the aircraft's uuid
    engine::Ref<engine::Image> mFlag;          // the background flag
    std::vector<engine::Sprite> mSpriteFlags;  // flags by aircraft type
    engine::Ref<engine::Image> mHandle;
    engine::Ref<engine::Image> mSpeed;
    engine::Ref<engine::Image> mArmor;
    engine::Ref<engine::Image> mA2A;
    engine::Ref<engine::Image> mA2G;

    void Awake() override;

    void SetId(int32_t id) { mId = id; }
    int32_t GetId() const { return mId; }
    void SetThumbnail(const engine::Sprite& sprite);
    void SetName(const std::string& text);
    void SetDesc(const std::string& text);
    // The entries show no stats of their own.
    void SetStats(int32_t, int32_t, int32_t, int32_t, int32_t) {}
    void SetToggleGroup(engine::ToggleGroup* group);
    void AddListener(std::function<void(bool)> callback);
    // Its own toggle's listener (bound on the template).
    void OnValueChanged(bool f);
    void UpdateSelected();
    bool GetIsOn() const;
    // Sets the toggle (the screen hears of it) and redraws the selection.
    void SetSelected(bool flag);
    // Disables and enables the toggle again.
    void Refresh();
    void SetOwned(bool owned);
    void SetEnable(bool flag);
    void SetStars(int32_t numStarsOwned, int32_t numStarsAvail);
    void Purchased();
    void SetSeen(bool flag);
    void SetAircraftBackground(int32_t type);
};

#pragma once
// UiMedalItem: one tile of the medals screen: the medal's picture and name, a selection frame and a
// lock shown while the achievement is not earned.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

class UiMedalItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> mSelected;  // the selection frame
    engine::Ref<engine::GameObject> mLocked;    // the lock
    engine::Ref<engine::TextLabel> mTxtName;    // the medal's name
    engine::Ref<engine::Image> mImgMedal;       // the medal's picture
    int32_t mId = 0;                            // the achievement's id

    void SetId(int32_t id) { mId = id; }
    int32_t GetId() const { return mId; }
    void SetMedal(const engine::Sprite& sprite);
    void SetName(const std::string& text);
    void SetSelected(bool flag);
    void SetLocked(bool flag);
};

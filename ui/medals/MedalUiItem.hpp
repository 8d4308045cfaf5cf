#pragma once
// MedalUiItem: an older medal tile (a thumbnail and a name); no screen uses it.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

class MedalUiItem : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTxtName;   // the name
    engine::Ref<engine::Image> mImgThumbnail;  // the picture

    void SetThumbnail(const engine::Sprite& sprite);
    void SetName(const std::string& text);
};

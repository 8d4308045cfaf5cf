#pragma once
// MenuPreMission: the card shown between loading and flight: the mission's title and its
// description, which types itself out over a background panel sized to it, and, with tilt
// control, a picture asking the player to hold the device. The mission script replaces it with
// the in-flight HUD.
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

class MenuPreMission : public MenuBaseGame {
public:
    static constexpr float kBackgroundMargin = 56.0f;  // panel height beyond the text's

    engine::Ref<engine::TextLabel> mTmpTitle;
    engine::Ref<engine::TextLabel> mTmpDescription;  // carries a TMPTeleType reveal
    engine::Ref<engine::Image> mImgBackground;       // resized to the description
    engine::Ref<engine::GameObject> mHoldYourDevice;
    bool mNeedUpdate = false;  // not read
    engine::Vector2 mSize;     // preferred width and height of the description, kept after each resize

    void SetTitle(const std::string& text);
    // The text, the panel's height fitted to it and the reveal restarted from the first character.
    void SetDescription(const std::string& text);

    // The menu base's step, then the hold-your-device picture exactly with tilt control.
    void OpenComplete() override;
};

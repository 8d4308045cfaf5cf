#pragma once
// HudMissionMessage: the mission message line. A text is typed out letter by letter (TMPTeleType
// on the label) and typed again every mRefreshTime seconds of game time while the line shows; an
// empty text hides the line. The background is as wide as the larger of 400 and half the text's
// preferred width plus 220.
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

class HudMissionMessage : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTmpMessage;  // the line
    float mRefreshTime = 8;                      // seconds between re-typings
    engine::Ref<engine::AudioClip> mSound;       // editor value
    engine::Event mOnTrigger;                    // invoked at each typing
    engine::Ref<engine::RectTransform> mBackground;
    float mTimer = 0;

    void Trigger(const std::string& message);
    void Trigger();
    void SetActive(bool flag);

    void Update() override;
};

#pragma once
// MissionMessageTrigger: a trigger volume of a mission scene that shows a fixed text on the HUD
// when a collider (any, or only those of an object with mTag or below one) enters or leaves it. The text is
// shown as set, without a term lookup. Without a HUD screen in the scene nothing is shown (and a once-only
// trigger stays on).
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class MenuGameRunning;
namespace engine {
class Collider;
}

class MissionMessageTrigger : public engine::Component {
public:
    enum class TYPE : int32_t {
        FLASH_WARNING = 0,    // the warning flash
        FLASH_MESSAGE = 1,    // the event flash
        MISSION_MESSAGE = 2,  // the mission message line
    };

    TYPE mType = TYPE::FLASH_WARNING;
    std::string mMessage;    // the text
    std::string mTag;        // when set, only colliders with this tag count
    bool mOnEnter = false;   // show when a collider enters
    bool mOnExit = false;    // show when a collider leaves
    bool mOnlyOnce = false;  // switch off after the first showing

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void ShowMessage();

private:
    bool Counts(const engine::Collider* other) const;

    engine::Ref<MenuGameRunning> mMGR;  // the HUD screen, found at each showing
};

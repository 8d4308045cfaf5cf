/*
 * Shows one line of text, types it out and re-types it periodically. The text overload fills the
 * label, then hands over to the parameterless overload, which restarts the typing and re-arms the
 * countdown that Update runs down to call it again.
 */
#include "ui/hud/banners/HudMissionMessage.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/widgets/TMPTeleType.hpp"

ENGINE_REGISTER_COMPONENT(HudMissionMessage) {
    type.ENGINE_FIELD(mTmpMessage)
        .ENGINE_FIELD(mRefreshTime)
        .ENGINE_FIELD(mSound)
        .ENGINE_FIELD(mOnTrigger)
        .ENGINE_FIELD(mBackground)
        .Method("SetActive", &HudMissionMessage::SetActive);
}

void HudMissionMessage::SetActive(bool flag) {
    GetGameObject()->SetActive(flag);
}

void HudMissionMessage::Trigger(const std::string& message) {
    SetActive(true);
    engine::TextLabel* label = mTmpMessage.Get();
    if (label) label->text = message;
    if (message.empty()) {
        // Hiding follows the activation above, so an empty text leaves the object inactive and
        // neither restarts the typing nor invokes mOnTrigger.
        SetActive(false);
    } else {
        Trigger();
    }
    if (engine::RectTransform* bg = mBackground.Get(); bg && label) {
        // A preferred width of 600 gives 300 + 220 = 520; 360 or less gives the floor of 400.
        const float width = std::max(400.0f, label->GetPreferredWidth() * 0.5f + 220.0f);
        bg->sizeDelta = engine::Vector2(width, bg->sizeDelta.y);
    }
    if (label) label->text = message;
}

void HudMissionMessage::Trigger() {
    SetActive(true);
    mTimer = mRefreshTime;
    if (engine::TextLabel* label = mTmpMessage.Get())
        if (auto* tele = label->GetComponent<TMPTeleType>()) tele->Restart();
    mOnTrigger.Invoke();
}

void HudMissionMessage::Update() {
    mTimer -= ZennTime::deltaGameTime;
    if (mTimer < 0) Trigger();
}

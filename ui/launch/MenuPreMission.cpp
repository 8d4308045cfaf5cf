/*
 * Shows the mission text it is handed and fits the background to it. The loading screen opens the
 * card and then calls SetTitle and SetDescription; the tilt picture depends only on the profile
 * and is set on opening.
 */
#include "ui/launch/MenuPreMission.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/widgets/TMPTeleType.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(MenuPreMission) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTmpTitle)
        .ENGINE_FIELD(mTmpDescription)
        .ENGINE_FIELD(mImgBackground)
        .ENGINE_FIELD(mHoldYourDevice)
        .ENGINE_FIELD(mNeedUpdate);
}

static const bool kCardLinks = LayoutCheck::RequireLinks(
    "MenuPreMission", {"mTmpTitle", "mTmpDescription", "mImgBackground", "mHoldYourDevice"});

void MenuPreMission::OpenComplete() {
    MenuBaseGame::OpenComplete();
    GameLogic* logic = Game();
    // Without game logic the control style is unknown and the picture stays hidden.
    if (engine::GameObject* hold = mHoldYourDevice.Get())
        hold->SetActive(logic && !logic->GetProfile().mIsUsingJoystick);
}

void MenuPreMission::SetTitle(const std::string& text) {
    if (engine::TextLabel* title = mTmpTitle.Get()) title->SetText(text);
}

void MenuPreMission::SetDescription(const std::string& text) {
    engine::TextLabel* description = mTmpDescription.Get();
    if (!description) return;
    description->SetText(text);
    const auto* rect = description->GetComponent<engine::RectTransform>();
    const float width = rect ? rect->GetRect().width : 0.0f;
    // Measured at the label's present width, so the height includes the wrapped lines. Without a
    // rect the width passed is 0.
    mSize = description->GetPreferredValues(text, width);
    // Only the height changes: a text 144 high gives a panel of 200 with the margin of 56.
    if (engine::Image* background = mImgBackground.Get())
        if (auto* panel = background->GetComponent<engine::RectTransform>())
            panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                             mSize.y + kBackgroundMargin);
    // Comes after SetText so that the reveal starts over on the new description, not the old one.
    if (auto* reveal = description->GetComponent<TMPTeleType>()) reveal->Restart();
}

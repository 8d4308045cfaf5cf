/*
 * Queues earned achievements and shows them one at a time in a banner. The ACH_SHOW message adds
 * to the queue, Update takes the front entry whenever the banner is hidden, and OnAwardComplete
 * hides it again. The banner's active flag is thus the only sign that an award is still on show.
 */
#include "ui/medals/MenuAchievementAward.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "game/Bootup.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"

ENGINE_REGISTER_COMPONENT(MenuAchievementAward) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mMaxPending).ENGINE_FIELD(mRankImage).ENGINE_FIELD(mAward).ENGINE_FIELD(mAchName);
    type.Method("OnAwardComplete", &MenuAchievementAward::OnAwardComplete);
}

static const bool kAwardLinks =
    LayoutCheck::RequireLinks("MenuAchievementAward", {"mRankImage", "mAward", "mAchName"});

void MenuAchievementAward::Start() {
    MenuBaseGame::Start();
    mPendingAchievements.clear();
    engine::MessageDispatcher::Instance().AddListener(MsgLiteralKeys::ACH_SHOW, this,
                                                      &MenuAchievementAward::OnShowAch);
    Bootup::WriteStatus("Loading Achievement Sprites.");
    mAchSprites = engine::SpriteSheets::LoadAll(kMedalsSheet);
    Bootup::WriteStatus("Loading Achievement Sprites Completed.");
}

// Takes the same key, object and method as the AddListener call in Start; otherwise the dispatcher
// would still hold a destroyed screen.
void MenuAchievementAward::OnDestroy() {
    engine::MessageDispatcher::Instance().RemoveListener(MsgLiteralKeys::ACH_SHOW, this,
                                                         &MenuAchievementAward::OnShowAch);
}

void MenuAchievementAward::Update() {
    MenuBaseGame::Update();
    engine::GameObject* banner = mAward.Get();
    // Tested before the pop, so an entry waits in the queue until the banner is free. With no
    // banner linked, nothing is taken out.
    if (!banner || banner->ActiveSelf() || mPendingAchievements.empty()) return;
    const AchievementInfo* next = mPendingAchievements.front();
    mPendingAchievements.pop_front();
    ShowAward(*next);
}

void MenuAchievementAward::OnShowAch(const engine::Message& message) {
    const auto* data = message.As<MsgShowAchievement>();
    if (!data || !data->achievement) {
        engine::Log::Warning("MenuAchievementAward: \"ACH_SHOW\" without an achievement");
        return;
    }
    // A full queue drops the newcomer without a log line. The award on show has already left the
    // queue and does not count: with a limit of 3, one can be showing while three wait.
    if (static_cast<int>(mPendingAchievements.size()) >= mMaxPending) return;
    // The queue holds pointers, not copies, so the achievement must outlive its wait. Null was
    // turned away above, which lets Update dereference the entry unchecked.
    mPendingAchievements.push_back(data->achievement);
}

void MenuAchievementAward::ShowAward(const AchievementInfo& info) {
    const auto sprite =
        Zenn::SpriteHelpers::LoadFromSheetResource(info.mSpriteSheet.c_str(), info.mSprite.c_str());
    GameLogic* logic = Game();
    const int32_t language = logic ? logic->GetProfile().mLanguage : 0;
    if (const std::string* name =
            TextForLanguage(language, info.mName, info.mNameF, info.mNameI, info.mNameG, info.mNameS))
        if (engine::TextLabel* label = mAchName.Get()) label->SetText(*name);
    // A sprite that is not found clears the image, so the previous award's picture does not stay
    // under the new name.
    if (engine::Image* image = mRankImage.Get()) image->sprite = sprite ? *sprite : engine::Sprite{};
    if (engine::GameObject* banner = mAward.Get()) banner->SetActive(true);
}

void MenuAchievementAward::OnAwardComplete() {
    if (engine::GameObject* banner = mAward.Get()) banner->SetActive(false);
}

// An exact, case-sensitive match. The pointer leads into mAchSprites and holds only until that
// list is changed.
const engine::Sprite* MenuAchievementAward::FindSpriteByName(const std::string& name) const {
    for (const engine::Sprite& sprite : mAchSprites)
        if (sprite.name == name) return &sprite;
    return nullptr;
}

void MenuAchievementAward::ActivateInput() {
    MenuBaseGame::ActivateInput();
    // Set after the base's step so that this value stands: the banner lets touches through to
    // whatever lies beneath it.
    if (engine::CanvasGroup* group = mCanvasGroup.Get()) group->blocksRaycasts = false;
}

/*
 * Builds the medal tiles from the achievements catalogue and shows a description when one is
 * tapped. Start clones the template once for each usable entry, fills the clone from the entry and
 * the profile, and ties its button to OnMedalSelected. Later openings keep those tiles and redo
 * just their locks. A tile carries the achievement's id, and that id is the key for both the
 * profile's earned test and the catalogue lookup.
 */
#include "ui/medals/MenuMedals.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/carousel/ZennScrollRect2.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/medals/UiMedalItem.hpp"

// The registered field names are the same strings that RequireLinks lists below, so renaming a
// member means changing both places.
ENGINE_REGISTER_COMPONENT(MenuMedals) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtDescription)
        .ENGINE_FIELD(mItemTemplate)
        .ENGINE_FIELD(mContentRoot)
        .ENGINE_FIELD(mScrollRect2);
    type.Method("OnBack", &MenuMedals::OnBack).Method("OnOk", &MenuMedals::OnOk);
}

static const bool kMedalsLinks = LayoutCheck::RequireLinks(
    "MenuMedals", {"mTxtDescription", "mItemTemplate", "mContentRoot", "mScrollRect2"});

namespace {

int32_t Language(GameLogic* logic) {
    return logic ? logic->GetProfile().mLanguage : 0;
}

}  // namespace

void MenuMedals::Start() {
    MenuBaseGame::Start();
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->SetUiScale(1);
    mAchInfoList = AchievementInfoList::CreateFromResource(kCatalogue);
    engine::RectTransform* content = mContentRoot.Get();
    UiMedalItem* prototype = mItemTemplate.Get();
    if (mAchInfoList && content && prototype) {
        GameLogic* logic = Game();
        const int32_t language = Language(logic);
        // Null entries and failed clones are skipped, so a position in mMedalList can differ from
        // the catalogue index. Look tiles up by id, not by position.
        for (int i = 0; i < mAchInfoList->GetNumItems(); ++i) {
            const AchievementInfo* info = mAchInfoList->GetItem(i);
            if (!info) continue;
            UiMedalItem* tile = engine::Instantiate(prototype, content->GetGameObject()->GetTransform());
            if (!tile) continue;
            tile->GetGameObject()->SetName("Medal" + std::to_string(info->mId));
            if (const auto sprite = Zenn::SpriteHelpers::LoadFromSheetResource(info->mSpriteSheet.c_str(),
                                                                               info->mSprite.c_str()))
                tile->SetMedal(*sprite);
            if (const std::string* name = TextForLanguage(language, info->mName, info->mNameF, info->mNameI,
                                                          info->mNameG, info->mNameS))
                tile->SetName(*name);
            tile->SetId(info->mId);
            tile->SetLocked(!(logic && logic->GetProfile().HasAchievement(info->mId)));
            mMedalList.emplace_back(tile);
            if (auto* button = tile->GetComponent<engine::Button>()) {
                engine::Ref<UiMedalItem> ref(tile);
                // The listener holds a Ref and resolves it at the tap; OnMedalSelected returns at
                // once if that gives null.
                button->onClick.AddListener([this, ref] { OnMedalSelected(ref.Get()); });
            }
        }
    }
    // Runs after the loop so that the view's cache takes in the new tiles.
    if (ZennScrollRect2* view = mScrollRect2.Get()) view->CacheChildObjects();
}

void MenuMedals::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    if (GameLogic* logic = Game()) {
        logic->EnableBackgroundScene(true);
        // Orbiting by touch stays off while the screen is open; CloseComplete turns it on again.
        logic->EnableTouchOrbit(false);
    }
    RefreshLocks();
}

void MenuMedals::CloseComplete() {
    if (GameLogic* logic = Game()) logic->EnableTouchOrbit(true);
    MenuBaseGame::CloseComplete();
}

// Picks up achievements earned since the tiles were built. Without game logic each tile is shown
// locked.
void MenuMedals::RefreshLocks() {
    GameLogic* logic = Game();
    for (const auto& ref : mMedalList)
        if (UiMedalItem* tile = ref.Get())
            tile->SetLocked(!(logic && logic->GetProfile().HasAchievement(tile->GetId())));
}

void MenuMedals::OnBack() {
    ReplaceScreen(ScreenNames::MenuMain);
}

void MenuMedals::OnOk() {
    ReplaceScreen(ScreenNames::MenuMain);
}

void MenuMedals::OnMedalSelected(UiMedalItem* tile) {
    if (!tile) return;
    // The frames are cleared before the chosen one is set, so tapping the framed tile again leaves
    // it framed. Children without a UiMedalItem are passed over.
    if (engine::RectTransform* content = mContentRoot.Get()) {
        engine::GameObject* root = content->GetGameObject();
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* other = root->GetChild(i)->GetComponent<UiMedalItem>()) other->SetSelected(false);
    }
    tile->SetSelected(true);
    if (!mAchInfoList) return;
    // If the id has no entry or the entry has no text, the frame has already moved but the label
    // keeps its earlier description.
    const AchievementInfo* info = mAchInfoList->GetItemById(tile->GetId());
    if (!info) return;
    if (const std::string* text =
            TextForLanguage(Language(Game()), info->mDescription, info->mDescriptionF, info->mDescriptionI,
                            info->mDescriptionG, info->mDescriptionS))
        if (engine::TextLabel* label = mTxtDescription.Get()) label->SetText(*text);
}

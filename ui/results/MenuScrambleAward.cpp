/*
 * Picks one scramble mission for the player's star total and shows its title and picture. The
 * choice is made while the screen opens; if there is nothing to show, a flag is left for Update,
 * which changes the screen on a later frame. Continue is the normal way out and leads to cleanup.
 */
#include "ui/results/MenuScrambleAward.hpp"

#include <cstdio>

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/util/SpriteHelpers.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuScrambleAward) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mScrambleParent).ENGINE_FIELD(mScrambleName).ENGINE_FIELD(mScrambleThumbnail);
    type.Method("OnContinue", &MenuScrambleAward::OnContinue);
}

static const bool kAwardLinks =
    LayoutCheck::RequireLinks("MenuScrambleAward", {"mScrambleName", "mScrambleThumbnail"});

void MenuScrambleAward::Awake() {
    MenuBaseGame::Awake();
    mMissionInfoList = MissionInfoList::CreateFromResource(kMissionsResource);
}

// The first scramble is the starting choice without a test against the total; later ones replace
// it only with a higher requirement that is reached. Requirements of 10, 25 and 40 with 30 stars
// give the 25 one, and with 5 stars the 10 one.
const MissionInfo* MenuScrambleAward::ChooseScramble(const MissionInfoList& list, int32_t totalStars) {
    const MissionInfo* kept = nullptr;
    for (const MissionInfo* mission : list.GetScrambleMissions()) {
        if (!kept)
            kept = mission;
        else if (mission->mStarReq > kept->mStarReq && mission->mStarReq <= totalStars)
            kept = mission;
    }
    return kept;
}

void MenuScrambleAward::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    GameLogic* logic = Game();
    // The shared list is preferred; the one loaded in Awake serves only when there is no instance.
    MissionInfoList* list = MissionInfoList::Instance() ? MissionInfoList::Instance() : mMissionInfoList;
    const Profile* profile = logic ? &logic->GetProfile() : nullptr;
    const MissionInfo* scramble =
        list && profile ? ChooseScramble(*list, profile->CalcTotalStars()) : nullptr;
    // Written on each opening, so a request left from an earlier one cannot carry over. Missing
    // game logic also ends up here, since scramble is then null.
    mLeaveForMain = !scramble;
    if (!scramble) return;
    if (const std::string* title = TextForLanguage(profile->mLanguage, scramble->mName, scramble->mNameF,
                                                   scramble->mNameI, scramble->mNameG, scramble->mNameS))
        if (engine::TextLabel* label = mScrambleName.Get()) label->SetText(*title);
    char sprite[32];
    // The sprite name pads the number to two digits: 3 gives "Scramble03" and 12 gives
    // "Scramble12".
    std::snprintf(sprite, sizeof sprite, "Scramble%02d", static_cast<int>(scramble->mSeq));
    const auto thumbnail = Zenn::SpriteHelpers::LoadFromSheetResource(scramble->mSpriteSheet.c_str(), sprite);
    // A picture that cannot be loaded clears the image, so no other mission's thumbnail stays
    // under this title.
    if (engine::Image* image = mScrambleThumbnail.Get())
        image->sprite = thumbnail ? *thumbnail : engine::Sprite{};
}

void MenuScrambleAward::Update() {
    MenuBaseGame::Update();
    if (!mLeaveForMain) return;
    // Cleared before the change so that the main menu is requested only once.
    mLeaveForMain = false;
    ReplaceScreen(ScreenNames::MenuMain);
}

void MenuScrambleAward::OnContinue() {
    ReplaceScreen(ScreenNames::MenuMissionCleanup);
}

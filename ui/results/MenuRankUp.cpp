/*
 * Fills the rank-up screen in a single pass while it opens. A star total is turned into a rank
 * record by the game logic, and that record supplies the labels, the emblem and the awards. The
 * record stays in mRankInfo so that a later share can name the rank. Nothing is paid out here: the
 * awards are only displayed.
 */
#include "ui/results/MenuRankUp.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/util/FloatExtension.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/results/ResultsText.hpp"

ENGINE_REGISTER_COMPONENT(MenuRankUp) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mRankImage)
        .ENGINE_FIELD(mTxtRank)
        .ENGINE_FIELD(mTxtRankName)
        .ENGINE_FIELD(mTxtSilverAward)
        .ENGINE_FIELD(mTxtDropsAward)
        .ENGINE_FIELD(mTxtTotalStars)
        .ENGINE_FIELD(mTxtRankMult)
        .ENGINE_FIELD(mSupplyDropGroup);
    type.Method("OnContinue", &MenuRankUp::OnContinue).Method("OnFbShare", &MenuRankUp::OnFbShare);
}

// The silver award, star total and multiplier labels are not in the list; OpenInitiate skips each
// of them when it is not linked.
static const bool kRankUpLinks = LayoutCheck::RequireLinks(
    "MenuRankUp", {"mRankImage", "mTxtRank", "mTxtRankName", "mTxtDropsAward", "mSupplyDropGroup"});

int MenuRankUp::SpriteIndex(int rankId, int spriteCount) {
    // This test must come before the clamp, whose upper bound would otherwise be -1, below its
    // lower bound, which std::clamp does not allow.
    if (spriteCount <= 0) return -1;
    // With 3 emblems, id 1 gives 1, id 7 gives 2 and a negative id gives 0.
    return std::clamp(rankId, 0, spriteCount - 1);
}

void MenuRankUp::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    GameLogic* logic = Game();
    if (!logic) return;
    const Profile& profile = logic->GetProfile();
    const MissionInfo* mission = logic->CurMissionInfo();
    const PlayerStat* stat = logic->GetPlayerStat();
    int32_t stars = profile.CalcTotalStars();
    // The flight's new stars are added to the profile's total before the rank is looked up.
    // Without a mission or statistics the profile's total stands alone.
    if (mission && stat) stars += profile.CalcNewStars(mission->mRegion, mission->mSeq, stat->mMissionStars);
    mRankInfo = logic->GetRankInfo(stars);
    // The labels keep their layout text in this case. Continue still works, and OnFbShare does
    // nothing because mRankInfo is null.
    if (!mRankInfo) {
        engine::Log::Error("MenuRankUp: no ranks catalogue; nothing to show");
        return;
    }
    const RanksInfo& rank = *mRankInfo;
    // Every second rank asks for the rating prompt: ids 1, 3, 5, which the label below shows as 2,
    // 4, 6.
    if (rank.mRankId % 2 != 0) logic->RequestShowRateUs(true);
    // Rank ids start at 0 and the player sees them from 1.
    if (engine::TextLabel* label = mTxtRank.Get())
        label->SetText(engine::Localization::Get("Rank") + " " + std::to_string(rank.mRankId + 1));
    if (const std::string* name = TextForLanguage(profile.mLanguage, rank.mRank, rank.mRankF, rank.mRankI,
                                                  rank.mRankG, rank.mRankS))
        if (engine::TextLabel* label = mTxtRankName.Get()) label->SetText(*name);
    const int sprite = SpriteIndex(rank.mRankId, static_cast<int>(logic->mRankSprites.size()));
    // The index -1 stands for an empty emblem list and selects an empty sprite, so the list is not
    // indexed then.
    if (engine::Image* image = mRankImage.Get())
        image->sprite = sprite >= 0 ? logic->mRankSprites[static_cast<size_t>(sprite)] : engine::Sprite{};
    if (engine::TextLabel* label = mTxtSilverAward.Get()) {
        // Cleared first so that a rank without silver shows no leftover layout text.
        label->SetText("");
        if (rank.mSilverAward > 0) label->SetText("+ " + FloatExtension::ToStrCommas(rank.mSilverAward));
    }
    if (engine::TextLabel* label = mTxtTotalStars.Get())
        label->SetText(std::to_string(stars) + " / " + std::to_string(logic->GetTotalStarsAvail()));
    // The multiplier is shown as the extra share: 1.15 becomes 15%. Rounding matters because the
    // float result lies just below 15.
    if (engine::TextLabel* label = mTxtRankMult.Get())
        label->SetText(std::to_string(ResultsText::RoundHalfEven((rank.mMultiplier - 1.0f) * 100.0f)) + "%");
    // The whole group is hidden for a rank without drops, which is why the label inside it is
    // written only when there are some.
    if (engine::GameObject* group = mSupplyDropGroup.Get()) group->SetActive(rank.mDropsAward > 0);
    if (rank.mDropsAward > 0)
        if (engine::TextLabel* label = mTxtDropsAward.Get())
            label->SetText("+ " + std::to_string(rank.mDropsAward));
}

// Second link of the results chain: the scramble award follows if the flight unlocked one,
// otherwise cleanup. Missing logic or statistics also lead to cleanup, so the player is not held
// here.
void MenuRankUp::OnContinue() {
    GameLogic* logic = Game();
    const PlayerStat* stat = logic ? logic->GetPlayerStat() : nullptr;
    ReplaceScreen(stat && stat->mGotNewScramble ? ScreenNames::MenuScrambleAward
                                                : ScreenNames::MenuMissionCleanup);
}

void MenuRankUp::OnFbShare() {
    if (GameServices* services = GameServices::Instance())
        if (mRankInfo) services->FbShareRankUpPost(mRankInfo->mRankId);
}

/*
 * Shows what a scramble flight earned and banks it as soon as the screen opens, so neither button
 * has anything left to pay. OpenInitiate works out the earnings with Calc, fills the labels, then
 * updates the profile and tells the rest of the game. A failed save is only remembered there and
 * reported from Update. The player may return to the flight when its HUD is still on the stack, or
 * leave for cleanup.
 */
#include "ui/results/MenuScrambleResults.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flight/targets/ScoreBlip.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/FloatExtension.hpp"
#include "framework/widgets/TickerText.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/results/ResultsText.hpp"

ENGINE_REGISTER_COMPONENT(MenuScrambleResults) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtMissionName)
        .ENGINE_FIELD(mTxtRankBonus)
        .ENGINE_FIELD(mTxtSpecBonus)
        .ENGINE_FIELD(mTxtRankName)
        .ENGINE_FIELD(mTxtTotalSilver)
        .ENGINE_FIELD(mTxtRankBonusSilver)
        .ENGINE_FIELD(mTxtSpecBonusSilver)
        .ENGINE_FIELD(mTxtTotalEarned)
        .ENGINE_FIELD(mBtnContinue);
    type.Method("OnContinue", &MenuScrambleResults::OnContinue)
        .Method("OnBackToBase", &MenuScrambleResults::OnBackToBase);
}

static const bool kScrambleResultsLinks = LayoutCheck::RequireLinks(
    "MenuScrambleResults",
    {"mTxtMissionName", "mTxtRankBonus", "mTxtSpecBonus", "mTxtRankName", "mTxtTotalSilver",
     "mTxtRankBonusSilver", "mTxtSpecBonusSilver", "mTxtTotalEarned", "mBtnContinue"});

namespace {

// Whether the in-flight HUD lies on the stack below the top screen: the flight goes on under it.
bool HudBelowTop() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return false;
    const int count = manager->menuRootStack.Count();
    // The bound i + 1 < count leaves out the top screen, and an empty stack or a single screen
    // gives false.
    for (int i = 0; i + 1 < count; ++i) {
        Zenn::MenuRoot* root = manager->menuRootStack.GetAt(i).Get();
        if (root && root->GetGameObject()->GetName() == ScreenNames::MenuGameRunning) return true;
    }
    return false;
}

void Roll(const engine::Ref<TickerText>& ticker, int32_t value) {
    if (TickerText* t = ticker.Get()) t->RollTo(value, 0);
}

}  // namespace

// The rank multiplier becomes a whole percentage first, and both bonuses are taken from the plain
// points, not from each other. The casts drop fractions: 1010 points, a multiplier of 1.25 and a
// special bonus of 50 give 252 and 505 extra silver, 1767 in all.
MenuScrambleResults::Earnings MenuScrambleResults::Calc(int32_t points, float rankMultiplier,
                                                        int32_t specPct) {
    Earnings e;
    e.rankPct = static_cast<int32_t>((rankMultiplier - 1.0f) * 100.0f);
    e.specPct = specPct;
    const float p = static_cast<float>(points);
    e.rankSilver = static_cast<int32_t>(static_cast<float>(e.rankPct) / 100.0f * p);
    e.specSilver = static_cast<int32_t>(static_cast<float>(e.specPct) / 100.0f * p);
    e.total = points + e.rankSilver + e.specSilver;
    return e;
}

void MenuScrambleResults::OpenInitiate() {
    MenuBaseGame::OpenInitiate();
    // Decided once per opening and used twice: it shows or hides the button here and guards
    // OnContinue.
    mCanContinue = HudBelowTop();
    if (engine::GameObject* button = mBtnContinue.Get()) button->SetActive(mCanContinue);
    GameLogic* logic = Game();
    if (!logic) return;
    logic->SetTimeScale(1);
    const Profile& profile = logic->GetProfile();
    const MissionInfo* mission = logic->CurMissionInfo();
    PlayerStat* stat = logic->GetPlayerStat();
    const int32_t total = profile.CalcTotalStars();
    const int32_t fresh =
        mission && stat ? profile.CalcNewStars(mission->mRegion, mission->mSeq, stat->mMissionStars) : 0;
    // The first rank supplies the number in the label, the second the multiplier for the earnings.
    // Without a record the label falls back to rank 1 and the multiplier to 1, which means no rank
    // bonus.
    const RanksInfo* rank = logic->GetRankInfo(total);
    const RanksInfo* rankWithFlight = logic->GetRankInfo(total + fresh);
    if (engine::TextLabel* label = mTxtRankName.Get())
        label->SetText(engine::Localization::Get("Rank") + " " +
                       std::to_string(rank ? rank->mRankId + 1 : 1) + " " +
                       engine::Localization::Get("Bonus") + ":");
    // Without statistics the points are 0, so both bonuses and the total are 0 as well.
    const int32_t points = stat ? stat->mScramblePoints : 0;
    const Earnings e =
        Calc(points, rankWithFlight ? rankWithFlight->mMultiplier : 1.0f, logic->GetScrambleReward());
    if (mission)
        if (const std::string* title = TextForLanguage(profile.mLanguage, mission->mName, mission->mNameF,
                                                       mission->mNameI, mission->mNameG, mission->mNameS))
            if (engine::TextLabel* label = mTxtMissionName.Get()) label->SetText(*title);
    Roll(mTxtTotalSilver, points);
    if (engine::TextLabel* label = mTxtRankBonus.Get())
        label->SetText(FloatExtension::ToStrCommas(e.rankPct) + "%");
    Roll(mTxtRankBonusSilver, e.rankSilver);
    if (engine::TextLabel* label = mTxtSpecBonus.Get()) label->SetText(std::to_string(e.specPct) + "%");
    Roll(mTxtSpecBonusSilver, e.specSilver);
    Roll(mTxtTotalEarned, e.total);

    // Banking comes after Calc has read the scramble reward and before that reward is cleared;
    // clearing it earlier would lose the special bonus. This runs on each opening of the screen,
    // with no check here for an earlier payment.
    logic->BankScrambleSilver(e.total);
    // The flag is copied after each of the two calls, so a failure in the first still counts if
    // the second changes it.
    mReportSave = logic->mProfileSaveFailed;
    logic->ClearScrambleReward();
    mReportSave = mReportSave || logic->mProfileSaveFailed;
    // The multiplier is shared by all score blips, so it goes back to 1 here in case the flight
    // goes on.
    ScoreBlip::gMultiplier = 1;
    // Sent last, so receivers find the profile with the silver banked and the reward cleared.
    MsgProfileChanged::Send();
}

// Waiting for a frame update keeps the notice out of the opening itself. The flag is cleared
// before the report, so one opening gives at most one notice.
void MenuScrambleResults::Update() {
    MenuBaseGame::Update();
    if (!mReportSave) return;
    mReportSave = false;
    ResultsText::ReportFailedSave("MenuScrambleResults");
}

void MenuScrambleResults::OnContinue() {
    // The handler is also registered by name, so it checks for itself and does not rely on the
    // button being hidden.
    if (!mCanContinue) return;
    // The respawn message goes out before time and the world resume, and the pop comes last to
    // uncover the screen below.
    MsgPlayerRespawn::Send();
    if (GameLogic* logic = Game()) {
        logic->SetTimeScale(1);
        logic->ResumeWorld();
    }
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

// Leaves the flight for good; the silver was banked on opening, so there is nothing to commit
// here.
void MenuScrambleResults::OnBackToBase() {
    ReplaceScreen(ScreenNames::MenuMissionCleanup);
}

/*
 * Freezes the world while the pause screen is open and fills one of two layouts, scramble or star
 * objectives; free flight gets the title but neither panel. OpenComplete pauses first, switches
 * buttons and panels by mission type, then calls the helpers that write the text. Resume, restart
 * and the way to the menu each resume the world before they touch the menu stack. The settings are
 * pushed on top and leave the world paused.
 */
#include "ui/inflight/MenuPause.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/util/FloatExtension.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/options/MenuOptions.hpp"
#include "ui/results/ResultsText.hpp"

ENGINE_REGISTER_COMPONENT(MenuPause) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtAbortMessage)
        .ENGINE_FIELD(mBtnRestart)
        .ENGINE_FIELD(mBtnAbort)
        .ENGINE_FIELD(mBtnReturnToBase)
        .ENGINE_FIELD(mMissionObjPanel)
        .ENGINE_FIELD(mMissionObjButtons)
        .ENGINE_FIELD(mScrambleObjPanel)
        .ENGINE_FIELD(mScrambleObjButtons)
        .ENGINE_FIELD(mScrambleRankPct)
        .ENGINE_FIELD(mScrambleRankValue)
        .ENGINE_FIELD(mScrambleBonusPct)
        .ENGINE_FIELD(mScrambleBonusValue)
        .ENGINE_FIELD(mScrambleSilverEarned)
        .ENGINE_FIELD(mScrambleDescription)
        .ENGINE_FIELD(mScrambleRankText)
        .ENGINE_FIELD(mStars)
        .ENGINE_FIELD(mTxtObjectives)
        .ENGINE_FIELD(mPanelToRemove)
        .ENGINE_FIELD(mTxtTitle)
        .ENGINE_FIELD(mTxtScrambleTitle);
    type.Method("OnResume", &MenuPause::OnResume)
        .Method("OnRestart", &MenuPause::OnRestart)
        .Method("OnMenu", &MenuPause::OnMenu)
        .Method("OnSettings", &MenuPause::OnSettings);
}

// Runs during static initialisation; the bool only gives the call somewhere to live. The two
// button groups and mPanelToRemove are not in the list, and the code below skips them when they
// are unset.
static const bool kPauseLinks = LayoutCheck::RequireLinks(
    "MenuPause", {"mTxtAbortMessage", "mBtnRestart", "mBtnAbort", "mBtnReturnToBase", "mMissionObjPanel",
                  "mScrambleObjPanel", "mScrambleRankPct", "mScrambleRankValue", "mScrambleBonusPct",
                  "mScrambleBonusValue", "mScrambleSilverEarned", "mScrambleDescription", "mScrambleRankText",
                  "mStars", "mTxtObjectives", "mTxtTitle", "mTxtScrambleTitle"});

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}
// Gives null both for an index outside the list and for an empty link, so callers need a single
// test: with three stars linked, index 3 gives null.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}
bool IsScramble(const MissionInfo* mission) {
    return mission && mission->mType == MissionInfo::SCRAMBLE;
}

}  // namespace

void MenuPause::OpenComplete() {
    GameLogic* logic = Game();
    if (logic) logic->PauseWorld();
    MenuBaseGame::OpenComplete();
    const MissionInfo* mission = logic ? logic->CurMissionInfo() : nullptr;
    const bool scramble = IsScramble(mission);
    Show(mTxtAbortMessage, scramble);
    Show(mBtnReturnToBase, scramble);
    Show(mBtnAbort, !scramble);
    Show(mBtnRestart, !scramble);
    // Free flight keeps the restart and abort buttons but shows neither panel. With no mission at
    // all both flags are false, so the objectives panel is on with whatever its layout holds.
    const bool freeFlight = mission && mission->mType == MissionInfo::FREEFLIGHT;
    Show(mScrambleObjPanel, scramble);
    Show(mScrambleObjButtons, scramble);
    Show(mMissionObjPanel, !scramble && !freeFlight);
    Show(mMissionObjButtons, !scramble && !freeFlight);
    // ShowScramblePanel, ShowMissionPanel and CreateTitle dereference the game logic and the
    // mission unchecked, so they may run only after this test.
    if (!mission || !logic) return;
    if (scramble)
        ShowScramblePanel();
    else if (!freeFlight)
        ShowMissionPanel();
    CreateTitle();
}

void MenuPause::ShowScramblePanel() {
    GameLogic* logic = Game();
    const Profile& profile = logic->GetProfile();
    const MissionInfo& mission = *logic->CurMissionInfo();
    const RanksInfo* rank = logic->GetRankInfo(profile.CalcTotalStars());
    // The multiplier counts the base amount as 1, so only the part above it is the bonus: 1.25
    // gives 25. The cast drops a fraction, and a missing rank gives 0.
    const int32_t rankPct = rank ? static_cast<int32_t>((rank->mMultiplier - 1.0f) * 100.0f) : 0;
    const int32_t bonusPct = logic->GetScrambleReward();
    const PlayerStat* stat = logic->GetPlayerStat();
    const int32_t points = stat ? stat->mScramblePoints : 0;
    const float p = static_cast<float>(points);
    // Rank ids are shown one higher, so id 4 reads as 5; without a rank the text says 1.
    Write(mScrambleRankText, engine::Localization::Get("Rank") + " " +
                                 std::to_string(rank ? rank->mRankId + 1 : 1) + " " +
                                 engine::Localization::Get("Bonus") + ":");
    Write(mScrambleRankPct, std::to_string(rankPct) + "%");
    // The percentage's share of the points, cut to a whole number: 25% of 1200 points is 300. The
    // second bonus is worked out from the same bare points, so the two do not compound.
    Write(mScrambleRankValue,
          FloatExtension::ToStrCommas(static_cast<int>(static_cast<float>(rankPct) / 100.0f * p)));
    Write(mScrambleBonusPct, std::to_string(bonusPct) + "%");
    Write(mScrambleBonusValue,
          FloatExtension::ToStrCommas(static_cast<int>(static_cast<float>(bonusPct) / 100.0f * p)));
    // The points alone, with neither bonus added: still 1200 in that example.
    Write(mScrambleSilverEarned, FloatExtension::ToStrCommas(points));
    if (const std::string* text =
            TextForLanguage(profile.mLanguage, mission.mDescription, mission.mDescriptionF,
                            mission.mDescriptionI, mission.mDescriptionG, mission.mDescriptionS))
        Write(mScrambleDescription, *text);
}

void MenuPause::ShowMissionPanel() {
    GameLogic* logic = Game();
    const int32_t language = logic->GetProfile().mLanguage;
    const MissionInfo& mission = *logic->CurMissionInfo();
    const PlayerStat* stat = logic->GetPlayerStat();
    // Walks all four slots even if the mission defines fewer stars: a slot past mStarInfo keeps
    // its label text but still gets its star switched.
    for (int i = 0; i < kStars; ++i) {
        if (i < static_cast<int>(mission.mStarInfo.size())) {
            const auto& star = mission.mStarInfo[static_cast<size_t>(i)];
            if (const std::string* text =
                    TextForLanguage(language, star.mName, star.mNameF, star.mNameI, star.mNameG, star.mNameS))
                if (engine::TextLabel* label = At(mTxtObjectives, i)) label->SetText(*text);
        }
        // Without player stats each star is hidden, so none left on in the layout can pass for an
        // earned one.
        if (engine::GameObject* star = At(mStars, i)) star->SetActive(stat && stat->HasStar(i));
    }
}

void MenuPause::CreateTitle() {
    GameLogic* logic = Game();
    const MissionInfo& mission = *logic->CurMissionInfo();
    const std::string title = ResultsText::MissionTitleLine(mission, logic->GetProfile().mLanguage);
    Write(mTxtTitle, title);
    Write(mTxtScrambleTitle, title);
}

void MenuPause::Update() {
    MenuBaseGame::Update();
    if (!active) return;
    if (engine::Device::DeveloperMode() && engine::Input::GetKeyDown(engine::KeyCode::C))
        if (engine::GameObject* panel = mPanelToRemove.Get()) panel->SetActive(!panel->ActiveSelf());
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetButtonDown("Start"))
        OnResume();
}

void MenuPause::OnResume() {
    if (GameLogic* logic = Game()) {
        logic->RecalibrateAccelerometer();
        logic->ResumeWorld();
    }
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
    MsgProfileChanged::Send();
}

void MenuPause::OnRestart() {
    if (GameLogic* logic = Game()) {
        logic->ResumeWorld();
        // Must follow ResumeWorld, which brings back the scale from before the pause: a game
        // paused at 0.5 would resume at 0.5, and this makes it 1 for the next flight.
        logic->SetTimeScale(1);
    }
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // One pop for this screen and one for the HUD it lies over, so the loading screen does not
    // stack on the old flight.
    manager->Pop();
    manager->Pop();
    manager->Push(ScreenNames::MenuLoadMission);
}

void MenuPause::OnMenu() {
    GameLogic* logic = Game();
    const bool scramble = logic && IsScramble(logic->CurMissionInfo());
    if (logic) {
        logic->ResumeWorld();
        logic->SetTimeScale(1);
        // A scramble goes on to its results screen instead of the cleanup, so the view cuts
        // straight to CamPreMission and the camera director is switched off.
        if (scramble) {
            if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
                cameras->Activate("CamPreMission", Zenn::CameraManager::Transition::IMMEDIATE);
            logic->CameraDirectorEnable(false);
        }
    }
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    manager->Pop();
    manager->Pop();
    manager->Push(scramble ? ScreenNames::MenuScrambleResults : ScreenNames::MenuMissionCleanup);
}

void MenuPause::OnSettings() {
    MenuOptions::HideTopBar();
    if (MenuManager* manager = MenuManager::Instance()) manager->Push(ScreenNames::MenuOptions);
}

/*
 * Drives the failure screen: opening prepares the buttons for the mission type, SetFailState fills
 * in the texts and records the failure, and closing stops a running sequence. Crash-like states
 * first switch to the crash camera and bring up the message panel after a wait; the others show
 * the panel at once. mSequenceRoutine holds the one sequence in progress, so it is stopped before
 * a new one starts and when the screen closes. Leaving goes through ReplaceScreen, to load the
 * mission again or to clean it up.
 */
#include "ui/inflight/MenuFail.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/LocalizedText.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuFail) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtSilverLost)
        .ENGINE_FIELD(mTxtHeader)
        .ENGINE_FIELD(mTxtReasonFail)
        .ENGINE_FIELD(mBtnRestart)
        .ENGINE_FIELD(mMessagePanel);
    type.Method("OnRestart", &MenuFail::OnRestart).Method("OnAbort", &MenuFail::OnAbort);
}

// Initialised with the program's statics, not by a screen; the names repeat the registered fields
// above and must follow a rename.
static const bool kFailLinks = LayoutCheck::RequireLinks(
    "MenuFail", {"mTxtSilverLost", "mTxtHeader", "mTxtReasonFail", "mBtnRestart", "mMessagePanel"});

namespace {

bool IsScramble(const GameLogic* logic) {
    // Without game logic or a current mission this is false, so the screen then offers a restart
    // as for an ordinary mission.
    const MissionInfo* mission = logic ? logic->CurMissionInfo() : nullptr;
    return mission && mission->mType == MissionInfo::SCRAMBLE;
}

// Shows a term in a label, so that a change of language re-texts it.
void ShowTerm(engine::TextLabel* label, const char* term) {
    if (!label) return;
    if (auto* localized = label->GetComponent<LocalizedText>()) {
        localized->mTerm = term;
        localized->SetEnabled(true);
    }
    // The text is set directly too, so a label without LocalizedText still shows the looked-up
    // term.
    label->SetText(engine::Localization::Get(term));
}

}  // namespace

// The returned strings are lookup keys for Localization as well as English wording, so editing one
// changes which entry is looked up. Null means there is no reason text for the state.
const char* MenuFail::ReasonTerm(int32_t state) {
    switch (state) {
        case CRASHED:
        case FF_CRASHED:
            return "You crashed!";
        case BELLYLAND:
            return "Belly Landing!";
        case HEALTHZERO:
        case FF_HEALTHZERO:
            return "Shot down!";
        case OUTOFBOUNDS:
        case FF_OUTOFBOUNDS:
            return "You flew outside the legal area!";
        case TIMEDOUT:
            return "Mission Timeout!";
        case TIMERZERO:
            return "Out of time!";
        case SHIPDESTROYED:
            return "Ship destroyed!";
        case SHIPSDESTROYED:
            return "Ships destroyed!";
        case ALLIESLOST:
            return "Allies Lost!";
        case GENERALFAILED:
            return "Failed Mission!";
        case LOCATIONLOST:
            return "Enemy Location Lost!";
        case PLAYERSPOTTED:
            return "You've been spotted!";
        default:
            return nullptr;
    }
}

bool MenuFail::IsCrash(int32_t state) {
    // Being shot down or leaving the area counts here too, as does every state IsFreeFlight
    // accepts; timeouts and lost objectives do not.
    return state == CRASHED || state == BELLYLAND || state == HEALTHZERO || state == OUTOFBOUNDS ||
           IsFreeFlight(state);
}

void MenuFail::OpenInitiate() {
    GameLogic* logic = Game();
    if (logic) logic->SetTimeScale(1);
    MenuBaseGame::OpenInitiate();
    const bool scramble = IsScramble(logic);
    if (engine::GameObject* note = mTxtSilverLost.Get()) note->SetActive(scramble);
    if (engine::GameObject* restart = mBtnRestart.Get()) restart->SetActive(!scramble);
    mSequenceRoutine = {};
}

void MenuFail::CloseInitiate() {
    MenuBaseGame::CloseInitiate();
    // A sequence left waiting would switch the panel on after the screen has closed.
    if (mSequenceRoutine.IsRunning()) StopCoroutine(mSequenceRoutine);
    mSequenceRoutine = {};
}

void MenuFail::SetFailState(int32_t state) {
    mFailState = state;
    ShowTerm(mTxtHeader.Get(), IsFreeFlight(state) ? "FREE FLIGHT" : "MISSION FAILED");
    // A state without a reason leaves the previous reason text in place.
    if (const char* reason = ReasonTerm(state)) ShowTerm(mTxtReasonFail.Get(), reason);
    if (GameLogic* logic = Game()) logic->StoreMissionFail(state);
    if (mSequenceRoutine.IsRunning()) StopCoroutine(mSequenceRoutine);
    mSequenceRoutine = {};
    if (IsCrash(state)) {
        mSequenceRoutine = StartCoroutine(CrashSequence());
    } else if (engine::GameObject* panel = mMessagePanel.Get()) {
        panel->SetActive(true);
    }
}

engine::Routine MenuFail::CrashSequence() {
    if (engine::GameObject* panel = mMessagePanel.Get()) panel->SetActive(false);
    if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
        cameras->Activate("CamCrash", Zenn::CameraManager::Transition::IMMEDIATE);
    co_await engine::WaitForSeconds{kCrashCameraSeconds};
    if (engine::GameObject* panel = mMessagePanel.Get()) panel->SetActive(true);
}

void MenuFail::OnRestart() {
    ReplaceScreen(ScreenNames::MenuLoadMission);
}

void MenuFail::OnAbort() {
    GameLogic* logic = Game();
    // Only a scramble with something banked has a reward to clear, and that is done before the
    // screen change is requested.
    if (logic && IsScramble(logic) && logic->HasBankedScramble()) logic->ClearScrambleReward();
    ReplaceScreen(ScreenNames::MenuMissionCleanup);
}

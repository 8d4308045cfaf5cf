/*
 * Two helpers for the results screens: one builds the mission heading from the mission record, the
 * other logs a failed save and then tells the player. Neither keeps any state.
 */
#include "ui/results/ResultsText.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/Localization.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "ui/frame/CatalogueText.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/frame/MenuDialogNotification.hpp"
#include "ui/frame/ScreenNames.hpp"

namespace ResultsText {

std::string MissionTitleLine(const MissionInfo& mission, int32_t language) {
    std::string text;
    // For a special operation, region 41 and seq 2 give 2 + 205 - 200 = 7.
    if (mission.mType == MissionInfo::SPECIALOPS)
        text = std::to_string(mission.mSeq + mission.mRegion * 5 - 200);
    else if (mission.mType != MissionInfo::SCRAMBLE)
        text = std::to_string(mission.mRegion) + "-" + std::to_string(mission.mSeq);
    // A scramble returns an empty line, without even the blank or the title.
    if (mission.mType == MissionInfo::SCRAMBLE) return text;
    text += " ";
    if (const std::string* title = TextForLanguage(language, mission.mName, mission.mNameF, mission.mNameI,
                                                   mission.mNameG, mission.mNameS))
        text += *title;
    return text;
}

void ReportFailedSave(const char* what) {
    engine::Log::Error(std::string(what) + ": the profile could not be saved; it is kept in memory");
    // The log entry is already written, so the failure is recorded even when no dialog comes up.
    if (auto* notice = PushScreenAs<MenuDialogNotification>(ScreenNames::MenuDialogNotification)) {
        notice->SetNextMenu("");
        notice->SetTitle(engine::Localization::Get("Notice"));
        notice->SetText(engine::Localization::Get("SaveFailed"));
    }
}

}  // namespace ResultsText

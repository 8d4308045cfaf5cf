/*
 * Checks the typed word and replaces the profile once its copy is written. DeleteWithBackup does
 * not call Confirms, so its caller must check the word first.
 */
#include "ui/options/ProfileDeletion.hpp"

#include <cctype>
#include <filesystem>

#include "engine/base/Log.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/profile/ProfileFiles.hpp"

bool ProfileDeletion::Confirms(std::string_view typed) {
    const std::string_view word = CONFIRM_WORD;
    if (typed.size() != word.size()) return false;
    // Only the typed side is raised, so CONFIRM_WORD must stay in upper case. The cast keeps
    // negative char values out of toupper, where they are undefined.
    for (size_t i = 0; i < typed.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(typed[i])) != word[i]) return false;
    return true;
}

std::string ProfileDeletion::NextBackupPath() {
    const std::string folder = ProfileFiles::SaveFolder();
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string path = folder + BACKUP_PREFIX + std::to_string(n) + ".json";
        // Gaps are reused: with copies 1 and 3 present, the next is 2.
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

bool ProfileDeletion::DeleteWithBackup(GameLogic& logic) {
    const std::string path = NextBackupPath();
    if (!ProfileFiles::WriteScrambled(path, logic.GetProfile().ToJsonString())) {
        engine::Log::Error("ProfileDeletion: the copy of the profile could not be kept at '" + path +
                           "'; the profile is not deleted");
        return false;
    }
    engine::Log::Info("ProfileDeletion: the deleted profile is kept at '" + path + "'");
    logic.ClearProfile();
    return true;
}

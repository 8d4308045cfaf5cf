#pragma once
// ProfileDeletion: the options screen's "delete my profile". The player must type the confirmation
// word (any case); the profile being deleted is first written, scrambled like every save, to a file
// of its own in the save folder ("profiles_deleted-<n>.json", the first free n from 1), and only
// when that copy is on disk is the profile replaced by a new one (GameLogic::ClearProfile). A
// copy that cannot be written stops the deletion, so the player's data is never lost.
#include <string>
#include <string_view>

class GameLogic;

class ProfileDeletion {
public:
    static constexpr const char* CONFIRM_WORD = "DELETE";
    static constexpr const char* BACKUP_PREFIX = "profiles_deleted-";

    // The typed text, in upper case, is the confirmation word.
    static bool Confirms(std::string_view typed);
    // The path the next backup goes to.
    static std::string NextBackupPath();
    // Keeps the copy and clears the profile; false (logged, profile untouched) when the copy could
    // not be written.
    static bool DeleteWithBackup(GameLogic& logic);
};

#pragma once
// ProfileFiles: the save folder and the files in it — the profile "profiles.json", its backup
// "profiles_backup.json" and the cached downloaded catalogues — all scrambled (Profile::Scramble)
// and all written through an atomic replace, so a crash at any point leaves the old file or the
// new one, never a part of either.
//
// The save folder is the device's files directory followed by "/PELMO/". When the device gives no
// files directory (empty, or the root itself), the folder goes under the temp directory, or under
// the working directory when there is no temp directory, and the fallback is logged once.
//
// Loading the profile falls back from the main file to the backup: a missing, empty, unreadable
// or damaged main file makes the backup (when present and sound) the profile, which is then
// written as the main file. A damaged file is renamed aside ("profiles.json.damaged-1", ...)
// before anything could overwrite it. The backup is refreshed only from a main file that parsed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Profile;

class ProfileFiles {
public:
    static constexpr const char* PROFILE_FILE = "profiles.json";        // the current profile
    static constexpr const char* BACKUP_FILE = "profiles_backup.json";  // copy of the last sound one

    // The save folder, ending with '/'.
    static std::string SaveFolder();
    // Creates the save folder when missing; false (logged) when it cannot be made.
    static bool EnsureSaveFolder();
    // The cache name of a catalogue: the app version inserted before ".json" (appended when the
    // name has no ".json"): "Aircraft.json" -> "Aircraft2.1.0.json".
    static std::string VersionedName(std::string_view name);

    // The unscrambled text of a file, or none when it is absent or unreadable (the latter logged).
    static std::optional<std::string> ReadScrambled(const std::string& path);
    // Writes the text scrambled over the file, creating the save folder first; false (logged)
    // when it failed, the old file then untouched.
    static bool WriteScrambled(const std::string& path, std::string_view text);
    // The raw bytes of a file, or none when it is absent or unreadable.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    // Renames a damaged file to "<path>.damaged-<n>" with the first free n from 1; the new path,
    // or "" (logged) when the rename failed.
    static std::string KeepAside(const std::string& path);

    // Where a loaded profile came from.
    enum class Source {
        MAIN,     // "profiles.json" parsed
        BACKUP,   // the main file was missing or damaged; the backup parsed
        DEFAULT,  // neither gave a profile: the profile is as it was
    };
    struct LoadOutcome {
        Source source = Source::DEFAULT;  // which file the profile now holds
        bool mainWritten = false;         // the profile was written as the main file
    };
    // Removes the temporary files that a write stopped by a crash left next to the profile files
    // (the atomic replace names them "<target>.tmp.<...>"); the targets themselves are whole.
    static void RemoveLeftoverTemporaryFiles();
    // Loads the profile from the main file, with the fallback described above (leftover
    // temporary files are removed first).
    static LoadOutcome LoadProfile(Profile& profile);
    // Copies the main file over the backup (atomically), keeping a damaged backup aside first;
    // false (logged) when that failed.
    static bool RefreshBackup();
};

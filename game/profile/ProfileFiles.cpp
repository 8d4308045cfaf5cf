/*
 * Finds the save folder and moves the profile, its backup and other scrambled files between disk
 * and memory. Paths to the profile files are built from SaveFolder, which works the folder out
 * anew on each call. LoadProfile clears leftovers, tries the main file, then the backup, and
 * renames damaged files out of the way before it writes a new main file. RefreshBackup goes the
 * other way, from the main file to the backup.
 */
#include "game/profile/ProfileFiles.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Resources.hpp"
#include "game/profile/Profile.hpp"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// The folder the save folder goes under when the device gives none.
std::string FallbackFilesDirectory() {
    // Tries the temp directory, then the working directory, and ends with the relative path "." so
    // that there is a folder name to return in every case.
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty()) {
        ec.clear();
        base = fs::current_path(ec);
        if (ec) base = ".";
    }
    return (base / "nimbo-files").string();
}

// Uses the form that reports through an error code, so a failed query reads as false instead of
// throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

std::string ProfileFiles::SaveFolder() {
    std::string dir = engine::Device::FilesDirectory();
    // Strips every trailing slash so the suffix joins cleanly: "/data/app//" becomes
    // "/data/app/PELMO/". A bare "/" ends up empty and takes the fallback below.
    while (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    if (dir.empty()) {
        dir = FallbackFilesDirectory();
        // Kept for the life of the process, because the folder is asked for by most operations
        // here and each call would otherwise repeat the warning.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("ProfileFiles: the device gives no files directory; saving under '" + dir + "'");
        }
    }
    return dir + "/PELMO/";
}

bool ProfileFiles::EnsureSaveFolder() {
    const std::string folder = SaveFolder();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // The returned bool is ignored since it is also false when nothing had to be created; whether
    // the directory is there afterwards decides.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        Log::Error("ProfileFiles: cannot create the save folder '" + folder + "': " + ec.message());
        return false;
    }
    return true;
}

std::string ProfileFiles::VersionedName(std::string_view name) {
    const std::string version = engine::Device::AppVersion();
    constexpr std::string_view kExt = ".json";
    // The length test must come first: for a name shorter than the extension the unsigned
    // subtraction would wrap and substr would throw. The match is case-sensitive.
    if (name.size() >= kExt.size() && name.substr(name.size() - kExt.size()) == kExt)
        return std::string(name.substr(0, name.size() - kExt.size())) + version + std::string(kExt);
    return std::string(name) + version;
}

std::optional<std::string> ProfileFiles::ReadScrambled(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    std::error_code ec;
    // The type is checked before reading, so a directory under that name counts as unreadable and
    // is logged, unlike an absent file.
    std::optional<std::string> raw =
        fs::is_regular_file(path, ec) ? engine::ReadTextFile(path) : std::nullopt;
    if (!raw) {
        Log::Error("ProfileFiles: '" + path + "' cannot be read");
        return std::nullopt;
    }
    // The same function scrambles in WriteScrambled and unscrambles here, so it has to remain its
    // own inverse or written files could not be read back.
    return Profile::Scramble(*raw);
}

bool ProfileFiles::WriteScrambled(const std::string& path, std::string_view text) {
    if (!EnsureSaveFolder()) return false;
    return engine::AtomicFile::Write(path, Profile::Scramble(text)).ok;
}

std::optional<std::vector<uint8_t>> ProfileFiles::ReadBytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    // The stream-buffer iterators take every byte, whitespace included. An empty file gives an
    // empty vector, which is different from no result.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string ProfileFiles::KeepAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        // A rename can replace an existing target, so taken names are skipped to keep earlier
        // damaged copies. With ".damaged-1" present the file becomes ".damaged-2".
        if (Exists(aside)) continue;
        std::error_code ec;
        fs::rename(path, aside, ec);
        // A failed rename ends the search; higher numbers are not tried.
        if (ec) break;
        Log::Warning("ProfileFiles: the damaged '" + path + "' is kept as '" + aside + "'");
        return aside;
    }
    Log::Error("ProfileFiles: the damaged '" + path + "' could not be kept aside");
    return "";
}

// Must not run while a profile write is under way, since its temporary file would match too;
// LoadProfile therefore calls it before anything else touches the files.
void ProfileFiles::RemoveLeftoverTemporaryFiles() {
    const std::string folder = SaveFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* file : {PROFILE_FILE, BACKUP_FILE}) {
            // Only temporary files of the profile and its backup match; those of cached catalogues
            // stay.
            if (!name.starts_with(std::string(file) + ".tmp.")) continue;
            std::error_code removed;
            fs::remove(entry.path(), removed);
            Log::Info("ProfileFiles: removed '" + name + "', left by a write that did not finish");
        }
    }
}

ProfileFiles::LoadOutcome ProfileFiles::LoadProfile(Profile& profile) {
    const std::string folder = SaveFolder();
    const std::string main = folder + PROFILE_FILE;
    const std::string backup = folder + BACKUP_FILE;
    LoadOutcome outcome;
    RemoveLeftoverTemporaryFiles();

    const Profile::FileLoad mainLoad = profile.LoadFromJsonFile(main, true);
    if (mainLoad == Profile::FileLoad::LOADED) {
        outcome.source = Source::MAIN;
        return outcome;
    }
    const bool mainDamaged = mainLoad == Profile::FileLoad::DAMAGED;
    bool mainKept = !mainDamaged;  // nothing of the main file would be lost by writing it
    if (mainDamaged) mainKept = !KeepAside(main).empty();
    // Only a missing main file with no backup leaves here, with nothing written. A damaged main
    // file goes on even without a backup.
    if (mainLoad == Profile::FileLoad::MISSING && !Exists(backup)) return outcome;  // a first start

    const Profile::FileLoad backupLoad = profile.LoadFromJsonFile(backup, true);
    if (backupLoad == Profile::FileLoad::LOADED) {
        outcome.source = Source::BACKUP;
        Log::Warning("ProfileFiles: the profile was restored from '" + backup + "'");
    } else if (backupLoad == Profile::FileLoad::DAMAGED) {
        KeepAside(backup);
    }
    // The profile as it now stands becomes the main file, unless that would overwrite a damaged
    // file that could not be kept aside, or there is nothing to write (no main file, no backup).
    if (mainKept && (mainDamaged || outcome.source == Source::BACKUP)) {
        // With a damaged main file and no usable backup, the profile object as it stands is saved
        // and the source stays DEFAULT. With a missing main file and a damaged backup, nothing is
        // written. A failed save leaves mainWritten false.
        outcome.mainWritten = profile.SaveToJsonFile(main, true);
    }
    return outcome;
}

bool ProfileFiles::RefreshBackup() {
    const std::string folder = SaveFolder();
    // The bytes are copied still scrambled, which also lets the old backup be compared with them
    // directly.
    std::optional<std::string> raw = engine::ReadTextFile(folder + PROFILE_FILE);
    if (!raw) {
        Log::Error("ProfileFiles: '" + folder + PROFILE_FILE + "' cannot be read for the backup");
        return false;
    }
    // A damaged backup is kept aside rather than overwritten (an equal one needs no check).
    const std::string backup = folder + BACKUP_FILE;
    if (Exists(backup)) {
        std::optional<std::string> old = engine::ReadTextFile(backup);
        // A throwaway profile takes the trial load, so the player's live one is not involved.
        Profile probe;
        // An unreadable backup is set aside at once; a readable one is parsed only when it differs
        // from the main file.
        if (!old || (*old != *raw && probe.LoadFromJsonFile(backup, true) == Profile::FileLoad::DAMAGED))
            KeepAside(backup);
    }
    return engine::AtomicFile::Write(backup, *raw).ok;
}

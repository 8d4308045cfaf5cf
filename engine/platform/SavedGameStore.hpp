#pragma once
// SavedGameStore: the saved games of one player as a folder, safe to share between processes.
// Each slot (a name) holds its data, its metadata (description, played time, modification stamp,
// size) and a revision that every change raises. A commit names the revision it read: on the
// current revision it replaces the slot's data; on a stale one (another process or device wrote
// meanwhile) its copy is kept beside the slot as the unmerged copy, and the next open reports the
// conflict with both copies until one is chosen (Resolve), which raises the revision again.
//
// Files, per slot: "<name>.slot.json" (the metadata, the revision, the names of the data files),
// "<name>.r<revision>.data" (the current data), "<name>.u<id>.data" (an unmerged copy) and
// "<name>.lock", locked (flock) for every access: shared to read, exclusive to change. Data files
// are written first and the slot file last, each by an atomic rename, so a reader sees the old
// slot or the new one whole. Operations are synchronous; GameService runs them for the game.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Outcome of a saved-game request.
enum class SavedGameRequestStatus {
    Success,              // done
    AuthenticationError,  // not signed in to the game service
    BadInputError,        // a bad slot name, a metadata handle the slot no longer matches, data too large
    InternalError,        // the store could not be read or written
    TimeoutError,         // the service did not answer in time
};

const char* SavedGameStatusName(SavedGameRequestStatus status);

// One copy of a slot as the caller sees it.
struct SavedGameMetadata {
    std::string filename;                          // the slot's name
    std::string description;                       // free text shown by the service
    std::chrono::milliseconds totalTimePlayed{0};  // played time the game stored with the copy
    int64_t lastModifiedTimestamp = 0;  // when the copy was written (ms since 1970 UTC, device clock)
    int64_t size = 0;                   // bytes of data
    uint64_t revision = 0;              // slot revision this copy was read at (0: slot never written)
    uint64_t unmergedId = 0;            // the unmerged copy's id, 0 for the slot's own copy
    uint64_t conflictId = 0;  // both copies offered in a conflict: the unmerged copy's id (0: no conflict)
    bool isOpen = false;      // handed out by an open (a handle a read or commit accepts)
};

// What a commit changes in the metadata besides the data (unset: kept).
struct SavedGameMetadataUpdate {
    bool setDescription = false;              // replace the description
    std::string description;                  // the new description
    bool setPlayedTime = false;               // replace the played time
    std::chrono::milliseconds playedTime{0};  // the new played time
};

class SavedGameStore {
public:
    // Largest data a slot takes (bytes).
    static constexpr int64_t MAX_DATA_BYTES = 3 * 1024 * 1024;

    explicit SavedGameStore(std::string folder);
    const std::string& Folder() const { return mFolder; }

    struct OpenResult {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        SavedGameMetadata metadata;         // the slot's copy (a new slot: revision 0, size 0)
        bool conflict = false;              // an unmerged copy waits for a choice
        SavedGameMetadata unmerged;         // that copy (conflict only)
        std::vector<uint8_t> baseData;      // the slot's data (conflict only)
        std::vector<uint8_t> unmergedData;  // the unmerged copy's data (conflict only)
        std::string error;                  // what failed
    };
    OpenResult Open(const std::string& name);

    struct ReadResult {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        std::vector<uint8_t> data;
        std::string error;
    };
    // The data of the copy the metadata names, while the slot still holds it.
    ReadResult Read(const SavedGameMetadata& metadata);

    struct CommitResult {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        SavedGameMetadata metadata;  // the copy written
        bool conflict = false;       // the revision was stale: kept as the unmerged copy
        std::string error;
    };
    // nowMs stamps the copy (ms since 1970 UTC).
    CommitResult Commit(const SavedGameMetadata& read, const SavedGameMetadataUpdate& update,
                        const std::vector<uint8_t>& data, int64_t nowMs);

    // Settles a conflict with the chosen copy (the slot's own or the unmerged one, as the open
    // reported them): the slot takes it at a new revision. BadInputError when the slot changed
    // since that open, a newer stale commit included (open again).
    OpenResult Resolve(const SavedGameMetadata& chosen);

    // Slot names: 1 to 100 characters of letters, digits, '.', '-' and '_', not starting with '.'.
    static bool IsValidName(const std::string& name);

private:
    std::string mFolder;  // where the slots live (created on first write)
};

}  // namespace engine

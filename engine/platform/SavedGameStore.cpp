/*
 * Runs saved-game operations as locked passes over one slot: check the name or handle, take the
 * slot's lock, load its JSON record, act, and for a change save a new record before deleting the
 * file it replaced. The store keeps only the folder in memory, so a handle's revision and conflict
 * id carry what the caller saw and are compared with the record on disk. Open comes first, since
 * Read, Commit and Resolve accept only handles marked isOpen.
 */
#include "engine/platform/SavedGameStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/json/Json.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SavedGameRequestStatus;

// One copy as the slot file records it.
struct CopyRecord {
    std::string dataFile;     // data file name inside the folder (empty: no data yet)
    std::string description;  // metadata
    int64_t playedMs = 0;
    int64_t modifiedMs = 0;
    int64_t size = 0;
    uint64_t id = 0;  // unmerged copies: their id
};

struct SlotRecord {
    uint64_t revision = 0;               // raised by every change of the slot's own copy
    CopyRecord current;                  // the slot's own copy
    std::optional<CopyRecord> unmerged;  // a stale commit's copy waiting for a choice
    // Only grows, so an old conflict id does not match a newer unmerged copy.
    uint64_t nextUnmergedId = 1;         // id of the next unmerged copy
};

// Holds an flock on the slot's lock file for its lifetime.
class SlotLock {
public:
    // Waits until the lock is granted; check Ok() before touching the slot. flock locks belong to
    // the open file, not the process, so two SlotLocks in one process exclude each other too, and
    // taking a second for a slot already locked exclusively would wait forever.
    SlotLock(const std::string& path, bool exclusive) {
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and with it
        // the lock.
        mFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (mFd < 0) {
            mError = "cannot open the lock file '" + path + "': " + std::strerror(errno);
            return;
        }
        int rc;
        // A signal can interrupt the wait with EINTR; that is no failure, so the call is repeated.
        do {
            rc = ::flock(mFd, exclusive ? LOCK_EX : LOCK_SH);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            mError = "cannot lock '" + path + "': " + std::strerror(errno);
            ::close(mFd);
            // -1 makes Ok() false and keeps the destructor from closing the descriptor again.
            mFd = -1;
        }
    }
    ~SlotLock() {
        if (mFd >= 0) ::close(mFd);  // closing releases the lock
    }
    // A copy would close the same descriptor twice, and the first close would release the lock
    // under the other object.
    SlotLock(const SlotLock&) = delete;
    SlotLock& operator=(const SlotLock&) = delete;
    bool Ok() const { return mFd >= 0; }
    const std::string& Error() const { return mError; }

private:
    int mFd = -1;        // the lock file, or -1
    std::string mError;  // why locking failed
};

bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

Json CopyToJson(const CopyRecord& c) {
    Json j = Json::Object();
    j.Set("data", c.dataFile);
    j.Set("description", c.description);
    j.Set("playedMs", c.playedMs);
    j.Set("modifiedMs", c.modifiedMs);
    j.Set("size", c.size);
    if (c.id) j.Set("id", c.id);
    return j;
}

bool CopyFromJson(const Json& j, CopyRecord& c) {
    const Json* data = j.Find("data");
    const Json* description = j.Find("description");
    const Json* played = j.Find("playedMs");
    const Json* modified = j.Find("modifiedMs");
    const Json* size = j.Find("size");
    if (!data || !description || !played || !modified || !size) return false;
    if (!data->GetString(c.dataFile) || !description->GetString(c.description) ||
        !played->GetWhole(c.playedMs) || !modified->GetWhole(c.modifiedMs) || !size->GetWhole(c.size))
        return false;
    if (const Json* id = j.Find("id"); id && !id->GetUnsigned(c.id)) return false;
    // Data files live in the folder itself.
    return c.dataFile.find('/') == std::string::npos && c.dataFile != "." && c.dataFile != "..";
}

// isOpen and conflictId stay at their defaults. Open and Resolve set isOpen afterwards, so the
// metadata Commit returns is a report, not a handle for another Read or Commit.
SavedGameMetadata ToMetadata(const std::string& name, const CopyRecord& c, uint64_t revision) {
    SavedGameMetadata m;
    m.filename = name;
    m.description = c.description;
    m.totalTimePlayed = std::chrono::milliseconds{c.playedMs};
    m.lastModifiedTimestamp = c.modifiedMs;
    m.size = c.size;
    m.revision = revision;
    m.unmergedId = c.id;
    return m;
}

}  // namespace

const char* SavedGameStatusName(SavedGameRequestStatus status) {
    switch (status) {
        case Status::Success:
            return "Success";
        case Status::AuthenticationError:
            return "AuthenticationError";
        case Status::BadInputError:
            return "BadInputError";
        case Status::InternalError:
            return "InternalError";
        case Status::TimeoutError:
            return "TimeoutError";
    }
    return "?";
}

SavedGameStore::SavedGameStore(std::string folder) : mFolder(std::move(folder)) {}

bool SavedGameStore::IsValidName(const std::string& name) {
    // The empty test comes first because front() needs a character. Refusing a leading dot also
    // rules out "." and "..".
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// The folder, the slot's paths and the slot file's reading and writing.
struct SlotFiles {
    std::string folder;
    std::string name;
    std::string Path(const std::string& file) const { return folder + "/" + file; }
    std::string SlotPath() const { return Path(name + ".slot.json"); }
    std::string LockPath() const { return Path(name + ".lock"); }

    // false with error on a slot file that cannot be read or makes no sense; a missing file is a
    // slot never written.
    bool Load(SlotRecord& slot, std::string& error) const {
        // A missing file thus leaves revision 0, no data file and 1 as the next unmerged id.
        slot = SlotRecord{};
        std::error_code ec;
        if (!fs::exists(SlotPath(), ec)) return true;
        std::vector<uint8_t> bytes;
        if (!ReadBytes(SlotPath(), bytes)) {
            error = "cannot read '" + SlotPath() + "'";
            return false;
        }
        JsonParseResult parsed =
            Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // A failed parse gives three null pointers, so the one test below covers bad JSON, missing
        // fields and wrong types alike.
        const Json* revision = parsed.ok ? parsed.value.Find("revision") : nullptr;
        const Json* current = parsed.ok ? parsed.value.Find("current") : nullptr;
        const Json* nextId = parsed.ok ? parsed.value.Find("nextUnmergedId") : nullptr;
        if (!revision || !current || !nextId || !revision->GetUnsigned(slot.revision) ||
            !CopyFromJson(*current, slot.current) || !nextId->GetUnsigned(slot.nextUnmergedId)) {
            error = "'" + SlotPath() + "' is not a saved-game slot" + (parsed.ok ? "" : ": " + parsed.error);
            return false;
        }
        // Save writes null when no copy waits, so null and a missing field both mean no conflict.
        if (const Json* unmerged = parsed.value.Find("unmerged"); unmerged && !unmerged->IsNull()) {
            CopyRecord c;
            if (!CopyFromJson(*unmerged, c)) {
                error = "'" + SlotPath() + "' has a broken unmerged copy";
                return false;
            }
            slot.unmerged = c;
        }
        return true;
    }

    // The step that makes a change count: until this write succeeds, readers find the old record.
    // The caller holds the exclusive lock, and the data files the record names must already be
    // written.
    bool Save(const SlotRecord& slot, std::string& error) const {
        Json j = Json::Object();
        j.Set("revision", slot.revision);
        j.Set("current", CopyToJson(slot.current));
        j.Set("nextUnmergedId", slot.nextUnmergedId);
        j.Set("unmerged", slot.unmerged ? CopyToJson(*slot.unmerged) : Json());
        FileWriteResult w = AtomicFile::Write(SlotPath(), j.Dump(2));
        if (!w.ok) error = w.error;
        return w.ok;
    }

    // A copy without a data file gives empty data, not an error. Otherwise the length must match
    // the recorded size, which catches a file cut short: with size 120, a file of 100 bytes is
    // refused.
    bool ReadData(const CopyRecord& c, std::vector<uint8_t>& out, std::string& error) const {
        out.clear();
        if (c.dataFile.empty()) return true;
        if (!ReadBytes(Path(c.dataFile), out) || static_cast<int64_t>(out.size()) != c.size) {
            error = "cannot read the data file '" + Path(c.dataFile) + "'";
            return false;
        }
        return true;
    }

    // A failed delete is ignored: the record does not name the file, so a leftover costs only disk
    // space. The name is empty on a slot's first commit, and the path would then be the folder
    // itself.
    void Remove(const std::string& file) const {
        if (file.empty()) return;
        std::error_code ec;
        fs::remove(Path(file), ec);
    }
};

// Must run before the lock is taken, because opening the lock file does not create folders.
bool EnsureFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make the saved-game folder '" + folder + "'";
        return false;
    }
    return true;
}

// A stale handle is an ordinary race between two writers (a warning); anything else an error.
template <typename R>
R Failed(Status status, std::string error, LogLevel level = LogLevel::Error) {
    R r;
    r.status = status;
    r.error = std::move(error);
    Log::Write(level, "SavedGames: " + r.error);
    return r;
}

}  // namespace

// The shared lock lets other readers in but holds writers off until the record and both data files
// are read, so the two copies of a conflict belong together. Without a conflict no data is loaded;
// Read fetches it later and checks the revision again.
SavedGameStore::OpenResult SavedGameStore::Open(const std::string& name) {
    if (!IsValidName(name))
        return Failed<OpenResult>(Status::BadInputError, "'" + name + "' is not a slot name");
    std::string error;
    if (!EnsureFolder(mFolder, error)) return Failed<OpenResult>(Status::InternalError, error);
    const SlotFiles files{mFolder, name};
    SlotLock lock(files.LockPath(), false);
    if (!lock.Ok()) return Failed<OpenResult>(Status::InternalError, lock.Error());
    SlotRecord slot;
    if (!files.Load(slot, error)) return Failed<OpenResult>(Status::InternalError, error);

    OpenResult r;
    r.status = Status::Success;
    r.metadata = ToMetadata(name, slot.current, slot.revision);
    r.metadata.isOpen = true;
    if (slot.unmerged) {
        r.conflict = true;
        r.unmerged = ToMetadata(name, *slot.unmerged, slot.revision);
        r.unmerged.isOpen = true;
        r.metadata.conflictId = r.unmerged.conflictId = slot.unmerged->id;
        if (!files.ReadData(slot.current, r.baseData, error) ||
            !files.ReadData(*slot.unmerged, r.unmergedData, error))
            return Failed<OpenResult>(Status::InternalError, error);
    }
    return r;
}

SavedGameStore::ReadResult SavedGameStore::Read(const SavedGameMetadata& metadata) {
    if (!metadata.isOpen || !IsValidName(metadata.filename))
        return Failed<ReadResult>(Status::BadInputError, "read of a copy that was not opened");
    const SlotFiles files{mFolder, metadata.filename};
    SlotLock lock(files.LockPath(), false);
    if (!lock.Ok()) return Failed<ReadResult>(Status::InternalError, lock.Error());
    SlotRecord slot;
    std::string error;
    if (!files.Load(slot, error)) return Failed<ReadResult>(Status::InternalError, error);

    const CopyRecord* copy = nullptr;
    // The slot's own copy is matched by revision, an unmerged one by id alone. A handle from
    // revision 4 fails once the slot is at 5, while unmerged copy 2 stays readable until it is
    // replaced or settled.
    if (metadata.unmergedId == 0 && slot.revision == metadata.revision)
        copy = &slot.current;
    else if (metadata.unmergedId != 0 && slot.unmerged && slot.unmerged->id == metadata.unmergedId)
        copy = &*slot.unmerged;
    if (!copy)
        return Failed<ReadResult>(Status::BadInputError,
                                  "slot '" + metadata.filename + "' changed since it was opened",
                                  LogLevel::Warning);
    ReadResult r;
    if (!files.ReadData(*copy, r.data, error)) return Failed<ReadResult>(Status::InternalError, error);
    r.status = Status::Success;
    return r;
}

// Writes the data under a name not in use, saves a record that names it, then deletes the old
// file, so a process that stops between two steps leaves at worst an unused file. A second commit
// with the same handle is stale: one read at revision 3 takes the slot to 4, and its next commit
// becomes an unmerged copy.
SavedGameStore::CommitResult SavedGameStore::Commit(const SavedGameMetadata& read,
                                                    const SavedGameMetadataUpdate& update,
                                                    const std::vector<uint8_t>& data, int64_t nowMs) {
    if (!read.isOpen || read.unmergedId != 0 || !IsValidName(read.filename))
        return Failed<CommitResult>(Status::BadInputError, "commit on a copy that was not opened");
    if (static_cast<int64_t>(data.size()) > MAX_DATA_BYTES)
        return Failed<CommitResult>(Status::BadInputError, "data of " + std::to_string(data.size()) +
                                                               " bytes is over the slot's limit");
    std::string error;
    if (!EnsureFolder(mFolder, error)) return Failed<CommitResult>(Status::InternalError, error);
    const SlotFiles files{mFolder, read.filename};
    // Held from the load to the last delete, so no other commit can slip in between the revision
    // check and the save.
    SlotLock lock(files.LockPath(), true);
    if (!lock.Ok()) return Failed<CommitResult>(Status::InternalError, lock.Error());
    SlotRecord slot;
    if (!files.Load(slot, error)) return Failed<CommitResult>(Status::InternalError, error);

    const bool stale = slot.revision != read.revision;
    // The new copy: the metadata it was read with, changed by the update.
    CopyRecord copy = stale ? CopyRecord{} : slot.current;
    copy.description = update.setDescription ? update.description : read.description;
    copy.playedMs = update.setPlayedTime ? update.playedTime.count() : read.totalTimePlayed.count();
    copy.modifiedMs = nowMs;
    copy.size = static_cast<int64_t>(data.size());
    copy.id = stale ? slot.nextUnmergedId : 0;
    // The name differs from the files the record names now. At revision 4 a normal commit writes
    // ".r5.data"; a stale one with next id 2 writes ".u2.data" and leaves the revision at 4.
    copy.dataFile = stale ? read.filename + ".u" + std::to_string(copy.id) + ".data"
                          : read.filename + ".r" + std::to_string(slot.revision + 1) + ".data";
    FileWriteResult w = AtomicFile::Write(
        files.Path(copy.dataFile), std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!w.ok) return Failed<CommitResult>(Status::InternalError, w.error);

    SlotRecord next = slot;
    std::string replaced;  // the data file the slot no longer names
    if (stale) {
        // A slot holds one unmerged copy, so a further stale commit replaces the waiting one and
        // its file is deleted.
        if (slot.unmerged) replaced = slot.unmerged->dataFile;
        next.unmerged = copy;
        ++next.nextUnmergedId;
    } else {
        // An unmerged copy already waiting is carried over in next, so the following Open still
        // reports the conflict.
        replaced = slot.current.dataFile;
        next.current = copy;
        ++next.revision;
    }
    if (!files.Save(next, error)) {
        // The old record still stands, so only the new file has to go.
        files.Remove(copy.dataFile);
        return Failed<CommitResult>(Status::InternalError, error);
    }
    files.Remove(replaced);

    CommitResult r;
    r.status = Status::Success;
    r.conflict = stale;
    r.metadata = ToMetadata(read.filename, copy, next.revision);
    if (stale)
        Log::Info("SavedGames: slot '" + read.filename + "' was at revision " +
                  std::to_string(slot.revision) + ", the commit read " + std::to_string(read.revision) +
                  "; kept as a conflicting copy");
    return r;
}

// Choosing the unmerged copy moves its record into the slot's place without copying data, so the
// current file may then be named ".u2.data". Choosing the slot's own copy just drops the other.
// Either way the revision goes up, which makes handles from earlier opens stale.
SavedGameStore::OpenResult SavedGameStore::Resolve(const SavedGameMetadata& chosen) {
    if (!chosen.isOpen || !IsValidName(chosen.filename))
        return Failed<OpenResult>(Status::BadInputError, "conflict settled with a copy that was not opened");
    const SlotFiles files{mFolder, chosen.filename};
    SlotLock lock(files.LockPath(), true);
    if (!lock.Ok()) return Failed<OpenResult>(Status::InternalError, lock.Error());
    SlotRecord slot;
    std::string error;
    if (!files.Load(slot, error)) return Failed<OpenResult>(Status::InternalError, error);
    // The revision catches a normal commit made since the open, the conflict id a stale one, which
    // leaves the revision alone. If copy 2 was reported at revision 5 and a later stale commit
    // stored copy 3, the handle with conflict id 2 is refused.
    const bool matches = slot.unmerged && slot.revision == chosen.revision &&
                         chosen.conflictId == slot.unmerged->id &&
                         (chosen.unmergedId == 0 || chosen.unmergedId == slot.unmerged->id);
    if (!matches)
        return Failed<OpenResult>(Status::BadInputError,
                                  "slot '" + chosen.filename + "' changed since its conflict was reported",
                                  LogLevel::Warning);

    SlotRecord next = slot;
    std::string dropped;  // the copy not chosen
    if (chosen.unmergedId != 0) {
        dropped = slot.current.dataFile;
        next.current = *slot.unmerged;
        // Id 0 marks the slot's own copy; with the old id, ToMetadata would report it as unmerged
        // and Commit would refuse its handle.
        next.current.id = 0;
    } else {
        dropped = slot.unmerged->dataFile;
    }
    next.unmerged.reset();
    ++next.revision;
    // On failure neither data file has been touched, so the conflict can still be settled later.
    if (!files.Save(next, error)) return Failed<OpenResult>(Status::InternalError, error);
    files.Remove(dropped);

    OpenResult r;
    r.status = Status::Success;
    r.metadata = ToMetadata(chosen.filename, next.current, next.revision);
    r.metadata.isOpen = true;
    return r;
}

}  // namespace engine

#pragma once
// AtomicFile: the one way the game writes a file. The content goes to a new temporary file in the
// same folder, is written out in full, flushed and synced to the disk, and only then renamed over
// the target, so a reader sees the old file or the new one and never a part of either. On any
// failure (folder missing or read-only, disk full, rename refused) the temporary file is removed,
// the old file stays as it was, the failure is logged as an error and reported to the caller.
#include <string>
#include <string_view>

namespace engine {

// The outcome of a write.
struct FileWriteResult {
    bool ok = false;    // the target now holds the new content
    std::string error;  // empty on success, else what failed, with the path and the system's reason
};

class AtomicFile {
public:
    // Replaces (or creates) the file at path with content. The folder must exist.
    static FileWriteResult Write(const std::string& path, std::string_view content);
};

}  // namespace engine

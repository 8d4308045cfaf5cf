#include "engine/base/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The folder of path ("." for a bare file name).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of data to fd, across short writes and interruptions; 0 or the failing errno.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

FileWriteResult Fail(const std::string& what, int error) {
    FileWriteResult r;
    r.error = what + ": " + Reason(error);
    Log::Error("AtomicFile: " + r.error);
    return r;
}

}  // namespace

FileWriteResult AtomicFile::Write(const std::string& path, std::string_view content) {
    if (path.empty() || path.back() == '/') return Fail("no file name in '" + path + "'", EINVAL);
    // A name no other writer uses: the target's, the process and a counter.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int e = errno;
        return Fail("cannot create '" + temp + "' for '" + path + "'", e);
    }

    // From here every failure closes and removes the temporary file.
    auto abandon = [&](const std::string& what, int error) {  // error: the errno of the failed step
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(what, error);
    };
    if (const int e = WriteAll(fd, content)) return abandon("writing '" + temp + "' failed", e);
    if (::fsync(fd) != 0) {
        const int e = errno;
        return abandon("flushing '" + temp + "' to the disk failed", e);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        const int e = errno;
        return abandon("closing '" + temp + "' failed", e);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        return abandon("cannot rename '" + temp + "' to '" + path + "'", e);
    }

    // The rename itself reaches the disk with the folder's entry; a folder that cannot be synced
    // (some file systems refuse) still holds the new file.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    FileWriteResult ok;
    ok.ok = true;
    return ok;
}

}  // namespace engine

#pragma once
// Test support: file-system faults on demand (a read-only folder, a full disk) and small readers
// of what a test's folder holds, for the tests of everything that writes files.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {

namespace fs = std::filesystem;

// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names of the entries of a folder, in directory order.
inline std::vector<std::string> FolderEntries(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        out.push_back(e.path().filename().string());
    return out;
}

// Makes the folder read-only for this thread even when the tests run as root, who ignores
// permission bits unless the override capability is dropped (it is restored after).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : mDir(dir) {
        fs::permissions(mDir, fs::perms::owner_read | fs::perms::owner_exec);
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &mHeader, mSaved) == 0) {
            __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
            reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            mDropped = syscall(SYS_capset, &mHeader, reduced) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (mDropped) syscall(SYS_capset, &mHeader, mSaved);
        fs::permissions(mDir, fs::perms::owner_all);
    }

private:
    fs::path mDir;                       // the folder made read-only
    __user_cap_header_struct mHeader{};  // capability calls' header (this thread)
    __user_cap_data_struct mSaved[2]{};  // the thread's capabilities before
    bool mDropped = false;               // the override capability was dropped and needs restoring
};

// Files of this process may grow to `bytes` only: a write past it fails as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        mOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mSaved);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mOldSignal);
    }

private:
    rlimit mSaved{};                    // the file size limit before
    void (*mOldSignal)(int) = nullptr;  // the handler of the file-size signal before
};

}  // namespace enginetest

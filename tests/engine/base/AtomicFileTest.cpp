// Writing a file: the new content replaces the old in one step, and a write that fails (folder
// read-only or gone, disk full) leaves the old file as it was and no temporary file behind.
#include "engine/base/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "tests/engine/support/FileFaults.hpp"

namespace fs = std::filesystem;

namespace {

using enginetest::FolderEntries;
using enginetest::FullDisk;
using enginetest::ReadFile;
using enginetest::ReadOnlyFolder;

fs::path FreshDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    // Errors are ignored on purpose, as the folder usually does not exist yet. Write permission
    // has to come back before remove_all, which could not empty a read-only folder and would
    // throw.
    std::error_code ec;  // a read-only leftover of an earlier run
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(AtomicFileTest, WritesAndReplacesWithoutLeavingATemporaryFile) {
    const fs::path dir = FreshDir("nimbo-atomicfile-test");
    const fs::path file = dir / "track.csv";
    ASSERT_TRUE(engine::AtomicFile::Write(file.string(), "first\n").ok);
    EXPECT_EQ(ReadFile(file), "first\n");
    // 1 << 20 is 1,048,576 characters, replacing the 6 of "first\n". Comparing the whole content
    // afterwards catches a write that stopped partway.
    const std::string big(1 << 20, 'x');  // more than one write call may take
    engine::FileWriteResult r = engine::AtomicFile::Write(file.string(), big);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(ReadFile(file), big);
    // The exact list of entries also shows that no temporary file stayed beside the target.
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"track.csv"});
    fs::remove_all(dir);
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    enum class Fault { FolderGone, ReadOnlyFolder, DiskFull };
    struct Case {
        const char* name;  // row name
        Fault fault;       // what goes wrong
        const char* why;   // part of the reported error
    };
    const Case cases[] = {
        {"folder gone", Fault::FolderGone, "No such file or directory"},
        {"read-only folder", Fault::ReadOnlyFolder, "Permission denied"},
        {"disk full while writing", Fault::DiskFull, "writing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = FreshDir("nimbo-atomicfile-fault");
        // Not const, because the missing-folder row points it at a path inside a folder that was
        // never made.
        fs::path file = dir / "profile.json";
        // The stream is a temporary and closes at the end of this statement, so "old" is in the
        // file before the fault begins.
        std::ofstream(file) << "old";
        engine::LogCapture log;
        engine::FileWriteResult r;
        const std::string content(4096, 'n');
        switch (c.fault) {
            case Fault::FolderGone:
                file = dir / "gone" / "profile.json";
                r = engine::AtomicFile::Write(file.string(), content);
                break;
            case Fault::ReadOnlyFolder: {
                // The braces of the case end this object's life right after the write, so the
                // checks and remove_all below run without it. The disk-full case is scoped the
                // same way.
                ReadOnlyFolder readOnly(dir);
                r = engine::AtomicFile::Write(file.string(), content);
                break;
            }
            case Fault::DiskFull: {
                FullDisk full(100);
                r = engine::AtomicFile::Write(file.string(), content);
                break;
            }
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
        // The error must name the target's folder, which is dir/gone in the first row and dir in
        // the other two.
        EXPECT_NE(r.error.find(file.parent_path().string()), std::string::npos) << r.error;
        EXPECT_TRUE(log.Contains(r.error, engine::LogLevel::Error));
        // Reads through dir and not through file, which in the missing-folder row no longer names
        // the old file.
        EXPECT_EQ(ReadFile(dir / "profile.json"), "old");
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"profile.json"});
        fs::remove_all(dir);
    }
}

}  // namespace

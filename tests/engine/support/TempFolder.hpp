#pragma once
// TempFolder: a fresh, uniquely named folder under the temp directory for one test, removed with
// everything in it when the object goes.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbo-test-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
        mDir = mPath;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mDir, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing slash.
    const std::string& Path() const { return mPath; }
    const std::filesystem::path& Dir() const { return mDir; }

private:
    std::string mPath;           // the folder as text
    std::filesystem::path mDir;  // the same folder as a path
};

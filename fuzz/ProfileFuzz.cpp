// Fuzz target: any bytes as a profile text (FromJsonString, MergeFromJsonStr) and as a scrambled
// profile file (unscrambled and loaded). Nothing may crash; a text that applies must write back to
// a text that reads into the same record, and a rejected one must leave the profile as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/profile/Profile.hpp"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// A profile with a few members away from the defaults, so a merge has something to keep.
Profile Local() {
    Profile p;
    p.mSilver = 4321;
    p.mOwnedUUID = {{13001000, 1, true}, {14001000, 2, false}};
    p.AwardStar(3, 2, 1);
    p.AddAchievement(7);
    return p;
}

// Local(), made once.
const Profile& LocalProfile() {
    static const Profile local = Local();
    return local;
}

void ApplyAndCheck(std::string_view text, bool merge) {
    Profile p = LocalProfile();
    const bool applied = merge ? p.MergeFromJsonStr(text) : p.FromJsonString(text);
    if (!applied) {
        Check(p == LocalProfile());
        return;
    }
    Profile again = p;
    Check(again.FromJsonString(p.ToJsonString()));
    Check(again == p);
}

// The folder of the file form: made once, removed when the process ends.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbo-profile-fuzz-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~FuzzFolder() {
        std::error_code ec;
        if (mPath != ".") std::filesystem::remove_all(mPath, ec);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;  // the folder
};

const std::string& Folder() {
    static const FuzzFolder folder;
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceConsoleLogOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ApplyAndCheck(text, false);
    ApplyAndCheck(text, true);

    // The bytes as they would sit in a scrambled file.
    const std::string path = Folder() + "/profiles.json";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Profile p = LocalProfile();
    if (p.LoadFromJsonFile(path, true) != Profile::FileLoad::LOADED) Check(p == LocalProfile());
    // Scrambling is its own inverse on what it produces.
    const std::string once = Profile::Scramble(text);
    Check(Profile::Scramble(Profile::Scramble(once)) == once);
    return 0;
}

// The profile files through the controller: LoadProfile's fall-back from the main file to the
// backup, saves that survive a crash, the save folder and the cached catalogues.
#include "game/profile/ProfileFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Device.hpp"
#include "flight/input/AircraftControllerAccelerometer.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/water/WaterGrid.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "tests/game/support/ControllerTest.hpp"

namespace {

namespace fs = std::filesystem;

class ProfileFilesTest : public ControllerTest {
protected:
    std::string Main() const { return Folder() + "profiles.json"; }
    std::string Backup() const { return Folder() + "profiles_backup.json"; }

    // The silver of a scrambled profile file, or none when it is absent or does not load.
    static std::optional<int32_t> SilverIn(const std::string& path) {
        Profile p;
        if (p.LoadFromJsonFile(path, true) != Profile::FileLoad::LOADED) return std::nullopt;
        return p.mSilver;
    }
    static std::string SoundFile(int32_t silver) {
        Profile p;
        p.mSilver = silver;
        return Profile::Scramble(p.ToJsonString());
    }
    // Files named "<path>.damaged-<n>".
    static int AsideCount(const std::string& path) {
        int n = 0;
        while (fs::exists(path + ".damaged-" + std::to_string(n + 1)))
            ++n;
        return n;
    }
};

// What a profile file holds before the load.
enum class State {
    MISSING,      // no file
    EMPTY,        // zero bytes
    NOT_JSON,     // scrambled bytes that are not JSON
    TRUNCATED,    // the first half of a sound file (a writer stopped midway)
    WRONG_KINDS,  // JSON whose members have the wrong kinds
    FOLDER,       // a folder in the file's place: it cannot be read
    SOUND,        // a sound profile (silver 111 for the main file, 222 for the backup)
};

std::string Bytes(State state, int32_t silver) {
    Profile p;
    p.mSilver = silver;
    const std::string sound = Profile::Scramble(p.ToJsonString());
    switch (state) {
        case State::MISSING:
        case State::FOLDER:
        case State::EMPTY:
            return "";
        case State::NOT_JSON:
            return Profile::Scramble("{\"mSilver\":");
        case State::TRUNCATED:
            return sound.substr(0, sound.size() / 2);
        case State::WRONG_KINDS:
            return Profile::Scramble(R"({"mSilver":"lots","mGold":5})");
        case State::SOUND:
            return sound;
    }
    return "";
}

TEST_F(ProfileFilesTest, LoadFallsBackToTheBackupAndLosesNothing) {
    struct Row {
        const char* name;
        State main, backup;
        int32_t silver;                      // the loaded profile's silver
        std::optional<int32_t> mainAfter;    // silver in the main file afterwards (none: absent)
        std::optional<int32_t> backupAfter;  // silver in the backup afterwards
        int mainAside, backupAside;          // damaged copies kept
    };
    const Row rows[] = {
        {"both sound", State::SOUND, State::SOUND, 111, 111, 111, 0, 0},
        {"first start", State::MISSING, State::MISSING, 1000, std::nullopt, std::nullopt, 0, 0},
        {"main sound, backup missing", State::SOUND, State::MISSING, 111, 111, 111, 0, 0},
        {"main missing", State::MISSING, State::SOUND, 222, 222, 222, 0, 0},
        {"main empty", State::EMPTY, State::SOUND, 222, 222, 222, 1, 0},
        {"main not JSON", State::NOT_JSON, State::SOUND, 222, 222, 222, 1, 0},
        {"main truncated", State::TRUNCATED, State::SOUND, 222, 222, 222, 1, 0},
        {"main with wrong kinds", State::WRONG_KINDS, State::SOUND, 222, 222, 222, 1, 0},
        {"main unreadable", State::FOLDER, State::SOUND, 222, 222, 222, 1, 0},
        {"main damaged, backup missing", State::NOT_JSON, State::MISSING, 1000, 1000, std::nullopt, 1, 0},
        {"main missing, backup damaged", State::MISSING, State::TRUNCATED, 1000, std::nullopt, std::nullopt,
         0, 1},
        {"main sound, backup damaged", State::SOUND, State::EMPTY, 111, 111, 111, 0, 1},
        {"both damaged", State::EMPTY, State::WRONG_KINDS, 1000, 1000, std::nullopt, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        const std::string mainBytes = Bytes(row.main, 111);
        const std::string backupBytes = Bytes(row.backup, 222);
        auto place = [](State state, const std::string& path, const std::string& bytes) {
            if (state == State::FOLDER) fs::create_directories(path + "/inside");
            if (state != State::MISSING && state != State::FOLDER) WriteFile(path, bytes);
        };
        place(row.main, Main(), mainBytes);
        place(row.backup, Backup(), backupBytes);

        GameLogic* logic = MakeLogic();
        logic->LoadProfile();
        EXPECT_EQ(logic->GetProfile().mSilver, row.silver);
        EXPECT_EQ(fs::exists(Main()), row.mainAfter.has_value());
        EXPECT_EQ(SilverIn(Main()), row.mainAfter);
        EXPECT_EQ(fs::exists(Backup()), row.backupAfter.has_value());
        EXPECT_EQ(SilverIn(Backup()), row.backupAfter);
        // Damaged files are kept byte for byte.
        EXPECT_EQ(AsideCount(Main()), row.mainAside);
        EXPECT_EQ(AsideCount(Backup()), row.backupAside);
        if (row.main == State::FOLDER) {
            EXPECT_TRUE(fs::is_directory(Main() + ".damaged-1/inside"));
        } else if (row.mainAside) {
            EXPECT_EQ(ReadFile(Main() + ".damaged-1"), mainBytes);
        }
        if (row.backupAside) {
            EXPECT_EQ(ReadFile(Backup() + ".damaged-1"), backupBytes);
        }
        rt.DestroyImmediate(logic->GetGameObject());
    }
}

TEST_F(ProfileFilesTest, ACrashBeforeTheRenameLosesNothing) {
    // A save of 333 silver stopped after writing part of its temporary file, as a crash between
    // write and rename leaves it; the last complete save (111) and its backup stand.
    WriteFile(Main(), Bytes(State::SOUND, 111));
    WriteFile(Backup(), Bytes(State::SOUND, 111));
    const std::string half = SoundFile(333).substr(0, 500);
    WriteFile(Main() + ".tmp.4242.0", half);

    GameLogic* logic = MakeLogic();
    logic->LoadProfile();
    EXPECT_EQ(logic->GetProfile().mSilver, 111);
    EXPECT_EQ(AsideCount(Main()), 0);
    logic->GetProfile().mSilver = 333;
    logic->SaveProfile(false);
    EXPECT_EQ(SilverIn(Main()), 333);
    EXPECT_EQ(SilverIn(Backup()), 111);                // refreshed only by a load
    EXPECT_FALSE(fs::exists(Main() + ".tmp.4242.0"));  // removed by the load
    rt.DestroyImmediate(logic->GetGameObject());

    // A crash after a damaged main file was kept aside and before it was rewritten: the next
    // start finds no main file, restores the backup and keeps the damaged copy.
    WriteFile(Main() + ".damaged-1", "x");
    fs::remove(Main());
    GameLogic* again = MakeLogic();
    again->LoadProfile();
    EXPECT_EQ(again->GetProfile().mSilver, 111);
    EXPECT_EQ(SilverIn(Main()), 111);
    EXPECT_EQ(ReadFile(Main() + ".damaged-1"), "x");

    // A second damaged main file gets the next free name.
    WriteFile(Main(), "");
    rt.DestroyImmediate(again->GetGameObject());
    MakeLogic()->LoadProfile();
    EXPECT_EQ(ReadFile(Main() + ".damaged-1"), "x");
    EXPECT_TRUE(fs::exists(Main() + ".damaged-2"));
}

TEST_F(ProfileFilesTest, SaveCountsWritesScrambledAndLeavesTheBackup) {
    GameLogic* logic = MakeLogic();
    logic->LoadProfile();
    EXPECT_FALSE(fs::exists(Main()));  // a first start writes nothing
    logic->GetProfile().mName = "Kiwi 🥝";
    logic->SaveProfile(false);
    logic->SaveProfile(true);
    EXPECT_EQ(logic->GetProfile().mVersion, 2);
    const std::string raw = ReadFile(Main());
    EXPECT_EQ(raw, Profile::Scramble(logic->GetProfile().ToJsonString()));
    EXPECT_FALSE(fs::exists(Backup()));
    // Only the target remains: the temporary files were renamed over it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Folder()))
        ++files;
    EXPECT_EQ(files, 1);

    // The next start reads it back and refreshes the backup from it.
    rt.DestroyImmediate(logic->GetGameObject());
    GameLogic* next = MakeLogic();
    next->LoadProfile();
    EXPECT_EQ(next->GetProfile().mName, "Kiwi 🥝");
    EXPECT_EQ(next->GetProfile().mVersion, 2);
    EXPECT_EQ(ReadFile(Backup()), raw);
}

TEST_F(ProfileFilesTest, ClearProfileSavesADefaultProfileAndTellsTheScreens) {
    static int changes = 0;
    changes = 0;
    MsgProfileChanged::Add([](const engine::Message&) { ++changes; });
    GameLogic* logic = MakeLogic();
    logic->GetProfile().mSilver = 5;
    logic->GetProfile().mVersion = 40;
    logic->ClearProfile();
    EXPECT_EQ(logic->GetProfile().mSilver, 1000);
    EXPECT_EQ(logic->GetProfile().mVersion, 1);
    EXPECT_EQ(SilverIn(Main()), 1000);
    EXPECT_EQ(changes, 1);
}

TEST_F(ProfileFilesTest, LoadAppliesTheSettings) {
    Profile stored;
    stored.mLimitFrameRate = true;
    stored.mHdWater = true;
    stored.mLanguage = Profile::ITALIAN;
    stored.mLastRunVersion = "2.0.9";
    stored.mIsUsingJoystick = true;
    stored.mAccelXSens = 0.8f;
    stored.mAccelXDead = 0.25f;
    stored.mTreeDensity = 0.5f;
    WriteFile(Main(), Profile::Scramble(stored.ToJsonString()));
    engine::Device::OverrideSystemMemoryMB(1024);

    GameLogic* logic = MakeLogic();
    auto* tilt = engine::GameObject::Create("Tilt")->AddComponent<AircraftControllerAccelerometer>();
    logic->mPlayerControllerAccelerometer = tilt;
    logic->LoadProfile();
    const Profile& p = logic->GetProfile();
    EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
    EXPECT_TRUE(WaterGrid::gUseHDWater);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Italian");
    EXPECT_TRUE(logic->NeedsProfileSync());
    EXPECT_EQ(p.mLastRunVersion, "2.1.0");
    EXPECT_FALSE(tilt->GetEnabled());
    EXPECT_FLOAT_EQ(tilt->mXSens, 0.8f);
    EXPECT_FLOAT_EQ(tilt->mXDeadZone, 0.25f);
    EXPECT_EQ(p.mTreeDensity, 0.0f);  // 1600 MB or less

    // Same version, unknown language: no sync, the language in force stays.
    stored.mLastRunVersion = "2.1.0";
    stored.mLanguage = static_cast<Profile::LANGUAGE>(9);
    stored.mLimitFrameRate = false;
    WriteFile(Main(), Profile::Scramble(stored.ToJsonString()));
    rt.DestroyImmediate(logic->GetGameObject());
    GameLogic* next = MakeLogic();
    next->LoadProfile();
    EXPECT_FALSE(next->NeedsProfileSync());
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Italian");
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
}

TEST_F(ProfileFilesTest, TheSaveFolderIsNeverAtTheRoot) {
    EXPECT_EQ(GameLogic::GetSavePath(), mFolder.Path() + "/PELMO/");
    EXPECT_EQ(GameLogic::GetAndroidContextInternalFilesDir(), "");
    for (const char* dir : {"", "/", "//"}) {
        engine::Device::OverrideFilesDirectory(dir);
        const std::string path = GameLogic::GetSavePath();
        EXPECT_NE(path, "/PELMO/") << dir;
        EXPECT_EQ(path.find(fs::temp_directory_path().string()), 0u) << path;
        EXPECT_TRUE(path.ends_with("/PELMO/"));
    }
}

TEST_F(ProfileFilesTest, CachedCataloguesAreScrambledAndNamedWithTheVersion) {
    const std::string json = R"({"ITEMS":[{"uuid":13001000,"name":"Über"}]})";
    EXPECT_FALSE(GameLogic::LoadDatabaseFromFile("Aircraft.json").has_value());
    ASSERT_TRUE(GameLogic::SaveDatabaseToFile(json, "Aircraft.json"));
    const std::string path = Folder() + "Aircraft2.1.0.json";
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(ReadFile(path), Profile::Scramble(json));
    EXPECT_EQ(GameLogic::LoadDatabaseFromFile("Aircraft.json"), json);
    const auto bytes = GameLogic::LoadFileToBytes("Aircraft2.1.0.json");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), Profile::Scramble(json));
    EXPECT_FALSE(GameLogic::LoadFileToBytes("None.json").has_value());
    EXPECT_EQ(GameLogic::Scramble(GameLogic::Scramble(json)), json);

    // A new app version starts with no cache.
    engine::Device::OverrideAppVersion("2.2.0");
    EXPECT_FALSE(GameLogic::LoadDatabaseFromFile("Aircraft.json").has_value());
    EXPECT_EQ(ProfileFiles::VersionedName("Missions.json"), "Missions2.2.0.json");
    EXPECT_EQ(ProfileFiles::VersionedName("Missions"), "Missions2.2.0");
}

TEST_F(ProfileFilesTest, MemoryGates) {
    const std::tuple<int, bool, bool> rows[] = {
        {700, false, false}, {701, true, false}, {1600, true, false}, {1601, true, true}};
    for (const auto& [mb, hd, trees] : rows) {
        engine::Device::OverrideSystemMemoryMB(mb);
        EXPECT_EQ(GameLogic::EnoughMemForHD(), hd) << mb;
        EXPECT_EQ(GameLogic::EnoughMemForAds(), hd) << mb;
        EXPECT_EQ(GameLogic::EnoughMemForTrees(), trees) << mb;
    }
}

}  // namespace

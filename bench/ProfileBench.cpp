// Saving and loading a full profile: every aircraft of the catalogue's aircraft ids and 480
// upgrades owned, all 300 mission slots flown with every star and its time, every achievement,
// statistics for every aircraft. BM_ProfileSave writes the scrambled file through the atomic
// replace (temporary file, flush to the disk, rename); BM_ProfileLoad reads, unscrambles, parses,
// checks and applies it. The *Text rows time the same work without the file system.
//
// The file rows run in a folder on a memory file system when the machine has one (/dev/shm), so
// they time this code rather than the disk's flush; BM_ProfileSaveToDisk keeps the disk's flush
// in, for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "game/profile/Profile.hpp"

namespace {

namespace fs = std::filesystem;
using ITEMS = PurchasablesInfo::ITEMS;

Profile FullProfile() {
    Profile p;
    const uint32_t aircraft[] = {
        ITEMS::TEXAN,     ITEMS::TEXAN_PREMIUM,     ITEMS::WILDCAT,     ITEMS::WILDCAT_PREMIUM,
        ITEMS::SKYTRAIN,  ITEMS::SKYTRAIN_PREMIUM,  ITEMS::DAUNTLESS,   ITEMS::DAUNTLESS_PREMIUM,
        ITEMS::SENTINEL,  ITEMS::SENTINEL_PREMIUM,  ITEMS::HELLCAT,     ITEMS::HELLCAT_PREMIUM,
        ITEMS::CATALINA,  ITEMS::CATALINA_PREMIUM,  ITEMS::AVENGER,     ITEMS::AVENGER_PREMIUM,
        ITEMS::CORSAIR,   ITEMS::CORSAIR_PREMIUM,   ITEMS::WARHAWK,     ITEMS::WARHAWK_PREMIUM,
        ITEMS::P_39N,     ITEMS::P_39Q_PREMIUM,     ITEMS::F7F_3,       ITEMS::F7F_4N_PREMIUM,
        ITEMS::B_24D,     ITEMS::B_24J_PREMIUM,     ITEMS::B_26B,       ITEMS::B_26G_PREMIUM,
        ITEMS::HELLDIVER, ITEMS::HELLDIVER_PREMIUM, ITEMS::THUNDERBOLT, ITEMS::THUNDERBOLT_PREMIUM,
        ITEMS::LIGHTNING, ITEMS::LIGHTNING_PREMIUM, ITEMS::MUSTANG,     ITEMS::MUSTANG_PREMIUM,
        ITEMS::MITCHELL,  ITEMS::MITCHELL_PREMIUM,  ITEMS::P51B,        ITEMS::P51C_PREMIUM,
        ITEMS::A_20G,     ITEMS::A_20J_PREMIUM,     ITEMS::P_61A,       ITEMS::P_61C_PREMIUM,
    };
    for (uint32_t uuid : aircraft) {
        p.AddPurchasable(uuid, true);
        AircraftStats stats;
        stats.mMinutesFlownPerAircraft = 12345.5f;
        stats.mMissionsStartedPerAircraft = 140;
        stats.mMissionsCompletedPerAircraft = 120;
        stats.mAirTargetsDestroyedPerAircraft = 900;
        stats.mGroundTargetsPerAircraft = 700;
        stats.mShipsDestroyedPerAircraft = 80;
        p.SetAircraftStats(uuid, stats);
    }
    // Upgrades: guns, bombs, engines, armour, rockets, torpedoes and depth charges, 60 of each,
    // plus a few unlocks and mission items.
    for (int category : {14, 15, 17, 18, 22, 25, 31, 26})
        for (uint32_t n = 1; n <= 60; ++n)
            p.AddPurchasable(static_cast<uint32_t>(category) * 1000000u + n * 1000u, n % 3 != 0);
    for (ProfileMission& slot : p.mMission) {
        slot.mStars.fill(true);
        for (size_t i = 0; i < slot.mStarTimes.size(); ++i)
            slot.mStarTimes[i] = 60.25f + 13.5f * static_cast<float>(i);
        slot.mBestTime = 58.125f;
    }
    p.mAchievementsEarned.fill(true);
    p.mName = "Ace Pilot";
    p.mLastBonusDate = Profile::FormatDateTime({2026, 12, 28, 0, 0, 0});
    p.mLastAdForGold = Profile::FormatDateTime({2026, 12, 29, 8, 15, 30});
    p.mLastSyncDate = p.mLastAdForGold;
    p.mLastRunVersion = "1.0.0";
    return p;
}

// A fresh folder, removed at the end: on the memory file system when asked and present.
class BenchFolder {
public:
    explicit BenchFolder(bool memory) {
        const fs::path base =
            memory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "nimbo-profile-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mPath = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!mPath.empty()) fs::remove_all(mPath, ec);
    }
    std::string File() const { return mPath + "/profiles.json"; }

private:
    std::string mPath;  // the folder
};

void Save(benchmark::State& st, bool memory) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const Profile p = FullProfile();
    BenchFolder folder(memory);
    for (auto _ : st)
        benchmark::DoNotOptimize(p.SaveToJsonFile(folder.File(), true));
    st.counters["bytes"] = static_cast<double>(fs::file_size(folder.File()));
}

void BM_ProfileSave(benchmark::State& st) {
    Save(st, true);
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileSaveToDisk(benchmark::State& st) {
    Save(st, false);
}
BENCHMARK(BM_ProfileSaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& st) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    BenchFolder folder(true);
    FullProfile().SaveToJsonFile(folder.File(), true);
    Profile p;
    for (auto _ : st)
        benchmark::DoNotOptimize(p.LoadFromJsonFile(folder.File(), true));
    if (p.mOwnedUUID.size() != 44 + 480 || p.CalcTotalStars() != 3000)
        st.SkipWithError("the profile did not load");
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

void BM_ProfileToScrambledText(benchmark::State& st) {
    const Profile p = FullProfile();
    for (auto _ : st)
        benchmark::DoNotOptimize(Profile::Scramble(p.ToJsonString()));
}
BENCHMARK(BM_ProfileToScrambledText)->Unit(benchmark::kMicrosecond);

void BM_ProfileFromScrambledText(benchmark::State& st) {
    const std::string scrambled = Profile::Scramble(FullProfile().ToJsonString());
    Profile p;
    for (auto _ : st)
        benchmark::DoNotOptimize(p.FromJsonString(Profile::Scramble(scrambled)));
}
BENCHMARK(BM_ProfileFromScrambledText)->Unit(benchmark::kMicrosecond);

}  // namespace

// Catalogue benchmarks: the start-up load of every built-in catalogue from the shipped resources
// (reading the files, parsing and building the records), and one replacement of the three
// downloadable catalogues from texts already in memory (the cached copies applied at start-up).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/catalogue/AchievementInfoList.hpp"
#include "game/catalogue/AdsInfoList.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/MissionPlanesInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/catalogue/TipInfoList.hpp"

namespace {

void ResetBuiltInCatalogues() {
    RanksInfoList::Reset();
    MissionInfoList::Reset();
    AircraftInfoList::Reset();
    PurchasablesInfoList::Reset();
    MissionPlanesInfoList::Reset();
    AchievementInfoList::Reset();
    AdsInfoList::Reset();
    TipInfoList::Reset();
}

// Loads every built-in catalogue in start-up order; the number of records loaded.
int LoadEveryCatalogue() {
    int records = 0;
    const auto count = [&records](const auto* list) {
        if (list) records += list->GetNumItems();
    };
    count(RanksInfoList::CreateFromResource("Databases/Ranks"));
    count(MissionInfoList::CreateFromResource("Databases/Missions"));
    count(AircraftInfoList::CreateFromResource("Databases/Aircraft"));
    count(PurchasablesInfoList::CreateFromResource("Databases/Purchasable"));
    count(MissionPlanesInfoList::CreateFromResource("Databases/MissionPlanes"));
    count(AchievementInfoList::CreateFromResource("Databases/Achievements"));
    count(AdsInfoList::CreateFromResource("Databases/Ads"));
    count(TipInfoList::CreateFromResource("Databases/Tips"));
    return records;
}

}  // namespace

static void BM_LoadEveryCatalogue(benchmark::State& state) {
    const engine::LogLevel level = engine::Log::ConsoleLevel();
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int records = 0;
    for (auto _ : state) {
        ResetBuiltInCatalogues();
        records = LoadEveryCatalogue();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
    ResetBuiltInCatalogues();
    engine::Log::SetConsoleLevel(level);
}
BENCHMARK(BM_LoadEveryCatalogue)->Unit(benchmark::kMillisecond);

static void BM_ReplaceDownloadableCatalogues(benchmark::State& state) {
    const engine::LogLevel level = engine::Log::ConsoleLevel();
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    const std::string purchasables = engine::Resources::LoadText("Databases/Purchasable").value_or("");
    const std::string missions = engine::Resources::LoadText("Databases/Missions").value_or("");
    const std::string aircraft = engine::Resources::LoadText("Databases/Aircraft").value_or("");
    int records = 0;
    for (auto _ : state) {
        // Fresh lists each time, so the arrays a replacement keeps alive do not pile up.
        state.PauseTiming();
        ResetBuiltInCatalogues();
        state.ResumeTiming();
        records = 0;
        if (const auto* p = PurchasablesInfoList::CreateFromJson(purchasables)) records += p->GetNumItems();
        if (const auto* m = MissionInfoList::CreateFromJson(missions)) records += m->GetNumItems();
        if (const auto* a = AircraftInfoList::CreateFromJson(aircraft)) records += a->GetNumItems();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
    ResetBuiltInCatalogues();
    engine::Log::SetConsoleLevel(level);
}
BENCHMARK(BM_ReplaceDownloadableCatalogues)->Unit(benchmark::kMillisecond);

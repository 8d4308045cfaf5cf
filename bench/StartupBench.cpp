// The game's start-up, headless, as the main job runs it: from the first frame of "Bootup" (the
// pack of worlds, "Main", the controller's start order with the catalogues and the profile, the
// first screen and the loading screen) to the hangar world showing the last flown aircraft. A first run
// starts on a device without a save folder; a second run finds the profile the first one saved. Wall time per
// start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/backend/BackendSdk.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "game/catalogue/RanksInfoList.hpp"
#include "game/profile/Profile.hpp"
#include "server/InProcessTransport.hpp"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

// Runs one start-up to the hangar aircraft; false when it did not get there. With `save`, the
// profile is saved afterwards (outside the timing of st, when given) for the next run to find.
bool StartToHangar(benchmark::State* st, bool save) {
    RanksInfoList::Reset();
    MissionInfoList::Reset();
    AircraftInfoList::Reset();
    PurchasablesInfoList::Reset();
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    bool shown = false;
    {
        engine::Runtime rt;
        engine::SceneManager::LoadScene("Bootup");
        // The boot screens load the hangar world and show the last flown aircraft.
        GameLogic* logic = nullptr;
        for (int frame = 0; frame < 600 && !shown; ++frame) {
            rt.Frame(kFrame);
            logic = GameLogic::Instance();
            shown = logic && logic->HangarAircraft() != nullptr;
        }
        if (st) st->PauseTiming();
        if (shown && save) logic->SaveProfile(false);
    }
    engine::ObjectPools::Clear();
    if (st) st->ResumeTiming();
    return shown;
}

void Prepare(const fs::path& files) {
    fs::remove_all(files);
    fs::create_directories(files);
    engine::Device::OverrideFilesDirectory(files.string());
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // the status lines are not printed
    server::InstallInProcessBackend(":memory:", engine::Resources::ContentRoot() + "/resources/Databases");
}

void Finish(const fs::path& files) {
    engine::BackendSdk::Instance().SetTransport(nullptr);
    engine::Device::OverrideFilesDirectory("");
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    fs::remove_all(files);
}

// A device that never ran the game: the save folder is made, the profile is a new one.
void BM_StartupToHangarFirstRun(benchmark::State& st) {
    const fs::path files = fs::temp_directory_path() / "nimbo-bench-startup-first";
    Prepare(files);
    for (auto _ : st) {
        st.PauseTiming();
        fs::remove_all(files / "PELMO");
        st.ResumeTiming();
        if (!StartToHangar(&st, false)) st.SkipWithError("the hangar showed no aircraft");
    }
    Finish(files);
}
BENCHMARK(BM_StartupToHangarFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same device again: the save folder and the profile of an earlier run are there.
void BM_StartupToHangarSecondRun(benchmark::State& st) {
    const fs::path files = fs::temp_directory_path() / "nimbo-bench-startup-second";
    Prepare(files);
    if (!StartToHangar(nullptr, true)) st.SkipWithError("the first run showed no aircraft");
    for (auto _ : st) {
        if (!StartToHangar(&st, false)) st.SkipWithError("the hangar showed no aircraft");
    }
    Finish(files);
}
BENCHMARK(BM_StartupToHangarSecondRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The main job's cost: one frame of the range flight in the middle of the circuit (the player's
// aircraft, two drones, the ship, the submarine, the balloon, the convoy, the AA sites and the
// scenery all running), and the whole scripted flight from take-off to the summary.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/FlightTranscript.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/math/Random.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void LoadRangeFlight() {
    engine::Device::OverrideFilesDirectory((std::filesystem::temp_directory_path() / "nimbo-bench").string());
    std::filesystem::create_directories(engine::Device::FilesDirectory());
    engine::Random::InitState(1);
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    engine::SceneManager::LoadScene("RangeFlight");
}

void Quiet() {
    if (FlightTranscript* t = engine::FindInLiveScenes<FlightTranscript>()) t->mPrint = false;
}

void BM_RangeFlightFrame(benchmark::State& st) {
    engine::Runtime rt;
    LoadRangeFlight();
    rt.Frame(kFrame);
    Quiet();
    for (int i = 0; i < 60 * 60; ++i)  // a minute in: climbing out on the circuit
        rt.Frame(kFrame);
    for (auto _ : st)
        rt.Frame(kFrame);
    engine::ObjectPools::Clear();
}
BENCHMARK(BM_RangeFlightFrame)->Unit(benchmark::kMicrosecond);

void BM_RangeFlightWhole(benchmark::State& st) {
    for (auto _ : st) {
        engine::Runtime rt;
        LoadRangeFlight();
        rt.Frame(kFrame);
        Quiet();
        int frames = 1;
        while (!rt.QuitRequested() && frames < 60 * 1000) {
            rt.Frame(kFrame);
            ++frames;
        }
        st.counters["frames"] = frames;
        engine::ObjectPools::Clear();
    }
}
BENCHMARK(BM_RangeFlightWhole)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

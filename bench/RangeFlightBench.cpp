// The main job's cost: one frame of the range flight in the middle of the circuit (the player's
// aircraft, two drones, the ship, the submarine, the balloon, the convoy, the AA sites and the
// scenery all running), and the whole scripted flight from take-off to the summary.
#include <benchmark/benchmark.h>

#include "bench/BusyRange.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_RangeFlightFrame(benchmark::State& st) {
    engine::Runtime rt;
    StartRangeFlight(rt);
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
        StartRangeFlight(rt);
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

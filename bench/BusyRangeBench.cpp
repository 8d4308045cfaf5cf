// The busy frame: the range flight with many drones, AA guns and ground targets with markers, ten
// game seconds after take-off begins. BM_BusyFrame is the reference size (20 drones, 10 guns, 100
// targets); the scaling rows vary the drones (10..80) and the targets (100..1000). Each row times
// the same fixed 300 frames, so every row measures the same stretch of the flight.
// BM_BusyMissionFrame is the busy mission frame: the reference size built from the mission
// template library (drones on waypoint paths, the guns firing at the player, vehicles with their
// markers), the standard mission rig and the flight HUD on screen.
#include <benchmark/benchmark.h>

#include "bench/BusyRange.hpp"

namespace {

constexpr int kWarmFrames = 600;   // 10 s of game time before timing
constexpr int kTimedFrames = 300;  // frames timed per row
constexpr double kFrameSeconds = 1.0 / 60;

void RunBusy(benchmark::State& st, const BusyRangeSize& size) {
    BusyRange range(size, kWarmFrames);
    for (auto _ : st)
        range.Frame();
    st.counters["flying"] = range.PlayerFlying() ? 1 : 0;
    if (size.mMission) st.counters["hud"] = range.HudShown() ? 1 : 0;
    // Game seconds per wall-clock second: how many times faster than real time.
    st.counters["xRealTime"] =
        benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BusyFrame(benchmark::State& st) {
    RunBusy(st, BusyRangeSize{});
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);

void BM_BusyMissionFrame(benchmark::State& st) {
    BusyRangeSize size;
    size.mMission = true;
    RunBusy(st, size);
}
BENCHMARK(BM_BusyMissionFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames);

// Drones 10/20/40/80 with 100 targets.
void BM_BusyDrones(benchmark::State& st) {
    RunBusy(st, BusyRangeSize{static_cast<int>(st.range(0)), 10, 100});
}
BENCHMARK(BM_BusyDrones)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames);

// Targets 100/300/1000 with 20 drones.
void BM_BusyTargets(benchmark::State& st) {
    RunBusy(st, BusyRangeSize{20, 10, static_cast<int>(st.range(0))});
}
BENCHMARK(BM_BusyTargets)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames);

}  // namespace

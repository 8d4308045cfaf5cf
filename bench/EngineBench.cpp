// Engine core benchmarks: per-frame dispatch, message sends, scene loading and instantiation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace {

// Serves three benchmarks: the per-frame update load, the component named in the generated scene
// text, and the one carried by the template's parts. The arithmetic in Update is tiny, so
// BM_FrameWith10kUpdates measures mostly the engine's dispatch.
class BenchTicker : public engine::Component {
public:
    int mTicks = 0;                          // Update calls so far
    float mSpeed = 1;                        // metres per second along x
    engine::Ref<engine::GameObject> mBuddy;  // another object of the tree
    void Update() override {
        ++mTicks;
        mSpeed += 0.001f;
    }
};

class BenchListener : public engine::Component {
public:
    int mCount = 0;  // messages received
    void OnPing(const engine::Message&) { ++mCount; }
};

}  // namespace

// The scene text names this type and the keys mSpeed and mBuddy as plain strings, so a rename here
// must be repeated in MakeSceneText.
ENGINE_REGISTER_COMPONENT(BenchTicker) {
    type.ENGINE_FIELD(mTicks).ENGINE_FIELD(mSpeed).ENGINE_FIELD(mBuddy);
}
ENGINE_REGISTER_COMPONENT(BenchListener) {}

static void BM_FrameWith10kUpdates(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 10000; ++i)
        engine::GameObject::Create("ticker")->AddComponent<BenchTicker>();
    // An untimed first frame, so the one-time start of the 10,000 new components stays out of the
    // measurement.
    rt.Frame(1.0f / 60);
    for (auto _ : state)
        rt.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10kUpdates)->Unit(benchmark::kMicrosecond);

static void BM_100kSendsTo10Handlers(benchmark::State& state) {
    engine::Runtime rt;
    auto& d = engine::MessageDispatcher::Instance();
    // The dispatcher is reached through Instance() and not through rt, so listeners left from
    // earlier would add to the ten registered below.
    d.Clear();
    for (int i = 0; i < 10; ++i) {
        auto* l = engine::GameObject::Create("listener")->AddComponent<BenchListener>();
        d.AddListener("BENCH_PING", l, &BenchListener::OnPing);
    }
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i)
            d.Send("BENCH_PING");
    }
    d.Clear();
    // Counts sends, not handler calls: one iteration is 100,000 sends and, with ten listeners,
    // 1,000,000 OnPing calls.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_100kSendsTo10Handlers)->Unit(benchmark::kMillisecond);

// Object i refers to object i / 2 by id: o7 points at "#o3" and o0 at itself, so a reference never
// names an object later in the text.
static std::string MakeSceneText(int objects) {
    std::string s = "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) s += ",";
        s += "{\"name\": \"o" + std::to_string(i) + "\", \"id\": \"o" + std::to_string(i) +
             "\", \"position\": [1, 2, 3], \"rotation\": [0, 90, 0], \"components\": [{\"type\": "
             "\"BenchTicker\", "
             "\"mSpeed\": 2.5, \"mBuddy\": \"#o" +
             std::to_string(i / 2) + "\"}]}";
    }
    return s + "]}";
}

static void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    engine::LogCapture quiet;
    std::string text = MakeSceneText(5000);
    for (auto _ : state) {
        state.PauseTiming();
        // A new runtime per iteration lets each load start without the previous 5,000 objects; its
        // construction is untimed.
        auto rt = std::make_unique<engine::Runtime>();
        state.ResumeTiming();
        auto parsed = engine::Json::Parse(text);
        // The timed stretch covers parsing, building into this scene and activating it, in that
        // order.
        engine::Scene* scene = rt->CreateBuildingScene("Bench");
        auto report = engine::SceneLoader::BuildScene(parsed.value, "bench.json", scene);
        rt->ActivateScene(scene);
        benchmark::DoNotOptimize(report.reports.size());
        state.PauseTiming();  // tearing the scene down is not part of the load
        rt.reset();
        // The clock runs again before parsed and report leave scope, so their destruction counts
        // towards the timing.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond)->Iterations(10);

// One object of 80,000 members: parsing stays linear in the number of keys.
static void BM_ParseObjectOf80kKeys(benchmark::State& state) {
    std::string text = "{";
    // Keys k0 to k79999 are all distinct, so no member repeats an earlier one.
    for (int i = 0; i < 80000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        auto parsed = engine::Json::Parse(text);
        benchmark::DoNotOptimize(parsed.value.Size());
    }
}
BENCHMARK(BM_ParseObjectOf80kKeys)->Unit(benchmark::kMillisecond);

static void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
    engine::Runtime rt;
    engine::GameObject* root = engine::GameObject::CreateIn(rt.TemplateStore(), "Template");
    engine::GameObject* parent = root;
    for (int i = 0; i < 49; ++i) {
        // Every fifth part hangs from the root and the others from the part before. The 49 parts
        // form ten chains, nine of five and a last one of four, and make 50 objects with the root.
        engine::GameObject* child = engine::GameObject::Create("part", i % 5 == 0 ? root : parent);
        auto* t = child->AddComponent<BenchTicker>();
        // Each of the 49 references points inside the tree being copied.
        t->mBuddy = root;
        parent = child;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration fills its own scene with 1,000 copies, 50,000 objects, and unloads it
        // untimed, so copies do not pile up between iterations.
        engine::Scene* scene = rt.CreateScene("Copies");
        rt.SetActiveScene(scene);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(engine::Instantiate(root));
        state.PauseTiming();
        rt.UnloadSceneImmediate(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond)->Iterations(5);

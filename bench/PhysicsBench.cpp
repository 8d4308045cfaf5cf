// Physics benchmarks: one fixed step of a busy world (with and without colliders that move without a
// body), and ray casts against a large heightfield.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/TerrainCollider.hpp"

namespace {

using engine::Vector3;

// A 600 m floor and 1,999 static boxes and spheres on a 6 m grid.
void BuildStaticField() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -1, 0});
    floor->AddComponent<engine::BoxCollider>()->mSize = {600, 2, 600};
    for (int i = 0; i < 1999; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Static");
        const float x = float(i % 45) * 6 - 135, z = float(i / 45) * 6 - 135;
        go->GetTransform()->SetPosition({x, 0.5f, z});
        go->GetTransform()->SetRotation(engine::Quaternion::Euler(0, float(i * 17 % 90), 0));
        if (i % 2 == 0) {
            go->AddComponent<engine::BoxCollider>()->mSize = {2, 1, 2};
        } else {
            go->AddComponent<engine::SphereCollider>()->mRadius = 1;
        }
    }
}

// `count` balls and capsules dropped at random over the field, each given a random roll.
std::vector<engine::Rigidbody*> DropBodies(int count) {
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Dynamic");
        go->GetTransform()->SetPosition({engine::Random::Range(-130.0f, 130.0f),
                                         engine::Random::Range(2.0f, 8.0f),
                                         engine::Random::Range(-130.0f, 130.0f)});
        if (i % 2 == 0) {
            go->AddComponent<engine::SphereCollider>()->mRadius = 0.5f;
        } else {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->mRadius = 0.4f;
            c->mHeight = 2;
            c->mDirection = 2;
        }
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetVelocity({engine::Random::Range(-3.0f, 3.0f), 0, engine::Random::Range(-3.0f, 3.0f)});
        bodies.push_back(rb);
    }
    return bodies;
}

// 2,000 static boxes and spheres on a floor, 200 balls and capsules falling and rolling among them.
void BM_PhysicsStep200Among2000(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Random::InitState(11);
    BuildStaticField();
    const std::vector<engine::Rigidbody*> bodies = DropBodies(200);
    runtime.RunFrames(50, 0.02f);  // land and start rolling
    for (auto _ : state) {
        for (engine::Rigidbody* rb : bodies)
            rb->WakeUp();  // measure awake bodies throughout
        runtime.Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep200Among2000)->Unit(benchmark::kMicrosecond);

// N balls and capsules among 2,000 static boxes and spheres, while 20 colliders without a body (a
// convoy's vehicles) drive across the field every frame and 10 altitude rays are cast per frame.
void BM_PhysicsStepAmong2000(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Runtime runtime;
    engine::Random::InitState(11);
    BuildStaticField();
    std::vector<engine::Transform*> convoy;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Vehicle");
        go->GetTransform()->SetPosition({-140, 4, float(i) * 12 - 120});
        go->AddComponent<engine::BoxCollider>()->mSize = {2, 1.5f, 4};
        convoy.push_back(go->GetTransform());
    }
    const std::vector<engine::Rigidbody*> bodies = DropBodies(n);
    runtime.RunFrames(50, 0.02f);  // land and start rolling
    float x = -140;
    int hits = 0;
    for (auto _ : state) {
        for (engine::Rigidbody* rb : bodies)
            rb->WakeUp();  // measure awake bodies throughout
        x = x > 140 ? -140 : x + 0.2f;
        for (engine::Transform* t : convoy)
            t->SetPosition({x, 4, t->GetPosition().z});
        runtime.Frame(0.02f);
        engine::RaycastHit hit;
        for (int i = 0; i < 10; ++i)
            hits += engine::Physics::Raycast(convoy[size_t(i)]->GetPosition(), {0, -1, 0}, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_body"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepAmong2000)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// 10,000 rays from above onto a 512 x 512 heightfield of 2 km: at random angles (0), or straight
// down as altitude rays are cast (1).
void BM_HeightfieldRaycasts10000(benchmark::State& state) {
    const bool down = state.range(0) == 1;
    engine::Runtime runtime;
    const int n = 512;
    std::vector<float> heights(size_t(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights[size_t(z) * n + x] = 0.5f +
                                         0.3f * std::sin(float(x) * 0.05f) * std::cos(float(z) * 0.037f) +
                                         0.1f * std::sin(float(x + z) * 0.3f);
    engine::GameObject* go = engine::GameObject::Create("Terrain");
    go->GetTransform()->SetPosition({-1024, 0, -1024});
    auto* terrain = go->AddComponent<engine::TerrainCollider>();
    terrain->mSize = {2048, 300, 2048};
    terrain->SetHeights(n, heights);
    engine::Random::InitState(5);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 10000; ++i) {
        const Vector3 o(engine::Random::Range(-1000.0f, 1000.0f), engine::Random::Range(300.0f, 600.0f),
                        engine::Random::Range(-1000.0f, 1000.0f));
        const Vector3 d(engine::Random::Range(-1.0f, 1.0f), -1, engine::Random::Range(-1.0f, 1.0f));
        rays.emplace_back(o, down ? Vector3(0, -1, 0) : d);
    }
    int hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        for (const auto& [o, d] : rays)
            hits += engine::Physics::Raycast(o, d, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * int64_t(rays.size()));
}
BENCHMARK(BM_HeightfieldRaycasts10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

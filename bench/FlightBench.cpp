// Flight benchmarks: one step of the player flight model, as the pure force and torque function
// and as the component's physics-step hook on a body (without the engine's integration).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/aircraft/NimboFlightPhysics.hpp"

namespace {

// A climbing, banked turn at 70 m/s with stick and rudder in: every branch of the step that a
// normal flight takes.
void BM_FlightModelPureStep(benchmark::State& st) {
    NimboFlightData data;
    data.mOnGround = false;
    data.testAltitudeAGL = 800;
    data.mAngDragEnable = true;
    data.mDihedralEffect = 50;
    data.mPitchStabilityEffect = -200;
    FlightControls controls{0.9f, 0.3f, 0.4f, 0.1f, 0, 0, 0};
    FlightBody body{{0, 800, 0}, engine::Quaternion::Euler(-5, 30, -25), {3, 4, 70}, {0.1f, 0.2f, -0.3f}};
    FlightEnvironment env;
    for (auto _ : st) {
        FlightPreCalcResult pre = NimboFlightPhysics::PreCalculate(data, body, env);
        FlightForceResult out = NimboFlightPhysics::Forces(pre.data, controls, body, env);
        benchmark::DoNotOptimize(out.force);
        benchmark::DoNotOptimize(out.torque);
        body.velocity.x = -body.velocity.x;  // keep the inputs live
    }
}
BENCHMARK(BM_FlightModelPureStep);

// The component's hook: read the body and controls, both stages, the altitude ray against a
// ground box, apply.
void BM_FlightModelComponentStep(benchmark::State& st) {
    engine::Runtime runtime;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(8);
    ground->AddComponent<engine::BoxCollider>()->mSize = {4000, 1, 4000};
    engine::GameObject* go = engine::GameObject::Create("Aircraft");
    go->GetTransform()->SetPosition({0, 800, 0});
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    auto* state = go->AddComponent<AircraftState>();
    auto* model = go->AddComponent<NimboFlightModel>();
    model->inputState = state;
    runtime.Frame(0);  // starts
    model->mOnGround = false;
    model->testAltitudeAGL = 800;
    rb->SetVelocity({0, 0, 70});
    state->throttle = 0.9f;
    state->aileron = 0.3f;
    for (auto _ : st) {
        model->FixedUpdate();
        rb->ClearAccumulated();
        benchmark::DoNotOptimize(model->mSumOfForces);
    }
}
BENCHMARK(BM_FlightModelComponentStep);

}  // namespace

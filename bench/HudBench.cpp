// The flight HUD's per-frame cost: every instrument refreshed from the range flight's aircraft, the
// direction ring with 10 pointers and 20 target health bars on screen, timed on its own beside the
// range flight's whole frame (BM_RangeFlightFrame) that it must stay well inside.
//   BM_HudFrame/0: the Update and LateUpdate of every component on the HUD and of the bars.
//   BM_HudFrame/1: the same without the engine's controls (buttons, toggles, slider), whose
//                  per-frame state evaluation is the engine's UI, not the HUD's refresh.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BusyRange.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/targets/HealthBar.hpp"
#include "game/GameLogic.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/aids/HudRadialDirIndicator2.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_HudFrame(benchmark::State& st) {
    engine::Runtime rt;
    StartRangeFlight(rt);
    for (int i = 0; i < 60 * 60; ++i)  // a minute in: climbing out on the circuit
        rt.Frame(kFrame);
    // The game controller over the range flight's aircraft, the screens and the HUD on top.
    GameLogic* logic = MakeControllerOverRangeFlight();
    rt.Frame(kFrame);
    auto* hud = PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME);
    if (!hud || !logic->mPlayerAircraft) {
        st.SkipWithError("no HUD or no aircraft");
        return;
    }
    hud->mHudClock->StartStopwatch();
    hud->mHudClock->Show();
    hud->SetHudMessage("Fly the circuit and land on the carrier");
    hud->DirectionPointerShow(true);
    // Ten pointers round the aircraft and twenty health bars over targets ahead of the camera.
    const engine::Vector3 at = logic->mPlayerAircraft->GetPosition();
    engine::GameObject* barTemplate = engine::Resources::LoadTemplate("Targets/HealthBar");
    std::vector<HealthBar*> bars;
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* target = engine::GameObject::Create("BenchTarget" + std::to_string(i));
        const float a = static_cast<float>(i) * 0.6f;
        target->GetTransform()->SetPosition(at +
                                            engine::Vector3(std::sin(a) * 1500, -200, std::cos(a) * 1500));
        if (i < 10) hud->DirectionPointerAdd(target->GetTransform());
        if (i >= 10 && barTemplate)
            if (HealthBar* bar =
                    HealthBar::Spawn(barTemplate->GetComponent<HealthBar>(), target->GetTransform(), 5))
                bars.push_back(bar);
    }
    rt.Frame(kFrame);
    // Every HUD component the frame steps (those with a frame or late-frame step, as the runtime
    // calls them), and the bars.
    const bool withControls = st.range(0) == 0;
    std::vector<engine::Component*> updates, lateUpdates;
    std::vector<engine::Component*> all = hud->GetGameObject()->GetComponentsInChildren<engine::Component>();
    all.insert(all.end(), bars.begin(), bars.end());
    for (engine::Component* c : all) {
        if (!c->IsActiveAndEnabled() || (!withControls && dynamic_cast<engine::Selectable*>(c))) continue;
        if (c->CallbackMask() & engine::Component::CB_UPDATE) updates.push_back(c);
        if (c->CallbackMask() & engine::Component::CB_LATE_UPDATE) lateUpdates.push_back(c);
    }
    // The view turns a little every frame, so the pointers and bars move as they do in flight.
    engine::Transform* view = hud->mHudRadialDirIndicator2->mPlayer.Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* turned = view ? view : camera ? camera->GetTransform() : nullptr;
    for (auto _ : st) {
        if (turned) turned->Rotate(engine::Vector3(0, 0.05f, 0), engine::Space::World);
        for (engine::Component* c : updates)
            c->Update();
        for (engine::Component* c : lateUpdates)
            c->LateUpdate();
    }
    st.counters["pointers"] = 10;
    st.counters["bars"] = static_cast<double>(bars.size());
    st.counters["stepped"] = static_cast<double>(updates.size() + lateUpdates.size());
    engine::ObjectPools::Clear();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

}  // namespace

#pragma once
// Probe components for the lifecycle tests: every hook writes "<id>.<Hook>" into a shared trace and
// may run an extra action, so a test can read back the exact order in which the runtime called
// them.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"

namespace engine::coretest {

// The trace the probes write to; a fixture points it at its own vector.
inline Trace* gProbeTrace = nullptr;
// The id the next probe takes (Awake runs inside AddComponent, before the caller could name it).
inline std::string gNextProbeId = "?";
// Probes constructed and not yet freed, for tests that check every probe is freed once.
inline int gProbesAlive = 0;

class Probe;
// The Awake action the next probe takes (AddProbeWithAwake).
inline std::function<void(Probe&)> gArmedAwake;

class Probe : public Component {
public:
    using Action = std::function<void(Probe&)>;

    Probe() : id(gNextProbeId), onAwake(std::exchange(gArmedAwake, {})) { ++gProbesAlive; }
    ~Probe() override { --gProbesAlive; }

    std::string id;  // name of the probe in the trace
    Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Hit("Awake", onAwake); }
    void OnEnable() override { Hit("OnEnable", onEnable); }
    void Start() override { Hit("Start", onStart); }
    void FixedUpdate() override { Hit("FixedUpdate", onFixedUpdate); }
    void Update() override { Hit("Update", onUpdate); }
    void LateUpdate() override { Hit("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hit("OnDisable", onDisable); }
    void OnDestroy() override { Hit("OnDestroy", onDestroy); }

private:
    void Hit(const char* hook, const Action& action) {
        if (gProbeTrace) gProbeTrace->push_back(id + "." + hook);
        if (action) {
            Action keep = action;  // the action may replace itself
            keep(*this);
        }
    }
};

// A probe class with its own execution order.
template <int N>
class OrderedProbe : public Probe {
public:
    static constexpr int ExecutionOrder = N;
};

// Wraps an action so that it runs the first time only.
inline Probe::Action Once(Probe::Action action) {
    auto done = std::make_shared<bool>(false);
    return [action = std::move(action), done](Probe& p) {
        if (*done) return;
        *done = true;
        action(p);
    };
}

template <class T = Probe>
T* AddProbe(GameObject* go, std::string id) {
    gNextProbeId = std::move(id);
    return go->AddComponent<T>();
}

// Adds a probe whose Awake runs the action (set before AddComponent wakes it).
inline Probe* AddProbeWithAwake(GameObject* go, std::string id, Probe::Action onAwake) {
    gNextProbeId = std::move(id);
    gArmedAwake = std::move(onAwake);
    return go->AddComponent<Probe>();
}

// A fixture whose probes write into `trace`.
class ProbeTest : public CoreTest {
protected:
    ProbeTest() { gProbeTrace = &trace; }
    ~ProbeTest() override { gProbeTrace = nullptr; }

    // The trace so far, cleared.
    Trace Take() {
        Trace out = std::move(trace);
        trace.clear();
        return out;
    }

    Trace trace;
};

}  // namespace engine::coretest

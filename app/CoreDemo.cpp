/*
 * Logs one message round trip and one pool round trip from a single coroutine, stamping its steps
 * with frame and game time. Awake subscribes before Start launches Run, so the listener is in
 * place when Run sends the ping; OnPing counts it and Run's closing line reports the count. The
 * quit request comes last, once the game clock has reached mRunSeconds.
 */
#include "app/CoreDemo.hpp"

#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

namespace {
constexpr const char* kPingKey = "CORE_DEMO_PING";

std::string Clock() {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "[frame %lld, game %.2f s]",
                  static_cast<long long>(engine::Time::FrameCount()),
                  static_cast<double>(ZennTime::elapsedGameTime));
    return buf;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(CoreDemo) {
    type.ENGINE_FIELD(mRunSeconds)
        .ENGINE_FIELD(mPingDelay)
        .ENGINE_FIELD(mPoolName)
        .ENGINE_FIELD(mMarkerTemplate);
}

void CoreDemo::Awake() {
    engine::MessageDispatcher::Instance().AddListener(kPingKey, this, &CoreDemo::OnPing);
}

// Must name the same key, object and method as Awake, because the dispatcher is a shared instance
// that holds a pointer to this component.
void CoreDemo::OnDestroy() {
    engine::MessageDispatcher::Instance().RemoveListener(kPingKey, this, &CoreDemo::OnPing);
}

void CoreDemo::Start() {
    engine::Log::Info("CoreDemo: started " + Clock());
    StartCoroutine(Run());
}

void CoreDemo::OnPing(const engine::Message&) {
    ++mPingsHeard;
    engine::Log::Info("CoreDemo: heard " + std::string(kPingKey) + " " + Clock());
}

engine::Routine CoreDemo::Run() {
    co_await engine::WaitForSeconds{mPingDelay};
    engine::Log::Info("CoreDemo: routine woke " + Clock() + ", sending " + kPingKey);
    engine::MessageDispatcher::Instance().Send(kPingKey);

    engine::ObjectPool& pool = engine::ObjectPools::Get(mPoolName);
    engine::GameObject* marker =
        pool.Spawn(mMarkerTemplate.Get(), GetTransform()->GetPosition(), engine::Quaternion());
    // Without a marker the run skips the pool round trip, warns, and still goes on to the timed
    // quit.
    if (marker) {
        engine::Log::Info("CoreDemo: spawned '" + marker->GetName() + "' from pool '" + mPoolName + "' " +
                          Clock());
        co_await engine::WaitForSeconds{0.5f};
        pool.Despawn(marker);
        engine::Log::Info("CoreDemo: returned it to the pool (" + std::to_string(pool.FreeCount()) +
                          " free) " + Clock());
    } else {
        engine::Log::Warning("CoreDemo: the pool gave no marker (no template set)");
    }
    // Compares the game clock itself, not the time since Run began. With the defaults and a start
    // at 0 s, the ping goes out at about 1 s, the marker returns at about 1.5 s and this wait ends
    // at about 3 s.
    const engine::WaitUntil runOver([this] { return ZennTime::elapsedGameTime >= mRunSeconds; });
    co_await runOver;
    engine::Log::Info("CoreDemo: done " + Clock() + ", heard " + std::to_string(mPingsHeard) + " message(s)");
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuit();
}

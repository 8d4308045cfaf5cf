/*
 * Routes named events from senders to listeners through one manager component found in the live
 * scenes. Listening and triggering go through instance(), which searches only while no manager is
 * stored. A trigger first runs the event of that name, then announces the name on eventString,
 * which is static and shared by all managers.
 */
#include "framework/containers/EventManager2.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(BromLib::EventManager2, "EventManager2", __COUNTER__) {}

namespace BromLib {

engine::Ref<EventManager2> EventManager2::eventManager;
std::unique_ptr<GenericGameEvent> EventManager2::eventString;

void EventManager2::Start() {
    // A later manager keeps the existing event, and with it the listeners already added.
    if (!eventString) eventString = std::make_unique<GenericGameEvent>();
}

EventManager2* EventManager2::instance() {
    // The handle is weak, so once the stored manager is gone it reads null and the search below
    // runs again.
    if (EventManager2* stored = eventManager.Get()) return stored;
    if (engine::Runtime* rt = engine::Runtime::Current()) {
        for (engine::Scene* scene : rt->GetScenes()) {
            if (!scene->IsLoaded() || scene->IsTemplateStore()) continue;
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (auto* found = root->GetComponentInChildren<EventManager2>(false)) {
                    eventManager = found;
                    return found;
                }
            }
        }
    }
    engine::Log::Error("EventManager2: there needs to be one active EventManager2 on an object in the scene");
    return nullptr;
}

void EventManager2::StartListening(const std::string& eventName,
                                   const EventAction<BaseEventData2>& listener) {
    EventManager2* manager = instance();
    if (!manager) return;
    // Indexing the map creates the event on first use, so listeners may arrive before any trigger.
    manager->eventDictionary[eventName].AddListener(listener);
}

void EventManager2::StopListening(const std::string& eventName, engine::Object* owner, uint64_t tag) {
    // Only a stored manager: a listener leaving during teardown must not search the scene.
    EventManager2* manager = eventManager.Get();
    if (!manager) return;
    auto it = manager->eventDictionary.find(eventName);
    if (it != manager->eventDictionary.end()) it->second.RemoveListener(owner, tag);
}

void EventManager2::StartListeningAll(const EventAction<std::string>& listener) {
    if (!eventString) {
        engine::Log::Warning("EventManager2: no manager has started yet; the all-events listener is ignored");
        return;
    }
    eventString->AddListener(listener);
}

void EventManager2::StopListeningAll(engine::Object* owner, uint64_t tag) {
    if (eventString) eventString->RemoveListener(owner, tag);
}

void EventManager2::TriggerEvent(const std::string& eventName, const BaseEventData2& data) {
    EventManager2* manager = instance();
    if (!manager) return;
    // Uses find rather than indexing, so triggering a name nobody has listened to adds no entry.
    auto it = manager->eventDictionary.find(eventName);
    if (it != manager->eventDictionary.end()) it->second.Invoke(data);
    // Runs even when no event has this name, so all-events listeners also hear names without
    // listeners of their own.
    if (eventString) eventString->Invoke(eventName);
}

}  // namespace BromLib

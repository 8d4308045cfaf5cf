/*
 * Delivers integer-id events to listener components through one list of weak handles per id.
 * SendEvent walks a copy of the list but checks the live one before each call, so callbacks may
 * change registrations. A listener's destroy hook and destructor both unregister through
 * gInstance, which the manager's constructor sets and its destructor clears.
 */
#include "framework/containers/EventManager.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/TypeRegistry.hpp"

ENGINE_REGISTER_TYPE_AS(ZennGame::Scripts::EventListenerBase, "EventListenerBase", __COUNTER__) {}

namespace ZennGame::Scripts {

EventManager* EventManager::gInstance = nullptr;

EventListenerBase::~EventListenerBase() {
    // Tests gInstance directly, because GetInst would create a manager just to remove a listener
    // from it.
    if (EventManager::gInstance) EventManager::gInstance->Unregister(this);
}

void EventListenerBase::Event(int, void*, void*) {}

void EventListenerBase::OnDestroy() {
    if (EventManager::gInstance) EventManager::gInstance->Unregister(this);
}

EventManager::EventManager() {
    gInstance = this;
}

EventManager::~EventManager() {
    if (gInstance == this) gInstance = nullptr;
}

EventManager& EventManager::GetInst() {
    if (!gInstance) {
        static std::unique_ptr<EventManager> created;
        // The constructor sets gInstance. If this replaces an earlier manager, the old one is
        // destroyed after that, and its destructor leaves gInstance alone.
        created = std::make_unique<EventManager>();
    }
    return *gInstance;
}

void EventManager::Register(int id, EventListenerBase* listener) {
    if (!ValidId(id) || !listener) return;
    mEventListeners[static_cast<size_t>(id)].emplace_back(listener);
}

void EventManager::Unregister(int id, EventListenerBase* listener) {
    if (!ValidId(id)) return;
    auto& list = mEventListeners[static_cast<size_t>(id)];
    // Handles of listeners that are gone read as null; they are dropped on the way.
    std::erase_if(list, [](const engine::Ref<EventListenerBase>& r) { return !r; });
    // A null listener therefore only sweeps out dead handles.
    if (!listener) return;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

void EventManager::Unregister(EventListenerBase* listener) {
    for (int id = 0; id < EVENT_COUNT; ++id)
        Unregister(id, listener);
}

void EventManager::SendEvent(int id, void* param1, void* param2) {
    if (!ValidId(id)) return;
    const auto& list = mEventListeners[static_cast<size_t>(id)];
    // Iterating the live list would break if a callback registered a listener and the vector
    // reallocated.
    const std::vector<engine::Ref<EventListenerBase>> snapshot = list;
    for (const auto& ref : snapshot) {
        EventListenerBase* listener = ref.Get();
        if (!listener) continue;
        // A listener may unregister (or destroy) another one during the send.
        if (std::find(list.begin(), list.end(), listener) == list.end()) continue;
        listener->Event(id, param1, param2);
    }
}

}  // namespace ZennGame::Scripts

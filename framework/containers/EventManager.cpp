#include "framework/containers/EventManager.hpp"

#include <algorithm>
#include <memory>

namespace ZennGame::Scripts {

EventManager* EventManager::gInstance = nullptr;

EventListenerBase::~EventListenerBase() {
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
        created = std::make_unique<EventManager>();
    }
    return *gInstance;
}

void EventManager::Register(int id, EventListenerBase* listener) {
    if (!ValidId(id)) return;
    mEventListeners[static_cast<size_t>(id)].push_back(listener);
}

void EventManager::Unregister(int id, EventListenerBase* listener) {
    if (!ValidId(id)) return;
    auto& list = mEventListeners[static_cast<size_t>(id)];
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
    const std::vector<EventListenerBase*> snapshot = list;
    for (EventListenerBase* listener : snapshot) {
        // A listener may unregister (or destroy) another one during the send.
        if (std::find(list.begin(), list.end(), listener) == list.end()) continue;
        listener->Event(id, param1, param2);
    }
}

}  // namespace ZennGame::Scripts

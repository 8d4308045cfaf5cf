#pragma once
// A process-wide table of integer-id event listeners: seven lists, one per EventIdentifier, each
// called in registration order by SendEvent. Invalid ids are ignored.
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace ZennGame::Scripts {

// Base component of integer-id listeners: a subclass overrides Event. When the component is
// destroyed (or freed without ever having woken) it unregisters itself from every id of the
// process-wide EventManager. Its start and per-frame hooks do nothing.
class EventListenerBase : public engine::Component {
public:
    ~EventListenerBase() override;
    // Called for each event of an id the listener registered for; the parameters are the sender's.
    // Empty here.
    virtual void Event(int id, void* param1, void* param2);
    void Start() override {}
    void OnDestroy() override;
};

class EventManager {
public:
    // The event ids.
    enum EventIdentifier {
        EVENT_FIRED = 0,             // a weapon was fired
        EVENT_BEGIN_WALKING = 1,     // a character started walking
        EVENT_END_WALKING = 2,       // a character stopped walking
        EVENT_COLLIDER = 3,          // a collision to report (payload: the collision record)
        EVENT_BULLET_CAM_START = 4,  // the bullet camera starts following a shot
        EVENT_BULLET_CAM_STOP = 5,   // the bullet camera stops
        EVENT_BULLET_AT_TARGET = 6,  // a followed bullet reached its target
        EVENT_COUNT = 7,             // number of ids
    };

    // Becomes the process-wide instance.
    EventManager();
    // Clears the process-wide instance when it is this one.
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The instance, created (and kept for the rest of the process) when there is none.
    static EventManager& GetInst();

    // Appends the listener to the id's list (duplicates allowed); ignored for an invalid id or a
    // null listener. Listeners are held by weak handle: one that is gone is skipped and dropped.
    void Register(int id, EventListenerBase* listener);
    // Removes the listener's first occurrence from the id's list.
    void Unregister(int id, EventListenerBase* listener);
    // Removes the listener's first occurrence from every list.
    void Unregister(EventListenerBase* listener);
    // Calls Event(id, param1, param2) on each listener of the id in registration order. The list is
    // read as it was when the send began; a listener unregistered by an earlier one is skipped.
    void SendEvent(int id, void* param1, void* param2);

    static EventManager* gInstance;  // the process-wide instance, or null

private:
    static bool ValidId(int id) { return id >= 0 && id < EVENT_COUNT; }

    std::array<std::vector<engine::Ref<EventListenerBase>>, EVENT_COUNT> mEventListeners;  // one list per id
};

}  // namespace ZennGame::Scripts

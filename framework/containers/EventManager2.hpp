#pragma once
// A named-event hub: one EventManager2 component in the scene keeps a GameEvent per event name;
// code starts and stops listening by name and triggers events with a BaseEventData2. Every
// trigger is also announced, with its name, on the shared eventString event.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "framework/containers/GameEvent.hpp"

namespace BromLib {

class EventManager2 : public engine::Component {
public:
    std::map<std::string, GameEvent> eventDictionary;  // event name to its event

    static engine::Ref<EventManager2> eventManager;        // the manager in use, or none
    static std::unique_ptr<GenericGameEvent> eventString;  // announces every trigger by name; made at Start

    // Makes eventString when there is none yet.
    void Start() override;

    // The stored manager, or else the first EventManager2 on an active object of the live scenes
    // (which becomes the stored one). With none it logs an error and returns null.
    static EventManager2* instance();

    // Adds the listener to the named event, creating the event when missing. Nothing (beyond the
    // error of instance) when there is no manager.
    static void StartListening(const std::string& eventName, const EventAction<BaseEventData2>& listener);
    // Removes the listener from the named event when a manager is stored and the event exists.
    static void StopListening(const std::string& eventName, engine::Object* owner, uint64_t tag);
    // Adds or removes a listener of eventString (every trigger, by name). Before any manager has
    // started there is no eventString: the call is logged and ignored.
    static void StartListeningAll(const EventAction<std::string>& listener);
    static void StopListeningAll(engine::Object* owner, uint64_t tag);
    // Invokes the named event with the data when it exists, then eventString with the name.
    static void TriggerEvent(const std::string& eventName, const BaseEventData2& data);
};

}  // namespace BromLib

#pragma once
// Editor-bound events: a list of calls set in content (target object, method name, optional
// constant argument) plus listeners added from code. Invoke calls them all in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;
class GameObject;

// The constant argument of one bound call.
struct EventArg {
    enum class Kind {
        None = 0,    // no argument
        Bool = 1,    // boolValue
        Int = 2,     // intValue
        Float = 3,   // floatValue
        Text = 4,    // textValue
        Object = 5,  // objectValue (may be none)
    };
    Kind kind = Kind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string textValue;
    Ref<Object> objectValue;
};

// One call bound in content: the method of the target (a component, or a game object's built-in
// methods such as SetActive) with its constant argument.
struct EventCall {
    Ref<Object> target;  // component or game object; the call is skipped once it is gone
    std::string method;  // registered method name
    EventArg arg;        // constant argument, matching the method's parameter
};

class Event {
public:
    std::vector<EventCall> mCalls;  // bound in content, called in order

    // Calls every bound call whose target is alive, then every code listener.
    void Invoke() const;
    // Listeners from code, identified by owner and tag; a dead owner's listener is skipped.
    void AddListener(Object* owner, uint64_t tag, std::function<void()> fn);
    void AddListener(std::function<void()> fn) { AddListener(nullptr, mNextTag++, std::move(fn)); }
    void RemoveListener(Object* owner, uint64_t tag);
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }
    bool Empty() const { return mCalls.empty() && mListeners.empty(); }

    // Calls one method by name on a target with an argument; false (and a log line) when the
    // target has no such method or the argument kind does not match.
    static bool CallMethod(Object* target, const std::string& method, const EventArg& arg);

    // Copying copies the bound calls only; code listeners belong to the instance that got them.
    Event() = default;
    Event(const Event& other) : mCalls(other.mCalls) {}
    Event& operator=(const Event& other) {
        mCalls = other.mCalls;
        return *this;
    }

private:
    struct Listener {
        Ref<Object> owner;
        bool hasOwner = false;
        uint64_t tag = 0;
        std::function<void()> fn;
    };
    std::vector<Listener> mListeners;
    uint64_t mNextTag = 1ull << 40;
};

}  // namespace engine

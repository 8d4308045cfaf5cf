#pragma once
// Editor-bound events that carry a payload: the calls bound in content (an engine::Event with
// its constant arguments) plus code listeners that receive the payload. GameEvent carries a
// BaseEventData2, GenericGameEvent a text.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace BromLib {

// Payload of EventManager2 events.
class BaseEventData2 {
public:
    int mSomeData = 0;      // first value, meaning chosen by the sender
    int mSomeMoreData = 0;  // second value, meaning chosen by the sender
};

// A code listener of a payload event, identified by its owner and tag so that it can be removed
// again; a listener whose owner is gone is skipped.
template <class T>
struct EventAction {
    engine::Object* owner = nullptr;   // object the call belongs to (may be null)
    uint64_t tag = 0;                  // tells apart the owner's listeners
    std::function<void(const T&)> fn;  // the call
};

template <class T>
class PayloadEvent {
public:
    engine::Event mBound;  // calls bound in content, run (with their constant arguments) first

    // Adds a listener at the end; adding the same owner and tag again keeps the first one.
    // Listeners of owners that are gone are dropped on the way.
    void AddListener(const EventAction<T>& action) {
        std::erase_if(mListeners, [](const Entry& e) { return e.hasOwner && !e.owner; });
        for (const Entry& e : mListeners)
            if (Matches(e, action.owner, action.tag)) return;
        mListeners.push_back(
            Entry{engine::Ref<engine::Object>(action.owner), action.owner != nullptr, action.tag, action.fn});
    }
    // Removes the listener with that owner and tag; nothing when there is none.
    void RemoveListener(engine::Object* owner, uint64_t tag) {
        std::erase_if(mListeners, [&](const Entry& e) { return Matches(e, owner, tag); });
    }
    size_t ListenerCount() const { return mListeners.size(); }

    // Runs the bound calls, then every listener with the payload, in the order they were added.
    // Listeners added during the call wait for the next one; removed ones are skipped.
    void Invoke(const T& payload) {
        mBound.Invoke();
        const std::vector<Entry> snapshot = mListeners;
        for (const Entry& e : snapshot) {
            if (e.hasOwner && !e.owner) continue;
            if (!Contains(e)) continue;
            if (e.fn) e.fn(payload);
        }
    }

private:
    struct Entry {
        engine::Ref<engine::Object> owner;  // weak handle to the owner
        bool hasOwner = false;              // false: a free function, never skipped
        uint64_t tag = 0;                   // the owner's listener tag
        std::function<void(const T&)> fn;   // the call
    };
    static bool Matches(const Entry& e, engine::Object* owner, uint64_t tag) {
        if (e.tag != tag || e.hasOwner != (owner != nullptr)) return false;
        return !owner || e.owner.Get() == owner;
    }
    bool Contains(const Entry& e) const {
        for (const Entry& x : mListeners)
            if (x.tag == e.tag && x.hasOwner == e.hasOwner && x.owner == e.owner) return true;
        return false;
    }
    std::vector<Entry> mListeners;  // code listeners in the order they were added
};

// An editor-bound event carrying a BaseEventData2.
class GameEvent : public PayloadEvent<BaseEventData2> {};

// An editor-bound event carrying a text (the name of the event that was triggered).
class GenericGameEvent : public PayloadEvent<std::string> {};

}  // namespace BromLib

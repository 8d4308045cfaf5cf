#pragma once
// ValueEvent<T>: an event that carries a value (a toggle's new state, a slider's new value, an
// input field's text). Calls bound in content live in an engine::Event; a bound call written
// without "arg" whose method takes the value's kind receives the value, one with "arg" receives
// that constant, and one to a method without a parameter is called plainly. Code listeners get the
// value as a typed callback. Invoke runs the bound calls, then the listeners, in order.
//
// JSON: the same array of {"target", "component", "method", "arg"} as an Event.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

namespace detail {
template <class T>
constexpr EventArg::Kind ValueKindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return EventArg::Kind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return EventArg::Kind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return EventArg::Kind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return EventArg::Kind::Text;
    else
        return EventArg::Kind::None;  // the value does not reach content-bound calls
}
template <class T>
EventArg ValueArg(const T& value) {
    EventArg a;
    a.kind = ValueKindOf<T>();
    if constexpr (std::is_same_v<T, bool>)
        a.boolValue = value;
    else if constexpr (std::is_same_v<T, int>)
        a.intValue = value;
    else if constexpr (std::is_same_v<T, float>)
        a.floatValue = value;
    else if constexpr (std::is_same_v<T, std::string>)
        a.textValue = value;
    return a;
}
// Runs the bound calls: value-taking methods without a constant get `value`.
void InvokeValueCalls(const Event& bound, const EventArg& value);
}  // namespace detail

template <class T>
class ValueEvent {
public:
    Event mBound;  // calls bound in content

    void Invoke(const T& value) const {
        // Listeners are copied before the first call: a call may change them or destroy the
        // object holding this event, whose memory the scope keeps until the calls are done.
        SafePoint scope;
        auto listeners = mListeners;
        detail::InvokeValueCalls(mBound, detail::ValueArg(value));
        for (auto& l : listeners) {
            if (l.hasOwner && !l.owner) continue;
            l.fn(value);
        }
    }
    // Listeners from code, identified by owner and tag (adding the same pair again replaces it);
    // a dead owner's listener is skipped.
    void AddListener(Object* owner, uint64_t tag, std::function<void(T)> fn) {
        RemoveListener(owner, tag);
        mListeners.push_back({Ref<Object>(owner), owner != nullptr, tag, std::move(fn)});
    }
    uint64_t AddListener(std::function<void(T)> fn) {
        const uint64_t tag = mNextTag++;
        AddListener(nullptr, tag, std::move(fn));
        return tag;
    }
    void RemoveListener(Object* owner, uint64_t tag) {
        std::erase_if(mListeners, [&](const Listener& l) { return l.tag == tag && l.owner.Get() == owner; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }

    // Copying copies the bound calls only; code listeners belong to the instance that got them.
    ValueEvent() = default;
    ValueEvent(const ValueEvent& other) : mBound(other.mBound) {}
    ValueEvent& operator=(const ValueEvent& other) {
        mBound = other.mBound;
        return *this;
    }

private:
    struct Listener {
        Ref<Object> owner;
        bool hasOwner = false;
        uint64_t tag = 0;
        std::function<void(T)> fn;
    };
    std::vector<Listener> mListeners;
    uint64_t mNextTag = 1ull << 40;
};

using BoolEvent = ValueEvent<bool>;
using FloatEvent = ValueEvent<float>;
using IntEvent = ValueEvent<int>;
using StringEvent = ValueEvent<std::string>;
using Vector2Event = ValueEvent<Vector2>;

template <class T>
struct FieldCodec<ValueEvent<T>> {
    static bool Read(const Json& json, ValueEvent<T>& value, LoadContext& ctx) {
        return detail::ReadEventCalls(json, value.mBound, detail::ValueKindOf<T>(), ctx);
    }
    static Json Write(const ValueEvent<T>& value, SaveContext& ctx) {
        return FieldCodec<Event>::Write(value.mBound, ctx);
    }
    static void Remap(ValueEvent<T>& value, const RemapTable& table) {
        FieldCodec<Event>::Remap(value.mBound, table);
    }
    static bool HasRefs() { return true; }
};

}  // namespace engine

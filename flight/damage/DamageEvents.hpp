#pragma once
// Editor-bound events of the damage model that carry more than one value. Content binds calls
// exactly as for a float event (an array of {"target", "component", "method", "arg"}): a call
// without "arg" to a method taking a float receives the health factor; a call to a component that
// is a DamageInfoListener receives the whole record of a DamageInfoEvent. Code listeners receive
// every argument. Invoke runs the bound calls, then the listeners, in order.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/ui/ValueEvent.hpp"
#include "flight/damage/DamageInfo.hpp"

namespace damage_detail {
// Runs the bound calls of a DamageInfo event.
void InvokeInfoCalls(const engine::Event& bound, const DamageInfo& info);
}  // namespace damage_detail

// An event whose code listeners get Args...; bound calls get the health factor computed by Pct.
template <class... Args>
class DamageEventT {
public:
    engine::Event mBound;  // calls bound in content

    void AddListener(engine::Object* owner, uint64_t tag, std::function<void(Args...)> fn) {
        RemoveListener(owner, tag);
        mListeners.push_back({engine::Ref<engine::Object>(owner), owner != nullptr, tag, std::move(fn)});
    }
    uint64_t AddListener(std::function<void(Args...)> fn) {
        const uint64_t tag = mNextTag++;
        AddListener(nullptr, tag, std::move(fn));
        return tag;
    }
    void RemoveListener(engine::Object* owner, uint64_t tag) {
        std::erase_if(mListeners, [&](const Listener& l) { return l.tag == tag && l.owner.Get() == owner; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }
    bool Empty() const { return mBound.mCalls.empty() && mListeners.empty(); }

    DamageEventT() = default;
    DamageEventT(const DamageEventT& other) : mBound(other.mBound) {}
    DamageEventT& operator=(const DamageEventT& other) {
        mBound = other.mBound;
        return *this;
    }

protected:
    struct Listener {
        engine::Ref<engine::Object> owner;  // dead owner: skipped
        bool hasOwner = false;              // the listener was added with an owner
        uint64_t tag = 0;                   // identity together with the owner
        std::function<void(Args...)> fn;    // the callback
    };
    // A copy of the listeners, taken before the bound calls run (they may change the list or
    // destroy the event's owner).
    std::vector<Listener> Listeners() const { return mListeners; }
    static void InvokeListeners(const std::vector<Listener>& listeners, const Args&... args) {
        for (auto& l : listeners) {
            if (l.hasOwner && !l.owner) continue;
            l.fn(args...);
        }
    }

private:
    std::vector<Listener> mListeners;
    uint64_t mNextTag = 1ull << 40;
};

// (health factor, owner, projectile).
class DamageHitEvent : public DamageEventT<float, engine::GameObject*, engine::GameObject*> {
public:
    void Invoke(float pct, engine::GameObject* owner, engine::GameObject* projectile) const {
        engine::SafePoint scope;  // a bound call may destroy this event's owner
        const auto listeners = Listeners();
        engine::detail::InvokeValueCalls(mBound, engine::detail::ValueArg(pct));
        InvokeListeners(listeners, pct, owner, projectile);
    }
};

// The full hit record.
class DamageInfoEvent : public DamageEventT<DamageInfo> {
public:
    void Invoke(const DamageInfo& info) const {
        engine::SafePoint scope;  // a bound call may destroy this event's owner
        const auto listeners = Listeners();
        damage_detail::InvokeInfoCalls(mBound, info);
        InvokeListeners(listeners, info);
    }
};

namespace engine {
template <class E>
struct DamageEventCodec {
    static bool Read(const Json& json, E& value, LoadContext& ctx) {
        return detail::ReadEventCalls(json, value.mBound, EventArg::Kind::Float, ctx);
    }
    static Json Write(const E& value, SaveContext& ctx) {
        return FieldCodec<Event>::Write(value.mBound, ctx);
    }
    static void Remap(E& value, const RemapTable& table) { FieldCodec<Event>::Remap(value.mBound, table); }
    static bool HasRefs() { return true; }
};
template <>
struct FieldCodec<DamageHitEvent> : DamageEventCodec<DamageHitEvent> {};
template <>
struct FieldCodec<DamageInfoEvent> : DamageEventCodec<DamageInfoEvent> {};
}  // namespace engine

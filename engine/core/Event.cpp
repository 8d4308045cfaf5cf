/*
 * Runs an event's content-bound calls first and its code listeners after them. Bound calls are
 * dispatched by method name, through the type registry's data for components and a built-in case
 * for game objects. Listeners are plain functions keyed by owner and tag.
 */
#include "engine/core/Event.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SafePoint.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

bool Event::CallMethod(Object* target, const std::string& method, const EventArg& arg) {
    if (!target) return false;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // SetActive with an argument that is not Bool also ends in the "no method" warning below.
        if (method == "SetActive" && arg.kind == EventArg::Kind::Bool) {
            go->SetActive(arg.boolValue);
            return true;
        }
        Log::Warning("Event: game object '" + go->GetName() + "' has no method '" + method + "'");
        return false;
    }
    auto* c = dynamic_cast<Component*>(target);
    const TypeInfo* info = c ? c->GetTypeInfo() : nullptr;
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("Event: " + (info ? info->Name() : std::string("component")) + " has no method '" +
                     method + "'");
        return false;
    }
    // Kinds must match exactly, with no conversion: an Int argument for a Float method is refused.
    if (m->argKind != arg.kind) {
        Log::Warning("Event: method '" + method + "' called with another argument kind");
        return false;
    }
    m->invoke(c, arg);
    return true;
}

void Event::Invoke() const {
    // Both lists are copied before the first call: a call may rebind this event, or destroy the
    // object that holds it, and nothing of this event is read after that.
    SafePoint scope;
    auto calls = mCalls;
    auto listeners = mListeners;
    // Targets are resolved just before their call, so one destroyed by an earlier call is skipped.
    for (auto& call : calls)
        if (Object* t = call.target.Get()) CallMethod(t, call.method, call.arg);
    for (auto& l : listeners) {
        // hasOwner tells a listener added without an owner, which still runs, from one whose owner
        // has died.
        if (l.hasOwner && !l.owner) continue;
        l.fn();
    }
}

void Event::AddListener(Object* owner, uint64_t tag, std::function<void()> fn) {
    // Adding the same owner and tag again replaces the old listener and moves it to the end of the
    // order.
    RemoveListener(owner, tag);
    mListeners.push_back({Ref<Object>(owner), owner != nullptr, tag, std::move(fn)});
}

void Event::RemoveListener(Object* owner, uint64_t tag) {
    std::erase_if(mListeners, [&](const Listener& l) { return l.tag == tag && l.owner.Get() == owner; });
}

}  // namespace engine

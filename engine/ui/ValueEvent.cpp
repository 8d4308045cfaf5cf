/*
 * Runs the calls bound to an event, choosing for each between the event's value and the constant
 * stored with the call.
 */
#include "engine/ui/ValueEvent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine::detail {

namespace {
const MethodInfo* MethodOf(Object* target, const std::string& method) {
    auto* c = dynamic_cast<Component*>(target);
    const TypeInfo* info = c ? c->GetTypeInfo() : nullptr;
    return info ? info->FindMethod(method) : nullptr;
}
}  // namespace

// A value of kind None, as a Vector2 event produces, reaches no call.
void InvokeValueCalls(const Event& bound, const EventArg& value) {
    const auto calls = bound.mCalls;  // a call may rebind the event
    for (const EventCall& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;
        if (call.arg.kind == EventArg::Kind::None && value.kind != EventArg::Kind::None) {
            const MethodInfo* m = MethodOf(target, call.method);
            // A GameObject is not a Component and so has no method info here; SetActive is matched
            // by name, and only a bool event passes its value to it.
            const bool takesValue = dynamic_cast<GameObject*>(target)
                                        ? call.method == "SetActive" && value.kind == EventArg::Kind::Bool
                                        : m && m->argKind == value.kind;
            if (takesValue) {
                Event::CallMethod(target, call.method, value);
                continue;
            }
        }
        Event::CallMethod(target, call.method, call.arg);
    }
}

}  // namespace engine::detail

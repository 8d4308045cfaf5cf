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

void InvokeValueCalls(const Event& bound, const EventArg& value) {
    const auto calls = bound.mCalls;  // a call may rebind the event
    for (const EventCall& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;
        if (call.arg.kind == EventArg::Kind::None && value.kind != EventArg::Kind::None) {
            const MethodInfo* m = MethodOf(target, call.method);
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

bool ReadValueCalls(const Json& json, Event& bound, EventArg::Kind valueKind, LoadContext& ctx) {
    if (!json.IsArray()) {
        ctx.Report("expected an array of event calls");
        return false;
    }
    bound.mCalls.clear();
    bound.mCalls.resize(json.Size());
    bool ok = true;
    for (size_t i = 0; i < json.Size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        const Json& call = json.At(i);
        EventCall& out = bound.mCalls[i];
        const Json* target = call.IsObject() ? call.Find("target") : nullptr;
        const Json* method = call.IsObject() ? call.Find("method") : nullptr;
        std::string targetRef;
        if (!target || !method || !method->GetString(out.method) || !target->GetString(targetRef)) {
            ctx.Report("an event call needs a \"target\" reference text and a \"method\"");
            ok = false;
            continue;
        }
        for (auto member : call.Members()) {
            if (member.key != "target" && member.key != "method" && member.key != "component" &&
                member.key != "arg") {
                ctx.Report("unknown key '" + member.key + "' in an event call");
                ok = false;
            }
        }
        std::string component;
        if (const Json* c = call.Find("component")) c->GetString(component);
        if (const Json* arg = call.Find("arg")) {
            EventArg& a = out.arg;
            double d = 0;
            int64_t w = 0;
            if (arg->GetBool(a.boolValue)) {
                a.kind = EventArg::Kind::Bool;
            } else if (arg->GetWhole(w)) {
                a.kind = EventArg::Kind::Int;
                a.intValue = static_cast<int>(w);
                a.floatValue = static_cast<float>(w);
            } else if (arg->GetReal(d)) {
                a.kind = EventArg::Kind::Float;
                a.floatValue = static_cast<float>(d);
            } else if (arg->GetString(a.textValue)) {
                a.kind = EventArg::Kind::Text;
            } else if (arg->IsObject() && arg->Find("object")) {
                a.kind = EventArg::Kind::Object;
                std::string ref;
                if (arg->Find("object")->GetString(ref)) {
                    EventArg* slot = &a;
                    ctx.DeferReference(
                        ref, [slot](Object* obj) { slot->objectValue.Reset(obj); }, false,
                        typeid(GameObject));
                }
            } else {
                ctx.Report("unsupported event argument");
                ok = false;
            }
        }
        EventCall* slot = &out;
        const std::string path = ctx.Path();
        LoadContext* pctx = &ctx;
        ctx.DeferReference(
            targetRef,
            [slot, component, path, pctx, valueKind](Object* o) {
                auto* go = dynamic_cast<GameObject*>(o);
                Object* resolved = go;
                if (go && slot->method != "SetActive") {
                    resolved = nullptr;
                    const TypeInfo* want = component.empty() ? nullptr : TypeRegistry::Find(component);
                    for (auto& c : go->Components()) {
                        const TypeInfo* info = c->GetTypeInfo();
                        if (!info) continue;
                        if (want ? info->IsA(want) : info->FindMethod(slot->method) != nullptr) {
                            resolved = c.get();
                            break;
                        }
                    }
                    if (!resolved) {
                        pctx->Report("no component of the event target has a method '" + slot->method +
                                     "' (" + path + ")");
                        return;
                    }
                }
                slot->target.Reset(resolved);
                const MethodInfo* m = MethodOf(resolved, slot->method);
                if (!go || slot->method == "SetActive") {
                    if (slot->method == "SetActive" && slot->arg.kind != EventArg::Kind::Bool &&
                        !(slot->arg.kind == EventArg::Kind::None && valueKind == EventArg::Kind::Bool))
                        pctx->Report("SetActive takes a bool (" + path + ")");
                    return;
                }
                if (!m) {
                    pctx->Report("event method '" + slot->method + "' not found (" + path + ")");
                } else if (m->argKind == EventArg::Kind::Float && slot->arg.kind == EventArg::Kind::Int) {
                    slot->arg.kind = EventArg::Kind::Float;  // 1 written for 1.0
                } else if (slot->arg.kind == EventArg::Kind::None &&
                           (m->argKind == valueKind || m->argKind == EventArg::Kind::None)) {
                    // gets the event's value, or nothing
                } else if (m->argKind != slot->arg.kind) {
                    pctx->Report("event method '" + slot->method + "' takes another argument kind (" + path +
                                 ")");
                }
            },
            false, typeid(GameObject));
    }
    return ok;
}

}  // namespace engine::detail

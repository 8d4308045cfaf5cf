/*
 * Turns field values into content JSON and back, and redirects object references when a tree is
 * copied. Reading has two phases: values are stored at once and problems are reported under a path
 * built from the open scopes, while object references are queued and filled in by ResolveDeferred
 * once their targets can exist. The queued callbacks hold pointers into the values just read, so
 * those values must stay in place until then. Registered records are handled field by field
 * through TypeRegistry, and events add a check of component, method and argument kind in their
 * callbacks.
 */
#include "engine/core/FieldCodec.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

// With three floats only f[0] to f[2] are read, as Euler degrees; any other count reads four, so
// callers must pass 3 or 4. The four-value form is normalized because hand-written components need
// not have unit length.
void AssignFloats(Quaternion& q, const float* f, size_t n) {
    q = n == 3 ? Quaternion::Euler(f[0], f[1], f[2])
               : Quaternion::Normalize(Quaternion(f[0], f[1], f[2], f[3]));
}

std::string LoadContext::Path() const {
    std::string out;
    for (auto& seg : mPath) {
        // An index segment attaches without a dot: the segments "items", "[2]" and "speed" give
        // "items[2].speed".
        if (!out.empty() && seg.front() != '[') out += '.';
        out += seg;
    }
    return out;
}

// Records the problem and returns, so callers decide whether to go on. The path reflects the
// scopes open at this moment, which is why callbacks that run later carry a saved path of their
// own.
void LoadContext::Report(const std::string& message) {
    std::string line = mFile + ": " + Path() + ": " + message;
    Log::Error(line);
    mReports.push_back(std::move(line));
}

void LoadContext::DeferReference(std::string ref, std::function<void(Object*)> assign, bool wantsComponent,
                                 std::type_index componentType) {
    // The path is captured now, because the scopes that form it have closed by the time the
    // reference is resolved.
    mDeferred.push_back({std::move(ref), Path(), std::move(assign), wantsComponent, componentType});
}

GameObject* LoadContext::ResolveObjectRef(std::string_view ref, std::string& error) {
    // This base version knows only template references: "@UI/Panel" loads "UI/Panel". The other
    // forms need an override that knows the objects of the file.
    if (!ref.empty() && ref.front() == '@') {
        GameObject* t = Resources::LoadTemplate(ref.substr(1));
        if (!t) error = "no template at resource path '" + std::string(ref.substr(1)) + "'";
        return t;
    }
    error = "cannot resolve '" + std::string(ref) + "' here";
    return nullptr;
}

void LoadContext::ResolveDeferred() {
    // The queue is taken out first, so a callback that defers another reference appends to a fresh
    // list instead of the one being walked. Such an entry waits for another call.
    auto deferred = std::move(mDeferred);
    mDeferred.clear();
    for (auto& d : deferred) {
        std::string error;
        GameObject* go = ResolveObjectRef(d.ref, error);
        Object* target = go;
        // Reference text names a game object, never a component; the component is picked here from
        // the type of the field.
        if (go && d.wantsComponent) {
            target = detail::ComponentOfType(go, d.componentType);
            if (!target) error = "'" + d.ref + "' has no component of the field's type";
        }
        if (!target) {
            // Built by hand rather than through Report, which would print the current path instead
            // of the saved one.
            std::string line = mFile + ": " + d.path + ": unresolved reference: " + error;
            Log::Error(line);
            mReports.push_back(std::move(line));
        }
        // Runs after a failure too, with null, so the field is set to none instead of keeping an
        // earlier value.
        d.assign(target);
    }
}

// A component is written as the path of its game object, so which component it was is not in the
// text. On load the type of the field selects it again.
Json SaveContext::ObjectRef(const Object* object) {
    if (!object) return Json();
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<const Component*>(object)) go = c->GetGameObject();
    }
    return go ? Json("/" + go->GetPath()) : Json();
}

namespace detail {

Object* ComponentOfType(GameObject* go, std::type_index type) {
    // Transform and plain Component are answered before the registry lookup, so they do not depend
    // on being registered.
    if (type == std::type_index(typeid(Transform))) return go->GetTransform();
    if (type == std::type_index(typeid(Component))) return go->Components().front().get();
    const TypeInfo* want = TypeRegistry::Find(type);
    if (!want) return nullptr;
    for (auto& c : go->Components()) {
        const TypeInfo* has = c->GetTypeInfo();
        // IsA also accepts derived types, and the first match in component order wins when several
        // fit.
        if (has && has->IsA(want)) return c.get();
    }
    return nullptr;
}

// The JSON keys drive the loop, so fields absent from the JSON keep the value they had. `value`
// must point to a record of exactly `type`, since the fields cast it back from void*.
bool ReadRegisteredStruct(std::type_index type, void* value, const Json& json, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) {
        ctx.Report(std::string("the record type ") + type.name() + " is not registered");
        return false;
    }
    if (!json.IsObject()) {
        ctx.Report("expected an object of " + info->Name() + " fields, found " + JsonKindName(json.Kind()));
        return false;
    }
    bool ok = true;
    for (auto member : json.Members()) {
        const FieldInfo* f = info->FindField(member.key);
        if (!f) {
            ctx.Report("unknown field '" + member.key + "' of " + info->Name());
            ok = false;
            continue;
        }
        // Read stands left of && so that it still runs after an earlier failure; one load then
        // reports every bad field.
        ok = f->Read(value, member.value, ctx) && ok;
    }
    return ok;
}

Json WriteRegisteredStruct(std::type_index type, const void* value, SaveContext& ctx) {
    const TypeInfo* info = TypeRegistry::Find(type);
    Json obj = Json::Object();
    // An unregistered type gives an empty object and no report.
    if (!info) return obj;
    for (const FieldInfo* f : info->Fields())
        obj.Set(f->Name(), f->Write(value, ctx));
    return obj;
}

void RemapRegisteredStruct(std::type_index type, void* value, const RemapTable& table) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return;
    for (const FieldInfo* f : info->Fields())
        if (f->HasRefs()) f->Remap(value, table);
}

// Asks each field's codec, so a reference nested in a record or list field counts too.
bool RegisteredStructHasRefs(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) return false;
    for (const FieldInfo* f : info->Fields())
        if (f->HasRefs()) return true;
    return false;
}

// `out` needs room for maxCount floats. `got` is set only once the size is accepted, and a bad
// element stops the read with `out` partly filled, so callers should read into a temporary.
bool ReadFloatArray(const Json& json, float* out, size_t minCount, size_t maxCount, size_t& got,
                    LoadContext& ctx) {
    if (!json.IsArray() || json.Size() < minCount || json.Size() > maxCount) {
        ctx.Report("expected an array of " + std::to_string(minCount) +
                   (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    got = json.Size();
    for (size_t i = 0; i < got; ++i) {
        // Puts the index into the path, so a bad second number of "tint" is reported at "tint[1]".
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        if (!FieldCodec<float>::Read(json.At(i), out[i], ctx)) return false;
    }
    return true;
}

}  // namespace detail

// ---- events ----

bool FieldCodec<Event>::Read(const Json& json, Event& value, LoadContext& ctx) {
    return detail::ReadEventCalls(json, value, EventArg::Kind::None, ctx);
}

// The result covers only the shape of the JSON. Wrong targets, methods and argument kinds show up
// later as reports, when the deferred callbacks run.
bool detail::ReadEventCalls(const Json& json, Event& value, EventArg::Kind valueKind, LoadContext& ctx) {
    if (!json.IsArray()) {
        ctx.Report("expected an array of event calls");
        return false;
    }
    value.mCalls.clear();
    // Sized once before the loop, because the callbacks keep pointers to these elements and growth
    // would move them. Clearing first gives each call a fresh state. A rejected entry still keeps
    // its slot, so indexes match the JSON.
    value.mCalls.resize(json.Size());
    bool ok = true;
    for (size_t i = 0; i < json.Size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        const Json& call = json.At(i);
        EventCall& out = value.mCalls[i];
        const Json* target = call.Find("target");
        const Json* method = call.Find("method");
        if (!call.IsObject() || !target || !method || !method->GetString(out.method)) {
            ctx.Report("an event call needs \"target\" and \"method\"");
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
        // The argument's kind comes from the JSON value; it is checked against the method once
        // the target is known.
        if (const Json* arg = call.Find("arg")) {
            EventArg& a = out.arg;
            double d = 0;
            int64_t w = 0;
            if (arg->GetBool(a.boolValue)) {
                a.kind = EventArg::Kind::Bool;
            } else if (arg->GetWhole(w)) {
                a.kind = EventArg::Kind::Int;
                a.intValue = static_cast<int>(w);
                // Both forms are stored so that a later switch from Int to Float only has to
                // change the kind.
                a.floatValue = static_cast<float>(w);
            } else if (arg->GetReal(d)) {
                a.kind = EventArg::Kind::Float;
                a.floatValue = static_cast<float>(d);
            } else if (arg->GetString(a.textValue)) {
                a.kind = EventArg::Kind::Text;
            } else if (arg->IsObject() && arg->Find("object")) {
                a.kind = EventArg::Kind::Object;
                std::string ref;
                const Json* o = arg->Find("object");
                if (o->GetString(ref)) {
                    EventArg* slot = &a;
                    // The kind is already Object here; only the pointer arrives later. A null
                    // "object" queues nothing.
                    ctx.DeferReference(
                        ref, [slot](Object* obj) { slot->objectValue.Reset(obj); }, false,
                        typeid(GameObject));
                }
            } else {
                ctx.Report("unsupported event argument");
                ok = false;
            }
        }
        std::string targetRef;
        if (!target->GetString(targetRef)) {
            ctx.Report("an event target is a reference text");
            ok = false;
            continue;
        }
        EventCall* slot = &out;
        std::string path = ctx.Path();
        // A pointer is enough, since the context itself runs the callback from ResolveDeferred.
        LoadContext* pctx = &ctx;
        // Resolve to the named component (or the object), then check the method exists and takes
        // the constant, or (without one) the event's own value or nothing.
        ctx.DeferReference(
            targetRef,
            [slot, component, path, pctx, valueKind](Object* o) {
                // An unresolved target arrives as null and has already been reported; each check
                // below needs `go` or a component, so nothing is reported twice for it.
                auto* go = dynamic_cast<GameObject*>(o);
                Object* target = go;
                if (go && !component.empty()) {
                    target = nullptr;
                    const TypeInfo* want = TypeRegistry::Find(component);
                    for (auto& c : go->Components())
                        if (want && c->GetTypeInfo() && c->GetTypeInfo()->IsA(want)) {
                            target = c.get();
                            break;
                        }
                    if (!target)
                        pctx->Report("event target has no component '" + component + "' (" + path + ")");
                } else if (go && component.empty() && slot->method != "SetActive") {
                    // No component named: the first component that has the method.
                    for (auto& c : go->Components()) {
                        // Only the method name counts here. A later component whose method takes a
                        // fitting argument is not considered.
                        if (c->GetTypeInfo() && c->GetTypeInfo()->FindMethod(slot->method)) {
                            target = c.get();
                            break;
                        }
                    }
                }
                slot->target.Reset(target);
                if (auto* comp = dynamic_cast<Component*>(target)) {
                    const MethodInfo* m =
                        comp->GetTypeInfo() ? comp->GetTypeInfo()->FindMethod(slot->method) : nullptr;
                    if (!m) {
                        pctx->Report("event method '" + slot->method + "' not found on " +
                                     (comp->GetTypeInfo() ? comp->GetTypeInfo()->Name() : std::string("?")) +
                                     " (" + path + ")");
                    } else if (m->argKind == EventArg::Kind::Float && slot->arg.kind == EventArg::Kind::Int) {
                        // For example, "arg": 1 was read as Int with floatValue 1.0, so a Float
                        // method receives 1.0.
                        slot->arg.kind = EventArg::Kind::Float;  // 1 written for 1.0
                    } else if (slot->arg.kind == EventArg::Kind::None && valueKind != EventArg::Kind::None &&
                               (m->argKind == valueKind || m->argKind == EventArg::Kind::None)) {
                        // gets the event's value, or nothing
                    } else if (m->argKind != slot->arg.kind) {
                        pctx->Report("event method '" + slot->method + "' takes another argument kind (" +
                                     path + ")");
                    }
                } else if (go && slot->method == "SetActive") {
                    // SetActive belongs to the object itself, so there is no MethodInfo to compare
                    // with and its bool is checked by hand.
                    if (slot->arg.kind != EventArg::Kind::Bool &&
                        !(slot->arg.kind == EventArg::Kind::None && valueKind == EventArg::Kind::Bool))
                        pctx->Report("SetActive takes a bool (" + path + ")");
                } else if (go) {
                    pctx->Report("no component of the event target has a method '" + slot->method + "' (" +
                                 path + ")");
                }
            },
            false, typeid(GameObject));
    }
    return ok;
}

Json FieldCodec<Event>::Write(const Event& value, SaveContext& ctx) {
    Json arr = Json::Array();
    for (auto& call : value.mCalls) {
        Json c = Json::Object();
        c.Set("target", ctx.ObjectRef(call.target.Get()));
        // ObjectRef gives only the game object's path, so the component type is named separately
        // for the reader to find it again.
        if (auto* comp = dynamic_cast<Component*>(call.target.Get()))
            if (comp->GetTypeInfo()) c.Set("component", Json(comp->GetTypeInfo()->Name()));
        c.Set("method", Json(call.method));
        switch (call.arg.kind) {
            case EventArg::Kind::None:
                break;
            case EventArg::Kind::Bool:
                c.Set("arg", Json(call.arg.boolValue));
                break;
            case EventArg::Kind::Int:
                c.Set("arg", Json(call.arg.intValue));
                break;
            case EventArg::Kind::Float:
                c.Set("arg", Json(static_cast<double>(call.arg.floatValue)));
                break;
            case EventArg::Kind::Text:
                c.Set("arg", Json(call.arg.textValue));
                break;
            case EventArg::Kind::Object: {
                Json o = Json::Object();
                o.Set("object", ctx.ObjectRef(call.arg.objectValue.Get()));
                c.Set("arg", std::move(o));
                break;
            }
        }
        arr.PushBack(std::move(c));
    }
    return arr;
}

void FieldCodec<Event>::Remap(Event& value, const RemapTable& table) {
    for (auto& call : value.mCalls) {
        // Map returns objects outside the copied tree unchanged, so only references into the tree
        // move to the copies.
        if (Object* t = call.target.Get()) call.target.Reset(table.Map(t));
        if (Object* o = call.arg.objectValue.Get()) call.arg.objectValue.Reset(table.Map(o));
    }
}

}  // namespace engine

/*
 * Turns JSON files into scenes and templates, finds resource files, and swaps scenes in and out of
 * the current runtime. A scene name becomes a parsed document, then a scene that is not live yet,
 * then a live one, either at once or in a frame-end task. Templates take the same object builder
 * but end up in the runtime's template store, with a process-wide cache of handles to their roots.
 * In both cases references between objects resolve only after every entry is built. Mistakes
 * inside an entry are reported and the rest of the file is still read.
 */
#include "engine/core/SceneLoader.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {
namespace {

// Resolves "#id" and root paths within one file.
class FileLoadContext final : public LoadContext {
public:
    using LoadContext::LoadContext;
    // Both are filled as entries are built, so a lookup can count on them only once the whole file
    // is done; this is why references wait for ResolveDeferred. A root joins the list after its
    // own subtree is complete.
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<GameObject*> roots;

    GameObject* ResolveObjectRef(std::string_view ref, std::string& error) override {
        if (!ref.empty() && ref.front() == '#') {
            auto it = ids.find(std::string(ref.substr(1)));
            if (it != ids.end()) return it->second;
            error = "no object with id '" + std::string(ref.substr(1)) + "' in this file";
            return nullptr;
        }
        // References starting with '@' are not local to the file, so the base class handles them.
        if (!ref.empty() && ref.front() == '@') return LoadContext::ResolveObjectRef(ref, error);
        std::string_view path = ref;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        // For "A/B/C" the head is "A" and the rest handed to FindChild is "B/C". With no slash,
        // substr up to npos gives the whole path, and the root itself is the answer.
        std::string_view head = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->GetName() != head) continue;
            if (slash == std::string_view::npos) return r;
            // Root names may repeat, so a root that has the name but not the child does not end
            // the search; the next root of that name is tried.
            if (GameObject* hit = r->FindChild(path.substr(slash + 1))) return hit;
        }
        error = "no object at path '" + std::string(ref) + "' in this file";
        return nullptr;
    }
};

// A new key read by BuildEntry must be added here too, or files that use it get an "unknown key"
// report although the key is read.
const char* const kEntryKeys[] = {"name",     "id",    "tag",        "layer",    "active",  "position",
                                  "rotation", "scale", "components", "children", "template"};

bool IsEntryKey(const std::string& key) {
    for (const char* k : kEntryKeys)
        if (key == k) return true;
    return false;
}

// Fills a component from its entry, matching each key to a field by name. Fields the entry doesn't
// mention are left alone, so a component of a template copy keeps the template's values there.
void ReadComponentFields(Component* c, const Json& entry, FileLoadContext& ctx) {
    const TypeInfo* info = c->GetTypeInfo();
    for (auto member : entry.Members()) {
        if (member.key == "type" || member.key == "enabled") continue;
        const FieldInfo* f = info->FindField(member.key);
        if (!f) {
            ctx.Report("unknown field '" + member.key + "' of " + info->Name());
            continue;
        }
        f->Read(static_cast<void*>(c), member.value, ctx);
    }
    // Applied after the field loop wherever the key stands in the entry, so the component already
    // has its values when its enabled state changes.
    if (const Json* en = entry.Find("enabled")) {
        bool e = true;
        if (en->GetBool(e)) {
            c->SetEnabled(e);
        } else {
            ctx.Report("\"enabled\" is true or false");
        }
    }
}

// Builds one object and, by recursion, its children. It returns null only when the entry is not a
// JSON object; other mistakes are reported and the remaining keys are still read. The object must
// exist before its id, components and children are handled, because they all attach to it. Without
// a parent it becomes a root of the given scene.
GameObject* BuildEntry(const Json& entry, GameObject* parent, Scene* scene, FileLoadContext& ctx) {
    if (!entry.IsObject()) {
        ctx.Report("an object entry is a JSON object");
        return nullptr;
    }
    for (auto member : entry.Members())
        if (!IsEntryKey(member.key)) ctx.Report("unknown key '" + member.key + "' in an object entry");

    std::string name = "GameObject";
    if (const Json* n = entry.Find("name")) {
        LoadContext::Scope s(ctx, "name");
        FieldCodec<std::string>::Read(*n, name, ctx);
    }
    GameObject* go = nullptr;
    if (const Json* t = entry.Find("template")) {
        LoadContext::Scope s(ctx, "template");
        std::string path;
        if (!t->GetString(path)) {
            ctx.Report("\"template\" is a resource path text");
        } else if (GameObject* tmpl = Resources::LoadTemplate(path)) {
            go = detail::InstantiateTree(tmpl, parent ? parent->GetTransform() : nullptr, nullptr, nullptr,
                                         nullptr, nullptr, scene);
            // A copy takes the template's name unless the entry gives its own; without this the
            // default "GameObject" would be set on it below.
            if (go && !entry.Find("name")) name = tmpl->GetName();
        } else {
            ctx.Report("no template at resource path '" + path + "'");
        }
    }
    // Also reached when the template was missing or unusable: a plain object takes its place, so
    // the entry's id, components and children still have an owner.
    if (!go) go = parent ? GameObject::Create(name, parent) : GameObject::CreateIn(scene, name);
    go->SetName(name);

    if (const Json* id = entry.Find("id")) {
        std::string idText;
        if (id->GetString(idText)) {
            // The later object wins: after the report the id points to this one. Only ids written
            // in this file are here, since a template's file is loaded with a context of its own.
            if (ctx.ids.count(idText)) ctx.Report("the id '" + idText + "' is used twice");
            ctx.ids[idText] = go;
        } else {
            ctx.Report("\"id\" is a text");
        }
    }
    if (const Json* tag = entry.Find("tag")) {
        std::string t;
        if (tag->GetString(t)) {
            go->SetTag(t);
        } else {
            ctx.Report("\"tag\" is a text");
        }
    }
    if (const Json* layer = entry.Find("layer")) {
        // Starts outside the accepted range, so a value that is neither a whole number nor a text
        // can end up in the report below.
        int64_t l = -1;
        std::string ln;
        // The empty branch takes a number as it is and skips the name lookup.
        if (layer->GetWhole(l)) {
        } else if (layer->GetString(ln)) {
            l = LayerMask::NameToLayer(ln);
        }
        // Layers 0 and 31 pass; 32 is reported and the object keeps the layer it had.
        if (l < 0 || l > 31) {
            ctx.Report("\"layer\" is 0..31 or a layer name");
        } else {
            go->SetLayer(static_cast<int>(l));
        }
    }
    // The transform is written only for keys that are present and read successfully, so a template
    // copy keeps its own position, rotation or scale otherwise.
    Transform* t = go->GetTransform();
    if (const Json* p = entry.Find("position")) {
        LoadContext::Scope s(ctx, "position");
        Vector3 v;
        if (FieldCodec<Vector3>::Read(*p, v, ctx)) t->SetLocalPosition(v);
    }
    if (const Json* r = entry.Find("rotation")) {
        LoadContext::Scope s(ctx, "rotation");
        Quaternion q;
        if (FieldCodec<Quaternion>::Read(*r, q, ctx)) t->SetLocalRotation(q);
    }
    if (const Json* sc = entry.Find("scale")) {
        LoadContext::Scope s(ctx, "scale");
        Vector3 v(1, 1, 1);
        if (FieldCodec<Vector3>::Read(*sc, v, ctx)) t->SetLocalScale(v);
    }
    if (const Json* comps = entry.Find("components")) {
        LoadContext::Scope s(ctx, "components");
        if (!comps->IsArray()) {
            ctx.Report("\"components\" is an array");
        } else {
            // Components already claimed by an entry, including those just added. For a copy with
            // two components of one type and three entries of that type, entries one and two
            // refill the existing ones and entry three adds another. On a plain object, two
            // entries of a type give two components, because the first is already claimed.
            std::vector<Component*> matched;
            for (size_t i = 0; i < comps->Size(); ++i) {
                LoadContext::Scope si(ctx, "[" + std::to_string(i) + "]");
                const Json& ce = comps->At(i);
                std::string typeName;
                const Json* type = ce.IsObject() ? ce.Find("type") : nullptr;
                if (!type || !type->GetString(typeName)) {
                    ctx.Report("a component entry needs a \"type\"");
                    continue;
                }
                const TypeInfo* info = TypeRegistry::Find(typeName);
                if (!info || !info->IsComponent()) {
                    ctx.Report("unknown component type '" + typeName + "'");
                    continue;
                }
                Component* c = nullptr;
                // On a template copy, the first not yet matched component of the type.
                for (auto& existing : go->Components()) {
                    // The type must be exactly the same: a component of a derived type does not
                    // match an entry naming its base.
                    if (existing->GetTypeInfo() == info &&
                        std::find(matched.begin(), matched.end(), existing.get()) == matched.end()) {
                        c = existing.get();
                        break;
                    }
                }
                if (!c) {
                    // Checked only when a component has to be created.
                    if (info->IsAbstract()) {
                        ctx.Report("the component type '" + typeName + "' cannot be created");
                        continue;
                    }
                    c = TypeRegistry::AddComponent(go, typeName);
                }
                matched.push_back(c);
                ReadComponentFields(c, ce, ctx);
            }
        }
    }
    if (const Json* kids = entry.Find("children")) {
        LoadContext::Scope s(ctx, "children");
        if (!kids->IsArray()) {
            ctx.Report("\"children\" is an array");
        } else {
            for (size_t i = 0; i < kids->Size(); ++i) {
                LoadContext::Scope si(ctx, "[" + std::to_string(i) + "]");
                // Child entries add new children; they are not matched to children a template copy
                // already has, unlike components. A child that fails to build is reported, and its
                // siblings go on.
                BuildEntry(kids->At(i), go, scene, ctx);
            }
        }
    }
    if (const Json* a = entry.Find("active")) {
        bool active = true;
        if (a->GetBool(active)) {
            go->SetActive(active);
        } else {
            ctx.Report("\"active\" is true or false");
        }
    }
    return go;
}

// Describes the latest BuildSceneNamed call, which replaces it. After LoadSceneAsync it still
// holds the earlier report until the frame-end task builds the scene.
LoadReport gLastReport;

// The handle does not keep the template alive. Once the root is destroyed it reads none, and
// LoadTemplate skips the entry and later replaces it.
struct TemplateCacheEntry {
    std::string path;
    Ref<GameObject> root;
};
// Shared by the whole process, while the templates themselves live in one runtime's store.
std::vector<TemplateCacheEntry>& TemplateCache() {
    static std::vector<TemplateCacheEntry> cache;
    return cache;
}
std::string& ContentRootRef() {
    static std::string root = NIMBO_CONTENT_DIR;
    return root;
}

// Tests by opening the file for reading, so one that exists but cannot be opened counts as
// missing.
bool FileExists(const std::string& path) {
    std::ifstream f(path);
    return f.good();
}

}  // namespace

// ---- loader ----

bool SceneLoader::ReadJsonFile(const std::string& path, Json& out, LoadReport& report) {
    // On either failure the reason is both added to the report and logged, and `out` is left
    // untouched.
    auto text = ReadTextFile(path);
    if (!text) {
        report.reports.push_back(path + ": cannot be read");
        Log::Error(report.reports.back());
        return false;
    }
    auto parsed = Json::Parse(*text);
    if (!parsed.ok) {
        report.reports.push_back(path + ": " + parsed.error);
        Log::Error(report.reports.back());
        return false;
    }
    out = std::move(parsed.value);
    return true;
}

LoadReport SceneLoader::BuildScene(const Json& doc, const std::string& file, Scene* scene) {
    LoadReport report;
    FileLoadContext ctx(file);
    const Json* objects = doc.IsObject() ? doc.Find("objects") : nullptr;
    if (!objects || !objects->IsArray()) {
        ctx.Report("a scene file is {\"objects\": [...]}");
    } else {
        for (auto member : doc.Members())
            if (member.key != "objects") ctx.Report("unknown key '" + member.key + "' in a scene file");
        LoadContext::Scope s(ctx, "objects");
        for (size_t i = 0; i < objects->Size(); ++i) {
            LoadContext::Scope si(ctx, "[" + std::to_string(i) + "]");
            if (GameObject* go = BuildEntry(objects->At(i), nullptr, scene, ctx)) ctx.roots.push_back(go);
        }
        // Says the file had the right outer shape, not that it was free of mistakes: one unknown
        // field gives ok with one report.
        report.ok = true;
    }
    // Runs after all roots are built, so the first object may refer to the last one. The reports
    // are copied afterwards to include references that found nothing.
    ctx.ResolveDeferred();
    report.reports = ctx.Reports();
    return report;
}

namespace {

// Builds a template file's root into the store; its references wait for ctx.ResolveDeferred().
GameObject* BuildTemplateRoot(const Json& doc, Scene* store, FileLoadContext& ctx, LoadReport& report) {
    GameObject* root = nullptr;
    const Json* entry = doc.IsObject() ? doc.Find("object") : nullptr;
    if (!entry) {
        ctx.Report("a template file is {\"object\": {...}}");
    } else {
        for (auto member : doc.Members())
            if (member.key != "object") ctx.Report("unknown key '" + member.key + "' in a template file");
        LoadContext::Scope s(ctx, "object");
        root = BuildEntry(*entry, nullptr, store, ctx);
        if (root) ctx.roots.push_back(root);
        report.ok = true;
    }
    return root;
}

// Resource paths of the templates being built right now.
std::vector<std::string>& TemplatesInProgress() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

// Builds from an already parsed document, bypassing the cache and the in-progress list that
// LoadTemplate uses. It appends to the caller's reports, so earlier ones, such as those from
// reading the file, are kept.
GameObject* SceneLoader::BuildTemplate(const Json& doc, const std::string& file, Scene* store,
                                       LoadReport& report) {
    FileLoadContext ctx(file);
    GameObject* root = BuildTemplateRoot(doc, store, ctx, report);
    ctx.ResolveDeferred();
    report.reports.insert(report.reports.end(), ctx.Reports().begin(), ctx.Reports().end());
    return root;
}

// ---- resources ----

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Binary mode keeps the bytes as stored, with no newline translation. An empty file gives an
    // empty text, while one that cannot be opened gives no value.
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void Resources::SetContentRoot(std::string root) {
    // Cached templates came from the old root, and the same resource path may now mean another
    // file, so the cache is dropped with it.
    ContentRootRef() = std::move(root);
    ClearCache();
}

const std::string& Resources::ContentRoot() {
    return ContentRootRef();
}

// Returns the full path of the file, or an empty string. "ui/menu" tries menu.json, then menu.txt;
// "ui/menu.csv" tries menu.csv.json, menu.csv.txt and last menu.csv itself. When both extensions
// exist, .json wins.
std::string Resources::FindFile(std::string_view resourcePath) {
    // Paths stay inside the resources folder.
    if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos ||
        resourcePath.front() == '/')
        return {};
    std::string base = ContentRoot() + "/resources/" + std::string(resourcePath);
    for (const char* ext : {".json", ".txt"})
        if (FileExists(base + ext)) return base + ext;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the leaf is the whole path.
    // Only a dot in the leaf counts: "v1.2/menu" is never tried as an exact file name.
    std::string_view leaf = resourcePath.substr(resourcePath.rfind('/') + 1);
    if (leaf.find('.') != std::string_view::npos && FileExists(base)) return base;
    return {};
}

std::vector<std::string> Resources::ListAll() {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path root = ContentRoot() + "/resources";
    // With the error code a missing folder gives an empty list instead of an exception, and an
    // error while stepping ends the walk with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Paths are relative to the resources folder, with forward slashes on every platform and
        // their extensions kept.
        if (it->is_regular_file())
            out.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    std::string file = FindFile(resourcePath);
    if (file.empty()) return std::nullopt;
    return ReadTextFile(file);
}

// Returns the one shared root for a path, building it on first use, or null with no runtime, no
// file, bad JSON or a template that contains itself. Callers get the template, not a copy;
// BuildEntry instantiates it.
GameObject* Resources::LoadTemplate(std::string_view resourcePath) {
    auto& cache = TemplateCache();
    // Must come before the in-progress check: while a template's references resolve it is still
    // marked as being built, yet is already cached and may be found.
    for (auto& e : cache)
        if (e.path == resourcePath && e.root) return e.root.Get();
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    std::string file = FindFile(resourcePath);
    if (file.empty()) {
        Log::Error("Resources: no template at '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    auto& building = TemplatesInProgress();
    // Stops endless recursion through "template" keys. If A contains B and B contains A, loading A
    // loads B, which asks for A again and gets null here; B then gets a plain object in that
    // place.
    if (std::find(building.begin(), building.end(), resourcePath) != building.end()) {
        Log::Error("Resources: the template '" + std::string(resourcePath) +
                   "' is needed while it is being built (it contains itself)");
        return nullptr;
    }
    LoadReport report;
    Json doc;
    if (!SceneLoader::ReadJsonFile(file, doc, report)) return nullptr;
    building.emplace_back(resourcePath);
    FileLoadContext ctx(file);
    // Objects in the template store are never active, so the template only serves as a source for
    // copies.
    GameObject* root = BuildTemplateRoot(doc, rt->TemplateStore(), ctx, report);
    // A file that gives no root is not cached, so the next call reads it again.
    if (root) {
        // Cached before its references resolve: it may refer to itself, or to a template that
        // refers back to it.
        std::erase_if(cache, [&](const TemplateCacheEntry& e) { return e.path == resourcePath; });
        cache.push_back({std::string(resourcePath), Ref<GameObject>(root)});
    }
    ctx.ResolveDeferred();
    // Looked up afresh, because nested loads may have grown the vector and invalidated older
    // iterators. The entry is there: each nested load removes only its own path.
    building.erase(std::find(building.begin(), building.end(), resourcePath));
    return root;
}

void Resources::ClearCache() {
    // Drops only the handles. Template objects already built stay in their store, and the next
    // LoadTemplate builds a new one.
    TemplateCache().clear();
}

// ---- scenes ----

bool SceneManager::SceneExists(const std::string& name) {
    return name.find("..") == std::string::npos &&
           FileExists(Resources::ContentRoot() + "/scenes/" + name + ".json");
}

const LoadReport& SceneManager::LastReport() {
    return gLastReport;
}

namespace {

// Builds a scene from its file without making it live; the caller must pass it to ActivateBuilt.
// The report is reset first, so an early failure doesn't leave the previous load's messages.
Scene* BuildSceneNamed(const std::string& name) {
    Runtime* rt = Runtime::Current();
    gLastReport = LoadReport{};
    if (!rt) return nullptr;
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
        gLastReport.reports.push_back("scene name '" + name + "' is not a plain name");
        Log::Error("SceneManager: " + gLastReport.reports.back());
        return nullptr;
    }
    std::string file = Resources::ContentRoot() + "/scenes/" + name + ".json";
    Json doc;
    // Read before the scene is created, so an unreadable file leaves no empty scene in the
    // runtime.
    if (!SceneLoader::ReadJsonFile(file, doc, gLastReport)) return nullptr;
    Scene* scene = rt->CreateBuildingScene(name);
    gLastReport = SceneLoader::BuildScene(doc, file, scene);
    return scene;
}

void UnloadOthers(Scene* keep) {
    Runtime* rt = Runtime::Current();
    // GetScenes returns its own vector, so unloading does not disturb the one being walked.
    for (Scene* s : rt->GetScenes())
        if (s != keep && !s->IsPersistent()) rt->UnloadSceneImmediate(s);
}

// Makes a built scene live. Single mode first unloads every other scene but the persistent one,
// then makes the new scene active before its objects wake. Unloading the active scene leaves an
// empty stand-in active meanwhile (for objects made by OnDestroy hooks); it goes once the new
// scene is active.
void ActivateBuilt(Scene* scene, LoadSceneMode mode) {
    Runtime* rt = Runtime::Current();
    if (mode == LoadSceneMode::Additive) {
        // Nothing is unloaded, and the active scene is not switched to the new one.
        rt->ActivateScene(scene);
        return;
    }
    UnloadOthers(scene);
    rt->ActivateScene(scene, true);
    UnloadOthers(scene);
}

}  // namespace

// Returns null only when the build fails. Additive loads, and single loads outside a frame, are
// live on return.
Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Scene* scene = BuildSceneNamed(name);
    if (!scene) return nullptr;
    Runtime* rt = Runtime::Current();
    if (mode == LoadSceneMode::Single && rt->InFrame()) {
        // Inside a frame the caller is most likely an object of a scene about to go: the swap
        // waits for the safe point at step 10, with the frame-end tasks. The scene is built and
        // returned now, not live yet.
        const int handle = scene->GetHandle();
        // Captures the handle, not the pointer: the scene may be unloaded before the task runs.
        // Handles never repeat, so the lookup then finds nothing instead of another scene.
        rt->AddFrameEndTask([handle, mode]() {
            if (Scene* s = Runtime::Current()->GetSceneByHandle(handle)) ActivateBuilt(s, mode);
            return true;
        });
        return scene;
    }
    ActivateBuilt(scene, mode);
    return scene;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    Runtime* rt = Runtime::Current();
    if (!rt) return op;
    // Shared because the value must last from one call of the task to the next, and the lambda
    // cannot change its own captures. Handles start at 1, which leaves 0 free.
    auto scene = std::make_shared<int>(0);  // handle of the built scene, 0 until built
    // Takes at least two calls: the first builds the whole scene, and a later one activates it.
    // Nothing is read before the first call, so a missing file shows up only then.
    rt->AddFrameEndTask([op, scene, name, mode]() {
        Runtime* r = Runtime::Current();
        if (*scene == 0) {
            Scene* s = BuildSceneNamed(name);
            if (!s) {
                op->MarkDone();  // a failed load still ends; the error is logged
                return true;
            }
            *scene = s->GetHandle();
            // Stays at 0.9 while the scene is built but not live.
            op->SetProgress(0.9f);
            return false;
        }
        // Asked again every frame until activation is allowed; the built scene waits meanwhile.
        if (!op->AllowSceneActivation()) return false;
        if (Scene* s = r->GetSceneByHandle(*scene)) ActivateBuilt(s, mode);
        // Also reached when the scene was unloaded while waiting, so the operation still ends.
        op->MarkDone();
        return true;
    });
    return op;
}

// Unloads at once, inside the call. False means there is no runtime or no scene of that name.
bool SceneManager::UnloadScene(const std::string& name) {
    Runtime* rt = Runtime::Current();
    Scene* s = rt ? rt->GetSceneByName(name) : nullptr;
    if (!s) return false;
    rt->UnloadSceneImmediate(s);
    return true;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Runtime* rt = Runtime::Current();
    if (!rt) return op;
    // Delays the unload to the end-of-frame step, so calling code in that scene can finish first.
    // The name is looked up only then, and the operation completes even if no scene has it.
    rt->AddFrameEndTask([op, name]() {
        UnloadScene(name);
        op->MarkDone();
        return true;
    });
    return op;
}

}  // namespace engine

/*
 * Builds a mission scene, and the world scene its sheet names if there is one, in a private
 * runtime and collects mismatches with the sheet as findings. Linter does this in a fixed order:
 * it finds the script, reads the script's links and records the linked objects, and the later
 * checks for landing zones and CURRENT checkpoints use those records. Links are read without
 * knowing the script's C++ class: a field is written to JSON through the type registry, and a
 * capturing save context turns each reference into an index that leads back to the live object.
 * ScenesWithoutSheet builds nothing and takes component type names straight from the scene JSON.
 */
#include "missions/lint/MissionSceneLint.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/core/Classify.hpp"
#include "framework/core/Tags.hpp"
#include "missions/MissionBase.hpp"

namespace {

using engine::GameObject;
using engine::Json;
using engine::TypeInfo;
using Finding = MissionSceneLint::Finding;

// The main scene's chase camera: activating it hands the view to the game's camera director, so no
// mission scene carries it.
constexpr const char* kChaseCamera = "CamPlayer";
// The Classify bits of a landing zone (the landing-zone template carries them).
constexpr int32_t kLandingZoneBits = Classify::ZONE | Classify::RUNWAY;

// The hex escape ends after 01 because 'r' is no hex digit, so the key is one control character
// followed by "ref".
constexpr const char* kRefKey = "\x01ref";  // marks a captured reference in a written field

// Writes references as markers holding an index into `objects`, so that a field written through
// the type registry gives back the very objects it refers to.
class RefCapture : public engine::SaveContext {
public:
    // A null reference becomes JSON null and takes no entry. Any other is appended first, so its
    // index is the new size minus one: the third non-null reference written gets index 2. An
    // object referred to twice gets two entries.
    Json ObjectRef(const engine::Object* object) override {
        if (!object) return Json();
        objects.push_back(const_cast<engine::Object*>(object));
        Json marker = Json::Object();
        marker.Set(kRefKey, Json(static_cast<int64_t>(objects.size() - 1)));
        return marker;
    }
    // Borrowed pointers in the order they were written; a marker's index is a position in this
    // list, so entries must not be removed or reordered while the written JSON is still being
    // read.
    std::vector<engine::Object*> objects;
};

// A link field's value: one reference or a list of them (null entries for empty slots).
struct LinkValue {
    bool isLink = false;  // the field holds references
    bool isList = false;
    std::vector<GameObject*> objects;  // one entry per reference, null when empty
};

// A field may refer to a game object or to one of its components; both come down to the game
// object, so that the kind can be looked up there. Any other object gives null, which callers see
// as an empty slot.
GameObject* ObjectOf(engine::Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->GetGameObject();
    return nullptr;
}

// The result tells whether the value is a reference at all, not whether it is set: JSON null is a
// valid reference with `out` null, while a plain number, a text or an object without the marker
// gives false.
bool ReadRef(const Json& v, const RefCapture& capture, GameObject*& out) {
    out = nullptr;
    if (v.IsNull()) return true;
    const Json* index = v.Find(kRefKey);
    int64_t i = 0;
    if (!index || !index->GetWhole(i) || i < 0 || static_cast<size_t>(i) >= capture.objects.size())
        return false;
    out = ObjectOf(capture.objects[static_cast<size_t>(i)]);
    return true;
}

// Writes the field of `owner` to JSON and reads the markers back. The field must belong to the
// type of `owner`, since it gets only a bare pointer. The capture lives just for this call; the
// game objects are copied out of it.
LinkValue ReadLink(const engine::Component* owner, const engine::FieldInfo* field) {
    RefCapture capture;
    const Json v = field->Write(static_cast<const void*>(owner), capture);
    LinkValue out;
    if (v.IsArray()) {
        out.isList = true;
        out.isLink = true;
        // One entry that is no reference makes the whole field no link. Entries read before it
        // stay in `objects`, so the list means something only while isLink is true.
        for (size_t i = 0; i < v.Size(); ++i) {
            GameObject* go = nullptr;
            if (!ReadRef(v.At(i), capture, go)) {
                out.isLink = false;
                break;
            }
            out.objects.push_back(go);
        }
        // An empty list of another kind cannot be told apart: it counts as an empty link list.
        return out;
    }
    // A field that is not an array gets exactly one entry, null when the link is unset. An unset
    // single link is therefore never an empty list, a difference CheckLinks relies on.
    GameObject* go = nullptr;
    out.isLink = ReadRef(v, capture, go);
    out.objects.push_back(go);
    return out;
}

// Asks the component for its own type information first, then looks its dynamic C++ type up in the
// registry. The result can still be null for an unregistered type, which is why callers that scan
// arbitrary components test it.
const TypeInfo* TypeOf(const engine::Component* c) {
    if (const TypeInfo* t = c->GetTypeInfo()) return t;
    return engine::TypeRegistry::Find(std::type_index(typeid(*c)));
}

// IsA lets a derived component satisfy a base kind. Only components on the object itself count,
// not those of its children.
bool Carries(const GameObject* go, const TypeInfo* kind) {
    if (!kind) return true;  // any object
    for (const auto& c : go->Components())
        if (const TypeInfo* t = TypeOf(c.get()); t && t->IsA(kind)) return true;
    return false;
}

// Visits the parent before its children, depth first. The first match in a list made by ObjectsOf
// is therefore the first in hierarchy order, and that is the one findings name.
void Walk(GameObject* go, const std::function<void(GameObject*)>& fn) {
    fn(go);
    for (size_t i = 0; i < go->ChildCount(); ++i)
        Walk(go->GetChild(i), fn);
}

// Every object of the scenes, inactive ones included, in hierarchy order.
std::vector<GameObject*> ObjectsOf(const std::vector<engine::Scene*>& scenes) {
    std::vector<GameObject*> out;
    // Null scenes are skipped, because Run passes null for a sheet without a world and for a world
    // that could not be read.
    for (engine::Scene* s : scenes)
        if (s)
            for (GameObject* root : s->GetRootGameObjects())
                Walk(root, [&](GameObject* go) { out.push_back(go); });
    return out;
}

// A component on the object itself wins over one further down. Landing zones need this because
// their collider may sit on a child.
template <class T>
T* FirstOn(GameObject* go) {
    if (T* t = go->GetComponent<T>()) return t;
    return go->GetComponentInChildren<T>(true);
}

// Quarter and half turns pass: each world axis, once rotated, must still lie along some axis in
// either direction. A turn of 90 degrees about y maps x onto z, so the largest component is 1; a
// turn of 45 degrees leaves about 0.707 and fails.
bool AxisAligned(const engine::Quaternion& q) {
    const engine::Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const engine::Vector3& a : axes) {
        const engine::Vector3 r = q * a;
        const float m = std::max({std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)});
        if (m < 0.9995f) return false;  // about 1.8 degrees off an axis
    }
    return true;
}

std::string ScenesDir(const std::string& dir) {
    return dir.empty() ? engine::Resources::ContentRoot() + "/scenes" : dir;
}

std::string SheetsDir(const std::string& dir) {
    return dir.empty() ? engine::Resources::ContentRoot() + "/source/missions/sheets" : dir;
}

// Good for one Run, which moves the findings out. The object lists it fills point into scenes
// built in a runtime local to Run, so they mean nothing once Run has returned.
class Linter {
public:
    Linter(const MissionSheet& sheet, std::string scenesDir) : mSheet(sheet), mDir(std::move(scenesDir)) {}

    std::vector<Finding> Run() {
        // Must exist before the first Build, which creates its scene through Runtime::Current().
        engine::Runtime runtime;  // the lint's own: nothing of the caller's world is touched
        // Runs before any scene is built, so wrong kind names are reported even when the mission
        // scene cannot be read.
        CheckSheetKinds();
        engine::Scene* world = mSheet.world.empty() ? nullptr : Build(mSheet.world);
        engine::Scene* mission = Build(mSheet.scene);
        // Without the mission scene there is nothing to check. A world that cannot be read only
        // adds its finding, and the checks go on without its objects.
        if (!mission) return std::move(mFindings);
        mMission = ObjectsOf({mission});
        // World objects come first, so in a search over mAll a world object precedes a mission
        // object of the same name.
        mAll = ObjectsOf({world, mission});
        // CheckLinks fills mLinked and mLandingZones, so it has to come before CheckNeverCurrent
        // and CheckLandingZones. Without a script of the right type both stay empty, and the
        // remaining checks still run on the scene itself.
        if (engine::Component* script = FindScript()) {
            CheckStartPoints(script);
            CheckLinks(script);
        }
        CheckPopulations();
        CheckNamed();
        CheckZones();
        CheckNeverCurrent();
        CheckLandingZones();
        CheckCameras();
        return std::move(mFindings);
    }

private:
    // The finding carries the mission scene's name even when the trouble lies in the world scene;
    // the world's name then appears as the object.
    void Add(std::string object, std::string problem) {
        mFindings.push_back({mSheet.scene, std::move(object), std::move(problem)});
    }

    // The kind's type, null for any object; `known` false for a name the registry does not know.
    const TypeInfo* Kind(const std::string& name, bool& known) const {
        known = true;
        if (name == MissionSheet::ANY_OBJECT) return nullptr;
        const TypeInfo* t = engine::TypeRegistry::Find(name);
        // A registered type that is no component counts as unknown too. Callers must test `known`
        // before handing the result to Carries, which takes null to mean any object.
        known = t && t->IsComponent();
        return known ? t : nullptr;
    }

    // Reports unknown kinds in one place; CheckLinks and CheckNamed then skip the kind test for
    // those entries, so the same mistake is not reported again for each object.
    void CheckSheetKinds() {
        bool known = true;
        for (const MissionSheet::Link& l : mSheet.links)
            if (Kind(l.kind, known); !known)
                Add("sheet", "link " + l.field + ": '" + l.kind + "' is no component type");
        for (const MissionSheet::Named& n : mSheet.named)
            if (Kind(n.kind, known); !known)
                Add("sheet", "named " + n.name + ": '" + n.kind + "' is no component type");
    }

    // Returns null only when the file cannot be read. Problems met while building become findings,
    // but the scene is still returned, so the later checks run on whatever was built.
    engine::Scene* Build(const std::string& name) {
        const std::string file = mDir + "/" + name + ".json";
        engine::LoadReport report;
        Json doc;
        if (!engine::SceneLoader::ReadJsonFile(file, doc, report)) {
            Add(name, "cannot be read (" + (report.reports.empty() ? file : report.reports.front()) + ")");
            return nullptr;
        }
        engine::Scene* scene = engine::Runtime::Current()->CreateBuildingScene(name);
        // Replaces the report of the file read, so the loop below adds only what building the
        // scene had to say.
        report = engine::SceneLoader::BuildScene(doc, file, scene);
        for (const std::string& r : report.reports)
            Add(name, "loader: " + r);
        return scene;
    }

    // Searches only the mission scene. Gives null both when there is no script and when the script
    // has another type than the sheet names, since the sheet's links are field names of that one
    // type.
    engine::Component* FindScript() {
        const TypeInfo* base = engine::TypeRegistry::Of<MissionBase>();
        std::vector<engine::Component*> scripts;
        for (GameObject* go : mMission)
            for (const auto& c : go->Components())
                if (const TypeInfo* t = TypeOf(c.get()); t && base && t->IsA(base))
                    scripts.push_back(c.get());
        if (scripts.empty()) {
            Add("script", "the scene carries no mission script (the sheet names " + mSheet.script + ")");
            return nullptr;
        }
        // Each of the scripts is reported, and the checks go on with the first in hierarchy order.
        // TypeOf cannot be null here, as only components with a known type were collected.
        if (scripts.size() > 1)
            for (engine::Component* c : scripts)
                Add(c->GetGameObject()->GetPath(), "one of " + std::to_string(scripts.size()) +
                                                       " mission scripts (" + TypeOf(c)->Name() +
                                                       "); a mission scene carries exactly one");
        engine::Component* script = scripts.front();
        // Set before the type is compared, so that the mismatch is already reported under the
        // object's path.
        mScriptObject = script->GetGameObject()->GetPath();
        if (TypeOf(script)->Name() != mSheet.script) {
            Add(mScriptObject,
                "the script is " + TypeOf(script)->Name() + ", the sheet names " + mSheet.script);
            return nullptr;
        }
        return script;
    }

    // An empty list and an empty slot are separate findings: a list of three whose last slot is
    // unset gives one finding, for mStartPoints[2]. A script type without the field is passed
    // over.
    void CheckStartPoints(engine::Component* script) {
        const engine::FieldInfo* field = TypeOf(script)->FindField("mStartPoints");
        if (!field) return;
        const LinkValue starts = ReadLink(script, field);
        if (starts.objects.empty()) Add(mScriptObject, "mStartPoints lists no start point");
        for (size_t i = 0; i < starts.objects.size(); ++i)
            if (!starts.objects[i]) Add(mScriptObject, "mStartPoints[" + std::to_string(i) + "] is empty");
    }

    // Works both ways: first each link of the sheet is looked up in the script, then the script's
    // own fields are searched for links the sheet leaves out.
    void CheckLinks(engine::Component* script) {
        const TypeInfo* type = TypeOf(script);
        for (const MissionSheet::Link& link : mSheet.links) {
            const std::string where = mScriptObject + "." + link.field;
            const engine::FieldInfo* field = type->FindField(link.field);
            // A missing field, a field that is no link and a wrong shape each end the work on this
            // link. It then never enters mLinked, and CheckNeverCurrent takes that absence to mean
            // that a finding already exists.
            if (!field) {
                Add(where, "the script " + mSheet.script + " has no field of that name");
                continue;
            }
            const LinkValue value = ReadLink(script, field);
            if (!value.isLink) {
                Add(where, "is not a link to scene objects");
                continue;
            }
            if (value.isList != link.list) {
                Add(where, std::string("is ") + (value.isList ? "a list" : "a single link") +
                               ", the sheet says " + (link.list ? "a list" : "a single link"));
                continue;
            }
            if (link.list && value.objects.empty() && !link.optional) Add(where, "lists no object");
            bool known = true;
            const TypeInfo* kind = Kind(link.kind, known);
            for (size_t i = 0; i < value.objects.size(); ++i) {
                const std::string slot = link.list ? where + "[" + std::to_string(i) + "]" : where;
                GameObject* go = value.objects[i];
                if (!go) {
                    // `optional` excuses an unset single link or a list without entries. A null
                    // slot inside a list is reported even when the list is optional.
                    if (link.list || !link.optional)
                        Add(slot, "is empty (needs an object with " + link.kind + ")");
                    continue;
                }
                if (known && !Carries(go, kind))
                    Add(slot, "links " + go->GetPath() + ", which carries no " + link.kind);
                // Recorded even if the object lacks the kind, so the landing zone checks still
                // cover it.
                if (link.landingZone) mLandingZones.push_back(go);
            }
            // Null entries are kept, so whoever reads mLinked must test each pointer.
            mLinked[link.field] = value.objects;
        }
        // A link of the script that the sheet leaves out goes unchecked: the sheet is incomplete.
        // (An empty list cannot be told from other empty fields and is passed over.)
        for (const engine::FieldInfo* field : type->Fields()) {
            // mStartPoints is left out because CheckStartPoints handles it and sheets need not
            // list it.
            if (field->Name() == "mStartPoints" || mSheet.FindLink(field->Name()) || !field->HasRefs())
                continue;
            // An unset single link still holds one null entry, so it is reported as unlisted as
            // well; only a list without entries is passed over.
            const LinkValue value = ReadLink(script, field);
            if (value.isLink && !value.objects.empty())
                Add(mScriptObject + "." + field->Name(),
                    "links scene objects, but the sheet does not list it");
        }
    }

    // Counts over the world and the mission scene together, inactive objects included. With a mask
    // of ENEMY|AIR and atLeast 3, two matching objects give a finding and three do not.
    void CheckPopulations() {
        for (const MissionSheet::Population& p : mSheet.populations) {
            int count = 0;
            for (GameObject* go : mAll)
                if (const Classify* c = go->GetComponent<Classify>(); c && c->Is(p.mask)) ++count;
            if (count < p.atLeast)
                Add("population " + p.maskText, std::to_string(count) +
                                                    " object(s) carry every bit, the script needs " +
                                                    std::to_string(p.atLeast));
        }
    }

    // Compares whole names, case included, and returns all matches in the order of `among`, since
    // names need not be unique.
    std::vector<GameObject*> Named(const std::vector<GameObject*>& among, const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* go : among)
            if (go->GetName() == name) out.push_back(go);
        return out;
    }

    void CheckNamed() {
        for (const MissionSheet::Named& n : mSheet.named) {
            const std::vector<GameObject*> found = Named(mAll, n.name);
            if (found.empty()) {
                Add(n.name, "no object of that name (the script finds it by name)");
                continue;
            }
            // One object of that name with the right kind is enough, even if others share the name
            // without carrying it. When none fits, the finding shows the path of the first.
            bool known = true;
            const TypeInfo* kind = Kind(n.kind, known);
            if (known &&
                std::none_of(found.begin(), found.end(), [&](GameObject* go) { return Carries(go, kind); }))
                Add(found.front()->GetPath(), "carries no " + n.kind + " (the script finds it by name)");
        }
    }

    void CheckZones() {
        // Only the mission scene is searched, so a world object of the same name does not stand in
        // for a rig zone.
        for (const std::string& zone : MissionSceneLint::RigZones()) {
            const std::vector<GameObject*> found = Named(mMission, zone);
            if (found.empty())
                Add(zone, "the rig's zone is missing");
            else if (!found.front()->GetComponent<PlayerZoneTrigger>())
                Add(found.front()->GetPath(), "the rig's zone carries no PlayerZoneTrigger");
        }
        // The tag test covers the world's zones as well, and each PlayerZoneTrigger on an object
        // counts by itself.
        for (GameObject* go : mAll)
            for (PlayerZoneTrigger* z : go->GetComponents<PlayerZoneTrigger>())
                if (z->mTag != Tags::Player)
                    Add(go->GetPath(),
                        "player zone reports tag '" + z->mTag + "', not '" + Tags::Player + "'");
    }

    // An entry is either a link field of the sheet or the name of an object in the mission scene.
    // The link is tried first, so a field name wins over an object of the same name.
    void CheckNeverCurrent() {
        for (const std::string& entry : mSheet.neverCurrent) {
            std::vector<GameObject*> checkpoints;
            if (auto it = mLinked.find(entry); it != mLinked.end()) {
                checkpoints = it->second;
            } else if (mSheet.FindLink(entry)) {
                continue;  // the link itself was reported
            } else {
                checkpoints = Named(mMission, entry);
                if (checkpoints.empty())
                    Add(entry, "no checkpoint of that name (the sheet says it starts CURRENT)");
            }
            for (GameObject* go : checkpoints) {
                if (!go) continue;  // an empty link was reported
                const Checkpoint* c = go->GetComponent<Checkpoint>();
                if (!c)
                    Add(go->GetPath(), "carries no Checkpoint (the sheet says it starts CURRENT)");
                else if (c->Mode() != Checkpoint::MODE::CURRENT)
                    Add(go->GetPath(),
                        "checkpoint starts in mode " + std::to_string(static_cast<int>(c->Mode())) +
                            "; the script never makes it current, so it must start CURRENT (1)");
            }
        }
    }

    // Adds the zones recognised by their Classify bits to those CheckLinks gathered from the
    // sheet, then tests each zone once.
    void CheckLandingZones() {
        for (GameObject* go : mMission)
            if (const Classify* c = go->GetComponent<Classify>();
                c && c->Is(kLandingZoneBits) && go->GetComponent<PlayerZoneTrigger>())
                mLandingZones.push_back(go);
        std::set<GameObject*> seen;
        std::vector<std::pair<GameObject*, engine::Bounds>> boxes;
        for (GameObject* zone : mLandingZones) {
            // A zone can be both linked by the sheet and recognised by its bits; the set keeps it
            // from being reported twice.
            if (!seen.insert(zone).second) continue;
            const engine::Collider* collider = FirstOn<engine::Collider>(zone);
            if (!collider) {
                Add(zone->GetPath(), "landing zone has no collider");
                continue;
            }
            // The rotation is taken from the collider's own object, which may be a child turned
            // differently from the zone. A turned zone is reported, yet its box still takes part
            // in the start point test.
            if (!AxisAligned(collider->GetGameObject()->GetTransform()->GetRotation()))
                Add(zone->GetPath(),
                    "landing zone is turned off the world axes; landing zones are axis-aligned");
            boxes.emplace_back(zone, collider->GetBounds());
        }
        // Start points are found by component, not through the script's list, so one that
        // mStartPoints leaves out is tested too. A point inside two overlapping zones gives two
        // findings.
        for (GameObject* go : mMission) {
            if (!go->GetComponent<AircraftStartPoint>()) continue;
            const engine::Vector3 at = go->GetTransform()->GetPosition();
            for (const auto& [zone, box] : boxes)
                if (box.Contains(at))
                    Add(go->GetPath(), "start point lies inside landing zone " + zone->GetPath());
        }
    }

    void CheckCameras() {
        // A copy of the rig's list, so adding the sheet's cameras leaves the shared static list
        // unchanged. Names already present and the chase camera are not added, which keeps each
        // camera to one finding.
        std::vector<std::string> cameras = MissionSceneLint::RigCameras();
        for (const std::string& c : mSheet.cameras)
            if (c != kChaseCamera && std::find(cameras.begin(), cameras.end(), c) == cameras.end())
                cameras.push_back(c);
        for (const std::string& name : cameras) {
            const std::vector<GameObject*> found = Named(mAll, name);
            if (found.empty())
                Add(name, "camera is missing");
            else if (std::none_of(found.begin(), found.end(),
                                  [](GameObject* go) { return go->GetComponent<CameraHelper>() != nullptr; }))
                Add(found.front()->GetPath(), "camera carries no CameraHelper");
        }
    }

    // Held by reference: the sheet must outlive the Linter. Check meets this by building and
    // running it in one expression.
    const MissionSheet& mSheet;
    std::string mDir;
    std::vector<Finding> mFindings;
    std::vector<GameObject*> mMission;  // the mission scene's objects
    std::vector<GameObject*> mAll;      // the world's and the mission scene's
    // Stands in as the object name until FindScript has a script and puts its path here.
    std::string mScriptObject = "script";
    std::vector<GameObject*> mLandingZones;
    // Link field name to linked objects, holding only links that passed the field and shape tests
    // of CheckLinks.
    std::map<std::string, std::vector<GameObject*>> mLinked;
};

// Component types named anywhere in a scene file's entries.
void TypesIn(const Json& entry, std::set<std::string>& out) {
    // Components without a text "type" are skipped. The set drops repeats, so a type used on many
    // objects is looked up only once per scene.
    if (const Json* components = entry.Find("components"))
        for (size_t i = 0; i < components->Size(); ++i)
            if (const Json* type = components->At(i).Find("type"))
                if (std::string t; type->GetString(t)) out.insert(t);
    if (const Json* children = entry.Find("children"))
        for (size_t i = 0; i < children->Size(); ++i)
            TypesIn(children->At(i), out);
}

}  // namespace

std::string MissionSceneLint::Finding::Line() const {
    return scene + ": " + object + ": " + problem;
}

const std::vector<std::string>& MissionSceneLint::RigZones() {
    static const std::vector<std::string> zones = {"PlayArea", "LegalArea"};
    return zones;
}

const std::vector<std::string>& MissionSceneLint::RigCameras() {
    static const std::vector<std::string> cameras = {"CamPreMission", "CamPostMission",
                                                     "CamPostMissionStatic", "CamBeautyShot", "CamCrash"};
    return cameras;
}

std::vector<Finding> MissionSceneLint::Check(const MissionSheet& sheet, const std::string& scenesDir) {
    return Linter(sheet, ScenesDir(scenesDir)).Run();
}

std::vector<Finding> MissionSceneLint::CheckSheetFile(const std::string& sheetPath,
                                                      const std::string& scenesDir) {
    MissionSheet sheet;
    std::vector<std::string> errors;
    // Load sets the scene name before it reads the file, so even an unreadable sheet gives
    // findings under the right scene. Any sheet error stops here, and the scene is not built.
    if (!MissionSheet::Load(sheetPath, sheet, errors)) {
        std::vector<Finding> out;
        for (const std::string& e : errors)
            out.push_back({sheet.scene, "sheet", e});
        return out;
    }
    return Check(sheet, scenesDir);
}

std::vector<std::string> MissionSceneLint::SheetFiles(const std::string& sheetsDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception. Directory order is unspecified, hence the sort below.
    for (const auto& e : std::filesystem::directory_iterator(SheetsDir(sheetsDir), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Finding> MissionSceneLint::ScenesWithoutSheet(const std::string& scenesDir,
                                                          const std::string& sheetsDir) {
    const TypeInfo* base = engine::TypeRegistry::Of<MissionBase>();
    const std::string sheets = SheetsDir(sheetsDir);
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ScenesDir(scenesDir), ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    std::vector<Finding> out;
    for (const std::string& file : files) {
        const std::string scene = std::filesystem::path(file).stem().string();
        std::optional<std::string> text = engine::ReadTextFile(file);
        engine::JsonParseResult parsed = Json::Parse(text ? *text : std::string());
        // A scene that does not parse is a finding in its own right, because nobody can tell
        // whether it carries a script.
        if (!parsed.ok) {
            out.push_back({scene, "scene", "does not read: " + parsed.error});
            continue;
        }
        std::set<std::string> types;
        if (const Json* objects = parsed.value.Find("objects"))
            for (size_t i = 0; i < objects->Size(); ++i)
                TypesIn(objects->At(i), types);
        for (const std::string& t : types) {
            const TypeInfo* info = engine::TypeRegistry::Find(t);
            // Types the registry does not know are passed over, as are components that do not
            // derive from MissionBase.
            if (!info || !base || !info->IsA(base)) continue;
            if (!std::filesystem::exists(sheets + "/" + scene + ".json"))
                out.push_back({scene, "sheet",
                               "the scene carries the mission script " + t + " but has no content sheet " +
                                   scene + ".json"});
            // The first mission script type settles the scene, with or without a sheet, so a scene
            // with several scripts gives at most one finding.
            break;
        }
    }
    return out;
}

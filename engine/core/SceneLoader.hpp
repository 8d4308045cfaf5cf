#pragma once
// Builds objects from content JSON: scene files ({"objects": [entry, ...]}) and template files
// ({"object": entry}). An entry is
//   {"name", "id", "tag", "layer" (number or name), "active", "position", "rotation" (Euler
//    degrees or [x, y, z, w]), "scale", "components": [{"type": "Name", "enabled": bool,
//    <field>: value, ...}], "children": [entry, ...], "template": "Resource/Path"}
// A template entry starts from a copy of the template; its components entries then set fields on
// the copy's first component of that type (or add one) and its children are added.
// Every unknown type, unknown key or field, unresolved reference and wrong value kind is
// reported with the file and the path inside it.
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.hpp"
#include "engine/json/Json.hpp"

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode {
    Single = 0,    // unloads every other scene first
    Additive = 1,  // adds to the scenes already loaded
};

struct LoadReport {
    bool ok = false;                   // the file was read and parsed (reports may still exist)
    std::vector<std::string> reports;  // problems found, each with file and path
};

class SceneLoader {
public:
    // Builds the file's root objects into the scene (which is not live yet, so nothing wakes).
    static LoadReport BuildScene(const Json& doc, const std::string& file, Scene* scene);
    // Builds one template root (inactive, in the template store).
    static GameObject* BuildTemplate(const Json& doc, const std::string& file, Scene* store,
                                     LoadReport& report);
    // Reads and parses a content file, reporting failures.
    static bool ReadJsonFile(const std::string& path, Json& out, LoadReport& report);
};

class SceneManager {
public:
    // content/scenes/<name>.json; null (logged) when missing or unreadable. Built and activated
    // at once, except a single-mode load asked for inside a frame: built at once, swapped in at
    // step 10 of that frame (the safe point), so its caller is never unloaded under its feet.
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Built at step 10 of the next frame end (progress 0.9), activated at a later frame end once
    // activation is allowed; done then.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name,
                                            LoadSceneMode mode = LoadSceneMode::Additive);
    static bool UnloadScene(const std::string& name);
    // Unloads at the next frame end.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static bool SceneExists(const std::string& name);
    // The reports of the last scene load (for tests and tools).
    static const LoadReport& LastReport();
};

}  // namespace engine

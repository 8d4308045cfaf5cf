#pragma once
// Resources: content loaded by path below content/resources ("Databases/Aircraft"). Text assets
// come back as text; object templates are built once into the runtime's hidden template scene and
// cached by path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Resources {
public:
    // The content root (holds scenes/, resources/, ...); defaults to the shipped content folder.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();

    // A file's full path for a resource path: tries the path as given, then with ".json" and
    // ".txt"; empty when none exists.
    static std::string FindFile(std::string_view resourcePath);
    // The text of a resource, or none (with no log: callers decide whether that is an error).
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The root of a template; the template file holds {"object": { ...object entry... }}.
    // Null (and a logged error) when missing or malformed.
    static GameObject* LoadTemplate(std::string_view resourcePath);
    // Forgets cached templates (their objects stay until the template scene goes).
    static void ClearCache();
    // Every resource file below the resources folder (relative paths, sorted).
    static std::vector<std::string> ListAll();
};

// Reads a whole file; none when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine

#pragma once
// Assets: shared, read-only data loaded by path (audio clips, textures, materials and the like),
// as opposed to scene objects. Each asset type registers a loader; Assets::Load caches one
// instance per type and path for the life of the process. Content refers to an asset as
// "@Path" in a field of type Ref<T>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Object.hpp"

namespace engine {

class Asset : public Object {
public:
    // The path it was loaded by (empty for one made in code).
    const std::string& GetPath() const { return mPath; }

private:
    friend class Assets;
    std::string mPath;
};

class Assets {
public:
    // Makes the asset for a path, or null with `error` set.
    using Loader = std::function<std::unique_ptr<Asset>(std::string_view path, std::string& error)>;
    static void RegisterLoader(std::type_index type, Loader loader);

    // The cached asset of that type and path, loading it on first use; null (logged) when the
    // type has no loader or the loader fails.
    template <class T>
    static T* Load(std::string_view path) {
        std::string error;
        return static_cast<T*>(LoadAsset(typeid(T), path, error));
    }
    static Asset* LoadAsset(std::type_index type, std::string_view path, std::string& error);
    // Keeps an asset made in code under a path.
    static Asset* Add(std::type_index type, std::string path, std::unique_ptr<Asset> asset);
    // Drops every cached asset (handles to them read none afterwards).
    static void Clear();

    // Registers the common loader of an asset kept as a resource text: `T::FromJson(text,
    // problems)` builds it; `kind` ("material") and `typeName` ("Material") name it in messages.
    // A missing resource or a refused text fails the load; problems of a built asset are logged.
    template <class T>
    static bool RegisterJsonResourceLoader(const char* kind, const char* typeName) {
        RegisterLoader(typeid(T), [kind, typeName](std::string_view path, std::string& error) {
            return LoadJsonResource(
                path, error, kind, typeName,
                [](const std::string& text, std::string& problems) -> std::unique_ptr<Asset> {
                    return T::FromJson(text, problems);
                });
        });
        return true;
    }

private:
    using JsonParse = std::function<std::unique_ptr<Asset>(const std::string& text, std::string& problems)>;
    static std::unique_ptr<Asset> LoadJsonResource(std::string_view path, std::string& error,
                                                   const char* kind, const char* typeName,
                                                   const JsonParse& parse);
};

}  // namespace engine

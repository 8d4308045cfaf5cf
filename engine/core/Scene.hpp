#pragma once
// Scene: a named set of root objects. Scenes are owned by the runtime and kept in load order;
// objects of a scene that is not live yet (being built by a loader) stay inactive.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    ~Scene();
    const std::string& GetName() const { return mName; }
    // Unique for the life of the process.
    int GetHandle() const { return mHandle; }
    // True once the scene is built and its objects may be active.
    bool IsLoaded() const { return mLive; }
    // The hidden scene that holds templates: its objects are never active.
    bool IsTemplateStore() const { return mTemplateStore; }
    // The scene of objects that survive single-mode loads ("DontDestroyOnLoad").
    bool IsPersistent() const { return mPersistent; }

    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return mRoots.size(); }
    GameObject* GetRoot(size_t index) const { return index < mRoots.size() ? mRoots[index].get() : nullptr; }

private:
    friend class Runtime;
    friend class GameObject;
    Scene(std::string name, int handle);

    std::string mName;
    int mHandle = 0;
    bool mLive = false;
    bool mTemplateStore = false;
    bool mPersistent = false;
    bool mUnloading = false;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

}  // namespace engine

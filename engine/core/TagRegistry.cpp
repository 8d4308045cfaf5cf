/*
 * Keeps one list of active objects for each tag id and answers tag queries from those lists. Each
 * object stores its own list and slot, so Update and Forget add or remove it without a search.
 * Removal reorders a list, so HierarchyOrder sorts results by a key built from scene and sibling
 * positions.
 */
#include "engine/core/TagRegistry.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::string, int> ids;      // tag name -> id
    std::vector<std::vector<GameObject*>> listed;  // by id: the listed objects
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

std::vector<int> TagRegistry::OrderKey(const GameObject* go, const std::vector<Scene*>& scenes) {
    std::vector<int> key;
    for (const GameObject* o = go; o; o = o->GetParent())
        key.push_back(o->GetSiblingIndex());
    // A scene not found in the list gets index scenes.size() and so sorts after the others.
    const auto it = std::find(scenes.begin(), scenes.end(), go->GetScene());
    key.push_back(static_cast<int>(it - scenes.begin()));
    // Scene 1, root 2, child 0 gives {1, 2, 0}; its parent's {1, 2} is a prefix and sorts first.
    std::reverse(key.begin(), key.end());
    return key;
}

int TagRegistry::Intern(std::string_view tag) {
    if (tag == "Untagged") return -1;
    Registry& r = Reg();
    auto it = r.ids.find(std::string(tag));
    if (it != r.ids.end()) return it->second;
    // The id doubles as the index into listed, so both containers must grow together and entries
    // are never removed.
    const int id = static_cast<int>(r.listed.size());
    r.ids.emplace(std::string(tag), id);
    r.listed.emplace_back();
    return id;
}

void TagRegistry::Update(GameObject* go) {
    Touch();  // called on every activation change, listed or not
    const int want = go->ActiveInHierarchy() ? Intern(go->GetTag()) : -1;
    if (want == go->mListedTag) return;
    Forget(go);
    if (want < 0) return;
    // Taken after Intern, which may grow the outer vector and move the lists.
    std::vector<GameObject*>& list = Reg().listed[static_cast<size_t>(want)];
    go->mListedTag = want;
    go->mListedIndex = list.size();
    list.push_back(go);
}

void TagRegistry::Forget(GameObject* go) {
    Touch();
    if (go->mListedTag < 0) return;
    std::vector<GameObject*>& list = Reg().listed[static_cast<size_t>(go->mListedTag)];
    // Fills the hole with the last object: removing A from [A, B, C] leaves [C, B]. This also
    // works when go is itself the last.
    GameObject* last = list.back();
    list[go->mListedIndex] = last;
    last->mListedIndex = go->mListedIndex;
    list.pop_back();
    go->mListedTag = -1;
}

const std::vector<GameObject*>& TagRegistry::Listed(int tagId) {
    static const std::vector<GameObject*> kNone;
    const Registry& r = Reg();
    return tagId >= 0 && static_cast<size_t>(tagId) < r.listed.size() ? r.listed[static_cast<size_t>(tagId)]
                                                                      : kNone;
}

bool TagRegistry::IsQueryable(const GameObject* go) {
    // Checks each parent because a child's own flag can lag behind while a deactivation runs down
    // the subtree.
    for (const GameObject* o = go; o; o = o->GetParent())
        if (!o->ActiveInHierarchy()) return false;
    const Scene* scene = go->GetScene();
    const Runtime* rt = Runtime::Current();
    return rt && scene && scene->IsLoaded() && !scene->IsTemplateStore() &&
           rt->GetSceneByHandle(scene->GetHandle()) == scene;
}

void TagRegistry::HierarchyOrder(std::vector<GameObject*>& objects) {
    if (objects.size() < 2) return;
    const Runtime* rt = Runtime::Current();
    const std::vector<Scene*> scenes = rt ? rt->GetScenes() : std::vector<Scene*>();
    std::vector<std::pair<std::vector<int>, GameObject*>> keyed;
    keyed.reserve(objects.size());
    // Keys are built once per object, not on every comparison.
    for (GameObject* go : objects)
        keyed.emplace_back(OrderKey(go, scenes), go);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i] = keyed[i].second;
}

}  // namespace engine

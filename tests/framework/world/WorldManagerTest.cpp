// Worlds: the self-created manager, world roots and their dynamic-object roots, synchronous and
// one-scene-at-a-time asynchronous loads of the fixture scenes under tests/fixtures/world, sub-worlds
// found by name, destroying worlds, and the scene-group component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "framework/world/ImportantObjects.hpp"
#include "framework/world/InitialStateOverride.hpp"
#include "framework/world/SceneReference.hpp"
#include "framework/world/WorldManager.hpp"
#include "framework/world/WorldRoot.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using Zenn::WorldGroup;
using Zenn::WorldManager;

// Follows worlds from creation to removal. Scene names are queued with AddSceneToLoad, a load call
// makes or reuses a named root under the manager and brings the queued scenes in, and the destroy
// calls drop the root again. The last tests cover a component that loads a set of scenes under its
// own object. Much of this work is spread over frames, so the tests step rt.Frame by hand and
// check what holds before and after a step.
const std::string kFixtureRoot = std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/world";
constexpr float kFrame = 1.0f / 60;

class WorldTest : public FrameworkTest {
protected:
    void SetUp() override { engine::Resources::SetContentRoot(kFixtureRoot); }

    // True only when the runtime knows the scene by name and it has finished loading. The null
    // test covers a name for which the runtime has no scene.
    static bool Live(const char* scene) {
        engine::Scene* s = engine::Runtime::Current()->GetSceneByName(scene);
        return s && s->IsLoaded();
    }

    // The test framework builds a new fixture for each test, so no scene or world is carried over
    // from one runtime to the next.
    engine::Runtime rt;
};

TEST_F(WorldTest, InstanceIsCreatedOnceInThePersistentSceneAndSurvivesSingleLoads) {
    WorldManager* manager = WorldManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "WorldManager");
    EXPECT_TRUE(manager->GetGameObject()->GetScene()->IsPersistent());
    EXPECT_EQ(WorldManager::Instance(), manager);
    // Before any world is prepared, spawned objects go under the manager itself.
    EXPECT_EQ(manager->DynamicObjectRoot(), manager->GetTransform());

    // Single mode replaces the ordinary scenes, so the manager outlives this call only because it
    // sits in the persistent scene.
    engine::SceneManager::LoadScene("GroupA", engine::LoadSceneMode::Single);
    EXPECT_EQ(WorldManager::Instance(), manager);
}

TEST_F(WorldTest, ManagerPlacedInASceneIsFoundAndFallsBackToItsOwnRoot) {
    // The scene has to be loaded before the first Instance() call, so that the manager in it is
    // found and no new one is made. The name "Main" tells the two apart, since a created manager
    // is called "WorldManager".
    engine::SceneManager::LoadScene("Managed", engine::LoadSceneMode::Additive);
    WorldManager* manager = WorldManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "Main");
    EXPECT_EQ(manager->DynamicObjectRoot(), manager->GetTransform());
}

TEST_F(WorldTest, AsyncLoadOfAnEmptyQueueCreatesTheRootAndIsDoneAtOnce) {
    WorldManager* manager = WorldManager::Instance();
    // A null name gives a world called "unnamed". With nothing queued no frame has to pass before
    // LoadDone is true, but the root and its DynamicObjectRoot child are still made.
    WorldGroup group = manager->LoadWorldsAsync(nullptr);
    EXPECT_TRUE(manager->LoadDone());
    EXPECT_EQ(group.mRootName, "unnamed");
    engine::GameObject* root = manager->FindWorld("unnamed");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(group.mRoot.Get(), root);
    EXPECT_EQ(root->GetParent(), manager->GetGameObject());
    EXPECT_EQ(manager->GetCurWorldRoot(), root->GetTransform());
    engine::GameObject* dynamic = root->FindChild("DynamicObjectRoot");
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(manager->DynamicObjectRoot(), dynamic->GetTransform());
    EXPECT_TRUE(group.mSceneName.empty());
}

TEST_F(WorldTest, AsyncLoadBringsInOneSceneAtATimeThenReportsDone) {
    WorldManager* manager = WorldManager::Instance();
    manager->ClearScenesToLoad();
    manager->AddSceneToLoad("WorldA");
    manager->AddSceneToLoad("WorldB");
    WorldGroup group = manager->LoadWorldsAsync("MissionWorld");
    EXPECT_FALSE(manager->LoadDone());
    // The group names both scenes as soon as the call returns, while the loading itself is carried
    // on by the frames below.
    EXPECT_EQ(group.mSceneName, (std::vector<std::string>{"WorldA", "WorldB"}));

    // Frame by frame: B never goes live before A, and done comes only after both.
    int frames = 0;
    bool sawAOnly = false;
    // The limit of 20 frames ends the loop if loading never completes; the ASSERT after it then
    // fails instead of the test hanging.
    while (!manager->LoadDone() && frames < 20) {
        EXPECT_FALSE(Live("WorldB") && !Live("WorldA"));
        EXPECT_FALSE(Live("WorldB") && manager->LoadDone());
        // Remembers whether A was ever in while B was still out. If both came in during the same
        // frame this would stay false and the check after the loop would fail.
        sawAOnly = sawAOnly || (Live("WorldA") && !Live("WorldB"));
        rt.Frame(kFrame);
        ++frames;
    }
    ASSERT_TRUE(manager->LoadDone());
    EXPECT_TRUE(sawAOnly);
    EXPECT_TRUE(Live("WorldA"));
    EXPECT_TRUE(Live("WorldB"));
    EXPECT_TRUE(manager->ScenesToLoad().empty());

    rt.Frame(kFrame);  // the last scene's objects start
    // WorldRoot2 objects moved under the current world; WorldRoot objects are worlds of their own.
    engine::GameObject* scenery = manager->FindSubWorld("MissionWorld", "Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_NE(scenery->FindChild("Rocks"), nullptr);
    EXPECT_NE(manager->FindSubWorld("MissionWorld", "HighDetail"), nullptr);
    EXPECT_NE(manager->FindWorld("Island"), nullptr);
    EXPECT_EQ(manager->FindSubWorld("MissionWorld", "Loose"), nullptr);  // a plain object stays in its scene
    EXPECT_EQ(manager->FindSubWorld("NoSuchWorld", "Scenery"), nullptr);
    EXPECT_EQ(manager->FindSubWorld("MissionWorld", "NoSuchChild"), nullptr);
}

TEST_F(WorldTest, LoadingIntoAnExistingWorldKeepsItsRoots) {
    WorldManager* manager = WorldManager::Instance();
    // The queue is empty here, so this call only sets up the roots that the second load has to
    // find again.
    manager->LoadWorldsAsync("MissionWorld");
    engine::GameObject* root = manager->FindWorld("MissionWorld");
    engine::Transform* dynamic = manager->DynamicObjectRoot();

    manager->AddSceneToLoad("WorldB");
    WorldGroup group = manager->LoadWorlds("MissionWorld");
    // The same root and dynamic root must come back, because callers may still hold pointers to
    // them, as this test does.
    EXPECT_EQ(group.mRoot.Get(), root);
    EXPECT_EQ(manager->WorldCount(), 1u);
    EXPECT_EQ(manager->DynamicObjectRoot(), dynamic);
    EXPECT_TRUE(Live("WorldB"));  // loaded at once
    EXPECT_TRUE(manager->ScenesToLoad().empty());
    EXPECT_TRUE(manager->LoadDone());  // the synchronous load leaves the flag alone
}

TEST_F(WorldTest, DestroyingWorldsForgetsThemAtOnceAndNeverHandsOutTheirDynamicRoot) {
    WorldManager* manager = WorldManager::Instance();
    manager->DestroyAllWorlds();  // nothing registered: nothing happens
    EXPECT_EQ(manager->WorldCount(), 0u);

    manager->AddSceneToLoad("WorldB");
    manager->LoadWorlds("MissionWorld");
    rt.Frame(kFrame);  // WorldRoot2 starts and joins the world
    // Held as Refs, so that the test can ask after each frame whether the objects still exist.
    engine::Ref<engine::GameObject> world = manager->FindWorld("MissionWorld");
    engine::Ref<engine::GameObject> debris = engine::GameObject::Find("Debris");
    ASSERT_TRUE(world);
    ASSERT_TRUE(debris);

    manager->DestroyAllWorlds();
    EXPECT_EQ(manager->FindWorld("MissionWorld"), nullptr);  // at once
    EXPECT_TRUE(world);                                      // the object goes at frame end
    // A spawn between the destroy and the next preparation lands under the manager, not in the
    // doomed world.
    EXPECT_EQ(manager->DynamicObjectRoot(), manager->GetTransform());
    rt.Frame(kFrame);
    EXPECT_FALSE(world);
    rt.Frame(kFrame);  // the clean-up list is destroyed from WorldRoot2's OnDestroy: one frame later
    EXPECT_FALSE(debris);
    // Checked a second time because the state differs: at the first check the old dynamic root
    // still existed, and now it is gone.
    EXPECT_EQ(manager->DynamicObjectRoot(), manager->GetTransform());
    EXPECT_EQ(manager->GetCurWorldRoot(), nullptr);

    // The next preparation makes a fresh root.
    manager->LoadWorldsAsync("HangarWorld");
    EXPECT_EQ(manager->DynamicObjectRoot()->GetGameObject()->GetParent(), manager->FindWorld("HangarWorld"));
}

TEST_F(WorldTest, DynamicRootDestroyedBehindTheManagersBackFallsBack) {
    WorldManager* manager = WorldManager::Instance();
    manager->LoadWorldsAsync("MissionWorld");
    // DestroyImmediate takes effect at once and does not go through DestroyWorld, so the manager
    // is not told that its dynamic root is gone. DynamicObjectRoot has to notice that itself and
    // give the manager's own transform.
    engine::DestroyImmediate(manager->FindWorld("MissionWorld"));
    EXPECT_EQ(manager->DynamicObjectRoot(), manager->GetTransform());
}

TEST_F(WorldTest, DestroyWorldByNameAndEnableWorlds) {
    WorldManager* manager = WorldManager::Instance();
    manager->LoadWorldsAsync("HangarWorld");
    manager->LoadWorldsAsync("MissionWorld");
    manager->EnableWorlds(false);
    // FindWorld must also find a world that is inactive, or this line would read through a null
    // pointer.
    EXPECT_FALSE(manager->FindWorld("HangarWorld")->ActiveSelf());
    manager->EnableWorlds(true);
    // Removes the world prepared first. GetWorld must go on naming MissionWorld, which was
    // prepared last.
    manager->DestroyWorld("HangarWorld");
    EXPECT_EQ(manager->FindWorld("HangarWorld"), nullptr);
    EXPECT_NE(manager->FindWorld("MissionWorld"), nullptr);
    EXPECT_EQ(manager->GetWorld(), manager->FindWorld("MissionWorld"));
}

TEST_F(WorldTest, WorldRoot2WithoutAWorldStaysWhereItIs) {
    // WorldB is loaded through SceneManager here, so there is no current world for HighDetail to
    // join. In the async test above the same object ends up under MissionWorld; here a null parent
    // shows that it is still a top object.
    engine::SceneManager::LoadScene("WorldB", engine::LoadSceneMode::Additive);
    rt.Frame(kFrame);
    engine::GameObject* detail = engine::GameObject::Find("HighDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetParent(), nullptr);
}

TEST_F(WorldTest, WorldGroupUnloadsItsScenesAtTheNextFrameEnd) {
    WorldManager* manager = WorldManager::Instance();
    manager->AddSceneToLoad("GroupA");
    WorldGroup group = manager->LoadWorlds("HangarWorld");
    ASSERT_TRUE(Live("GroupA"));
    group.UnloadScenes();
    // The name list empties at once while the scene stays live until the frame below has run, so
    // an empty list does not mean that the scenes are gone.
    EXPECT_TRUE(group.mSceneName.empty());
    EXPECT_TRUE(Live("GroupA"));
    rt.Frame(kFrame);
    EXPECT_FALSE(Live("GroupA"));
}

TEST_F(WorldTest, SingleSceneLoaderLogsAndFlags) {
    engine::LogCapture log;
    WorldManager* manager = WorldManager::Instance();
    // StartCoroutine runs _load up to its first wait before returning, which is why the start line
    // is already in the log although no frame has run. The log capture has to exist before this
    // call to catch it.
    manager->StartCoroutine(manager->_load("GroupA"));
    EXPECT_FALSE(manager->mWorldLoaded);
    EXPECT_TRUE(log.Contains("Start Load...\n"));
    for (int i = 0; i < 5 && !manager->mWorldLoaded; ++i)
        rt.Frame(kFrame);
    EXPECT_TRUE(manager->mWorldLoaded);
    EXPECT_TRUE(log.Contains("Finish Load!\n"));
    EXPECT_TRUE(Live("GroupA"));
}

TEST_F(WorldTest, SecondImportantObjectsDestroysItsObjectAndTheMarkerRemovesItself) {
    engine::GameObject* first = engine::GameObject::Create("First");
    auto* important = first->AddComponent<ImportantObjects>();
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
    // The first component to wake stays the instance. The second takes its whole object with it,
    // not just itself, so that object is held in a Ref to see it go.
    second->AddComponent<ImportantObjects>();
    engine::GameObject* marked = engine::GameObject::Create("Marked");
    marked->AddComponent<InitialStateOverride>();
    rt.Frame(kFrame);
    EXPECT_EQ(ImportantObjects::Instance(), important);
    EXPECT_FALSE(second);
    // Only the marker component goes. Its object stays, so the plain pointer marked can still be
    // used after the frame.
    EXPECT_EQ(marked->GetComponent<InitialStateOverride>(), nullptr);
}

// ---- scene groups ----

TEST(SceneRefTest, NameIsTheFileNameWithoutExtension) {
    // The name is what lies between the last slash, of either kind, and the last dot. In the third
    // case the folders and ".scene" are dropped but the inner dot is kept, giving "Mission.01". A
    // path with neither slash nor dot, such as "Hangar", comes back whole.
    const struct {
        const char* path;  // asset path
        const char* name;  // expected name
    } cases[] = {{"Assets/Scenes/Hangar.unity", "Hangar"},
                 {"Hangar", "Hangar"},
                 {"a\\b\\Mission.01.scene", "Mission.01"},
                 {"", ""}};
    for (const auto& c : cases) {
        SceneRef ref;
        ref._path = c.path;
        EXPECT_EQ(ref.Name(), c.name) << c.path;
    }
}

TEST_F(WorldTest, SceneGroupLoadsUnderItsObjectAndUnloads) {
    engine::GameObject* holder = engine::GameObject::Create("HangarGroup");
    auto* group = holder->AddComponent<SceneReference>();
    group->SetSceneNames({"GroupA", "GroupB"});
    // Find goes by the name of the object that holds the group, not by the name of a scene in it.
    EXPECT_EQ(SceneReference::Find("HangarGroup"), group);
    EXPECT_EQ(SceneReference::Find(""), nullptr);

    EXPECT_EQ(group->State(), SceneReference::LoadingState::NOTLOADED);
    // The static Load looks the group up by name, starts it and returns it while it is still
    // loading; the frames below bring the scenes in.
    ASSERT_EQ(SceneReference::Load("HangarGroup"), group);
    EXPECT_TRUE(group->IsLoading());
    for (int i = 0; i < 12 && !group->IsLoaded(); ++i)
        rt.Frame(kFrame);
    ASSERT_TRUE(group->IsLoaded());
    EXPECT_TRUE(SceneReference::running);
    EXPECT_EQ(group->loadedScenes.size(), 2u);
    // Every top object of both scenes now hangs under the group, active.
    std::vector<std::string> children;
    for (size_t i = 0; i < holder->ChildCount(); ++i)
        children.push_back(holder->GetChild(i)->GetName());
    // GroupA alone gives two children, as the preload test below shows, so Props comes from GroupB
    // and the children follow the order in which the scenes were named.
    EXPECT_EQ(children, (std::vector<std::string>{"HangarFloor", "HangarLights", "Props"}));
    EXPECT_TRUE(holder->GetChild(0)->ActiveInHierarchy());

    // Disable and Enable change the active flag of the children themselves, so ActiveSelf is
    // checked on a child and not on the holder.
    group->Disable();
    EXPECT_FALSE(holder->GetChild(0)->ActiveSelf());
    group->Enable();
    EXPECT_TRUE(holder->GetChild(0)->ActiveSelf());

    // Unloading keeps a child that is a group of its own.
    group->Unload();
    EXPECT_EQ(group->State(), SceneReference::LoadingState::UNLOADING);
    // Unloading is spread over frames as loading is, so the state rests at UNLOADING first and the
    // loop allows up to six frames for NOTLOADED.
    for (int i = 0; i < 6 && group->State() != SceneReference::LoadingState::NOTLOADED; ++i)
        rt.Frame(kFrame);
    EXPECT_EQ(group->State(), SceneReference::LoadingState::NOTLOADED);
    ASSERT_EQ(holder->ChildCount(), 1u);
    EXPECT_EQ(holder->GetChild(0)->GetName(), "Props");
    EXPECT_FALSE(Live("GroupA"));
}

TEST_F(WorldTest, ScenePreloadLeavesTheObjectsInactive) {
    engine::GameObject* holder = engine::GameObject::Create("Pre");
    auto* group = holder->AddComponent<SceneReference>();
    group->SetSceneNames({"GroupA"});
    // Preload moves the group out of NOTLOADED straight away, so the Load after it cannot turn the
    // preload into a normal load that shows the objects.
    group->Preload();
    group->Load();  // ignored: not in NOTLOADED
    for (int i = 0; i < 8 && !group->IsLoaded(); ++i)
        rt.Frame(kFrame);
    ASSERT_TRUE(group->IsLoaded());
    ASSERT_EQ(holder->ChildCount(), 2u);
    // The objects hang under the group as after a normal load but with their own flags off, the
    // state from which Enable switched a child on in the test above.
    EXPECT_FALSE(holder->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(holder->GetChild(1)->ActiveSelf());
}

}  // namespace

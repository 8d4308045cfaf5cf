// Scene and template loading from the fixture content under tests/fixtures/engine: hierarchy and
// order, references, template instances, loader reports, async loads, load modes and unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

namespace engine::coretest {
namespace {

// "<object>.<hook>" of every LoadProbe, in call order.
Trace gLoadTrace;

// Content stores the number and not the name, so the values are part of the fixture format:
// renumbering them would change what the Refs checks read.
enum class LoadMode : int {
    Idle = 0,  // the default
    Busy = 1,  // set from content as 1
};

// Registered as a struct so the loader can descend into it; a bad key inside is reported under the
// owning field's path, such as "components[1].mRecord", and against this type's name.
struct LoadRecord {
    std::string mName;  // a text inside a record
    int mLevel = 0;     // a number inside a record
};

// Covers the kinds of field the loader has to read, and logs its life-cycle calls so tests can
// compare order. The defaults matter: a refused value leaves its field at the default, which is
// how the Broken.json check tells "skipped" from "loaded". A field added here must also go into
// the registration block below, or content that names it is reported as unknown.
class LoadProbe : public Component {
public:
    bool mOn = false;                       // bool field
    int mCount = 0;                         // whole number field
    uint8_t mSmall = 0;                     // range-checked whole number (0..255)
    LoadMode mMode = LoadMode::Idle;        // enum by number
    float mSpeed = 0;                       // float field (m/s)
    std::string mLabel;                     // text field
    Vector3 mOffset;                        // vector field (m)
    Quaternion mTurn;                       // rotation from Euler degrees
    Color mTint;                            // colour, alpha defaults to 1
    std::vector<int> mNumbers;              // list field
    LoadRecord mRecord;                     // record field
    Ref<GameObject> mTarget;                // object reference
    Ref<LoadProbe> mBuddy;                  // component reference
    Ref<Transform> mTargetTransform;        // transform reference
    std::vector<Ref<GameObject>> mTargets;  // list of references
    Ref<GameObject> mPrefab;                // template reference ("@Path")

    // The hooks read the object's name when they run, so a trace also shows that naming came
    // first: an instance of Crate renamed by its scene logs "Crate1.Awake", not "Crate.Awake".
    void Awake() override { gLoadTrace.push_back(GetGameObject()->GetName() + ".Awake"); }
    void OnEnable() override { gLoadTrace.push_back(GetGameObject()->GetName() + ".OnEnable"); }
    void Start() override { gLoadTrace.push_back(GetGameObject()->GetName() + ".Start"); }
    void OnDestroy() override { gLoadTrace.push_back(GetGameObject()->GetName() + ".OnDestroy"); }
};

// Has no trace hooks, so an instance that carries it adds no lines to the expected traces.
class LoadExtra : public Component {
public:
    std::string mNote;  // set by a template override
};

// Makes an object "Spawned" in its Awake: shows which scene is active while a scene wakes.
class LoadSpawner : public Component {
public:
    // Create gets no scene argument, so the new object lands in whichever scene is active at that
    // moment; the load mode test reads that scene back.
    void Awake() override { GameObject::Create("Spawned"); }
};

}  // namespace
}  // namespace engine::coretest

using engine::coretest::LoadExtra;
using engine::coretest::LoadProbe;
using engine::coretest::LoadRecord;
using engine::coretest::LoadSpawner;

// Registration sits at global scope, after the namespaces are closed; the using declarations above
// let the macros take the short type names, which are also the names the reports print.
ENGINE_REGISTER_STRUCT(LoadRecord) {
    type.ENGINE_FIELD(mName).ENGINE_FIELD(mLevel);
}

ENGINE_REGISTER_COMPONENT(LoadProbe) {
    type.ENGINE_FIELD(mOn)
        .ENGINE_FIELD(mCount)
        .ENGINE_FIELD(mSmall)
        .ENGINE_FIELD(mMode)
        .ENGINE_FIELD(mSpeed)
        .ENGINE_FIELD(mLabel)
        .ENGINE_FIELD(mOffset)
        .ENGINE_FIELD(mTurn)
        .ENGINE_FIELD(mTint)
        .ENGINE_FIELD(mNumbers)
        .ENGINE_FIELD(mRecord)
        .ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mBuddy)
        .ENGINE_FIELD(mTargetTransform)
        .ENGINE_FIELD(mTargets)
        .ENGINE_FIELD(mPrefab);
}

ENGINE_REGISTER_COMPONENT(LoadExtra) {
    type.ENGINE_FIELD(mNote);
}
// There are no fields to list, but the type still has to be registered: the loader answers a name
// it does not know with "unknown component type".
ENGINE_REGISTER_COMPONENT(LoadSpawner) {}

namespace engine::coretest {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Reached by stepping up from the content directory, so the tests folder has to stay beside that
// directory.
const std::string kFixtureRoot = std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/engine";

// Points the content root at the fixtures for the test and back at the shipped content after.
class SceneLoadTest : public CoreTest {
protected:
    // The trace is a global that outlives a single test, so it is emptied here; otherwise hooks
    // logged by an earlier test in the same process could show up in this one.
    void SetUp() override {
        CoreTest::SetUp();
        Resources::SetContentRoot(kFixtureRoot);
        gLoadTrace.clear();
    }
    // The content root is set through a static call and is not tied to this fixture object, so it
    // has to be put back by hand or later tests in the process would read the fixtures.
    void TearDown() override {
        Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        CoreTest::TearDown();
    }
    // Keeps the order of the input, so comparing the result checks order as well as content.
    // Entries are dereferenced without a check and must not be null.
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* o : objects)
            out.push_back(o->GetName());
        return out;
    }
    // Keeps the runtime's own order, which the expected lists depend on: the scene that was there
    // first, then additive loads in the order they were made.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> out;
        for (Scene* s : runtime.GetScenes())
            out.push_back(s->GetName());
        return out;
    }
    // Hands over the events since the last call and starts afresh, so consecutive checks do not
    // see each other's lines. The clear is needed because a moved-from container is valid but its
    // content is unspecified. Tests also call it for its effect alone, to drop the noise of their
    // set-up.
    static Trace TakeTrace() {
        Trace out = std::move(gLoadTrace);
        gLoadTrace.clear();
        return out;
    }
};

// LoadScene builds and wakes inside the call, so the Awake and OnEnable lines are complete before
// a frame has run, while Start waits for the first frame.
TEST_F(SceneLoadTest, BuildsRootsAndChildrenInFileOrderThenWakesThem) {
    Scene* scene = SceneManager::LoadScene("Order", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(SceneManager::LastReport().reports.empty());
    EXPECT_TRUE(scene->IsLoaded());
    // The Order scene also makes "Spawned" while it wakes. It is not among these roots because an
    // additive load leaves the earlier scene active, and the new object goes there.
    EXPECT_EQ(Names(scene->GetRootGameObjects()), (std::vector<std::string>{"A", "B", "C"}));
    GameObject* a = scene->GetRoot(0);
    ASSERT_EQ(a->ChildCount(), 2u);
    EXPECT_EQ(a->GetChild(0)->GetName(), "A1");
    EXPECT_EQ(a->GetChild(1)->GetName(), "A2");
    // FindChild takes a path relative to the object it is called on, without that object's own
    // name; GetPath starts from the root. Hence "A2/A2a" against "A/A2/A2a".
    EXPECT_EQ(a->FindChild("A2/A2a")->GetPath(), "A/A2/A2a");
    EXPECT_EQ(a->GetTag(), "Player");
    EXPECT_EQ(a->GetLayer(), 8);
    EXPECT_EQ(a->GetChild(1)->GetLayer(), 4);  // "Water"
    EXPECT_EQ(a->GetChild(0)->GetTag(), "Untagged");
    Transform* t = a->GetTransform();
    EXPECT_TRUE(Near(t->GetLocalPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(SameRotation(t->GetLocalRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Near(t->GetLocalScale(), Vector3(2, 2, 2)));
    // C is inactive and B's probe is disabled. That explains the traces below: C has no lines, and
    // B has Awake but neither OnEnable nor Start.
    EXPECT_FALSE(scene->GetRoot(2)->ActiveSelf());
    EXPECT_FALSE(scene->GetRoot(1)->GetComponent<LoadProbe>()->GetEnabled());
    EXPECT_EQ(a->FindChild("A2/A2a")->GetComponent<LoadProbe>()->mCount, 4);

    // All of the scene wakes (hierarchy order, the disabled probe too) before any Start.
    EXPECT_EQ(TakeTrace(), (Trace{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "A2.Awake",
                                  "A2.OnEnable", "A2a.Awake", "A2a.OnEnable", "B.Awake"}));
    // A step of zero seconds still counts as a frame and runs the pending Start calls.
    runtime.Frame(0);
    EXPECT_EQ(TakeTrace(), (Trace{"A.Start", "A1.Start", "A2.Start", "A2a.Start"}));
}

TEST_F(SceneLoadTest, ReferencesResolveByIdPathAndTemplateAfterTheWholeFile) {
    Scene* scene = SceneManager::LoadScene("Refs", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    // The streamed text is evaluated only when the check fails, that is when the list is not
    // empty, so calling front() here cannot hit an empty list.
    EXPECT_TRUE(SceneManager::LastReport().reports.empty()) << SceneManager::LastReport().reports.front();
    GameObject* hub = scene->GetRoot(0);
    GameObject* spoke = scene->GetRoot(1);
    GameObject* tip = spoke->GetChild(0);
    GameObject* late = scene->GetRoot(2);
    auto* p = hub->GetComponent<LoadProbe>();
    ASSERT_NE(p, nullptr);

    // The expected values differ from the probe's defaults, so a field the loader skipped would
    // fail here. For mSmall, 200 also lies above the signed 8-bit limit of 127.
    EXPECT_TRUE(p->mOn);
    EXPECT_EQ(p->mCount, -3);
    EXPECT_EQ(p->mSmall, 200);
    EXPECT_EQ(p->mMode, LoadMode::Busy);
    EXPECT_FLOAT_EQ(p->mSpeed, 2.0f);
    EXPECT_EQ(p->mLabel, "hub");
    EXPECT_TRUE(Near(p->mOffset, Vector3(1, 2, 3)));
    EXPECT_TRUE(SameRotation(p->mTurn, Quaternion::Euler(0, 90, 0)));
    EXPECT_FLOAT_EQ(p->mTint.g, 0.5f);
    EXPECT_FLOAT_EQ(p->mTint.a, 1.0f);
    EXPECT_EQ(p->mNumbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->mRecord.mName, "rec");
    EXPECT_EQ(p->mRecord.mLevel, 2);

    // A reference can point to an object further down the file, so references have to be resolved
    // in a step after the objects are built; resolving them on reading would find nothing for
    // "#late".
    EXPECT_EQ(p->mTarget.Get(), late);                           // "#late", defined after the referring entry
    EXPECT_EQ(p->mBuddy.Get(), tip->GetComponent<LoadProbe>());  // the first LoadProbe, not component 0
    EXPECT_EQ(p->mBuddy->mCount, 9);
    EXPECT_EQ(p->mTargetTransform.Get(), spoke->GetTransform());  // "/Spoke"
    ASSERT_EQ(p->mTargets.size(), 3u);
    EXPECT_EQ(p->mTargets[0].Get(), late);
    EXPECT_EQ(p->mTargets[1].Get(), tip);
    // An empty reference keeps its place in the list, so the size stays 3 and the items before it
    // keep their indices.
    EXPECT_FALSE(p->mTargets[2]);
    // Asking for the template again gives the same object the field points to: a template
    // reference leads to the stored template, not to a copy in the scene.
    GameObject* crate = Resources::LoadTemplate("Props/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(p->mPrefab.Get(), crate);
    EXPECT_TRUE(crate->GetScene()->IsTemplateStore());
}

TEST_F(SceneLoadTest, TemplateInstancesTakeOverridesAndKeepTheRest) {
    Scene* scene = SceneManager::LoadScene("Templates", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(SceneManager::LastReport().reports.empty()) << SceneManager::LastReport().reports.front();
    ASSERT_EQ(scene->RootCount(), 3u);
    GameObject* first = scene->GetRoot(0);
    GameObject* second = scene->GetRoot(1);
    GameObject* shelf = scene->GetRoot(2);

    EXPECT_EQ(first->GetName(), "Crate1");
    EXPECT_TRUE(Near(first->GetTransform()->GetLocalPosition(), Vector3(5, 0, 0)));
    // An override for a component type the template already has is merged into that component. A
    // second probe here would mean it had been added instead.
    ASSERT_EQ(first->GetComponents<LoadProbe>().size(), 1u);  // the override set the copy's probe
    auto* fp = first->GetComponent<LoadProbe>();
    // mCount comes from the override while mLabel, which the override leaves alone, keeps the
    // template's text.
    EXPECT_EQ(fp->mCount, 5);
    EXPECT_EQ(fp->mLabel, "crate");
    ASSERT_NE(first->GetComponent<LoadExtra>(), nullptr);
    EXPECT_EQ(first->GetComponent<LoadExtra>()->mNote, "added");
    EXPECT_EQ(Names({first->GetChild(0), first->GetChild(1)}), (std::vector<std::string>{"Lid", "Handle"}));
    EXPECT_EQ(fp->mTarget.Get(), first->GetChild(0));  // the template's own reference, remapped

    EXPECT_EQ(second->GetName(), "Crate");
    // The second copy reads 1 where the first reads 5, so the override stayed on its own instance
    // and did not leak into the shared template.
    EXPECT_EQ(second->GetComponent<LoadProbe>()->mCount, 1);
    EXPECT_EQ(second->GetComponent<LoadProbe>()->mTarget.Get(), second->GetChild(0));

    GameObject* tmpl = Resources::LoadTemplate("Props/Crate");
    EXPECT_EQ(Resources::LoadTemplate("Props/Crate"), tmpl);  // cached
    EXPECT_EQ(shelf->GetComponent<LoadProbe>()->mPrefab.Get(), tmpl);
    EXPECT_EQ(shelf->GetComponent<LoadProbe>()->mTarget.Get(), second);
    // The stored template stays inactive and unawakened, which is why its probe adds no lines to
    // the trace below.
    EXPECT_FALSE(tmpl->ActiveInHierarchy());
    EXPECT_FALSE(tmpl->GetComponent<LoadProbe>()->HasAwoken());

    // Only the instances and the shelf woke, once each.
    EXPECT_EQ(TakeTrace(), (Trace{"Crate1.Awake", "Crate1.OnEnable", "Crate.Awake", "Crate.OnEnable",
                                  "Shelf.Awake", "Shelf.OnEnable"}));
}

// Chain refers to itself and to Link, and Link refers back to Chain. A template must therefore be
// findable before its own references are resolved; otherwise each lookup would start another load
// and the cycle would not end.
TEST_F(SceneLoadTest, TemplatesMayReferToThemselvesAndToEachOther) {
    GameObject* chain = Resources::LoadTemplate("Props/Chain");
    ASSERT_NE(chain, nullptr);
    GameObject* link = Resources::LoadTemplate("Props/Link");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(chain->GetComponent<LoadProbe>()->mPrefab.Get(), chain);
    EXPECT_EQ(chain->GetComponent<LoadProbe>()->mTarget.Get(), link);
    EXPECT_EQ(link->GetComponent<LoadProbe>()->mPrefab.Get(), chain);
    EXPECT_EQ(runtime.TemplateStore()->RootCount(), 2u);  // each built once

    // A template that contains an instance of itself is refused, not built forever.
    LogCapture log;
    GameObject* nested = Resources::LoadTemplate("Props/Nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ChildCount(), 1u);  // an empty stand-in, as for any missing template
    EXPECT_TRUE(log.Contains("Props/Nested", LogLevel::Error));
}

// One report expected from Broken.json: the path inside the file and a piece of the message.
struct ReportCase {
    // Becomes the test name's suffix, so it must be unique within the suite and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* path;     // path inside the file ("" = the top level)
    const char* message;  // a piece of the report text
};

// Each case is a test of its own that loads the whole of Broken.json, so a case also shows that
// the file's other faults do not hide its report.
class LoaderReports : public SceneLoadTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(LoaderReports, NameTheFileAndThePath) {
    const ReportCase& k = GetParam();
    LogCapture log;
    Scene* scene = SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);  // a bad file still loads what it can
    const auto& reports = SceneManager::LastReport().reports;
    // For mCount this gives "Broken.json: objects[0].components[1].mCount: ", and for the top
    // level "Broken.json: : ". The closing colon pins the full path: a case for "objects[0]" is
    // not met by a report on "objects[0].components[0]".
    const std::string at = std::string("Broken.json: ") + k.path + ": ";
    bool found = false;
    // Path and message must occur in the same report; finding them in two different ones does not
    // count.
    for (const auto& r : reports)
        found = found || (r.find(at) != std::string::npos && r.find(k.message) != std::string::npos);
    EXPECT_TRUE(found) << "no report '" << at << "..." << k.message << "'; got:\n"
                       << ::testing::PrintToString(reports);
    EXPECT_TRUE(log.Contains(k.message, LogLevel::Error));

    // What was valid is built.
    GameObject* bad = scene->GetRoot(0);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetName(), "Bad");
    ASSERT_NE(bad->FindChild("Kid"), nullptr);
    EXPECT_EQ(bad->FindChild("Kid")->GetComponent<LoadProbe>()->mCount, 8);
    // The text given for mCount was refused, so the field holds its default of 0, yet the
    // component itself was still built.
    EXPECT_EQ(bad->GetComponent<LoadProbe>()->mCount, 0);
}

// Paths use positions as written in the file: the probe stays components[1] although components[0]
// has an unknown type and is not built. Some cases share a message, such as the two for
// 'Props/Missing', and differ by path alone. A new case needs a matching entry in Broken.json,
// which must not disturb the indices used here.
INSTANTIATE_TEST_SUITE_P(
    SceneLoad, LoaderReports,
    ::testing::Values(
        ReportCase{"UnknownSceneKey", "", "unknown key 'extra' in a scene file"},
        ReportCase{"UnknownEntryKey", "objects[0]", "unknown key 'colour'"},
        ReportCase{"UnknownType", "objects[0].components[0]", "unknown component type 'NoSuchType'"},
        ReportCase{"UnknownField", "objects[0].components[1]", "unknown field 'mNope' of LoadProbe"},
        ReportCase{"UnknownRecordField", "objects[0].components[1].mRecord",
                   "unknown field 'mZzz' of LoadRecord"},
        ReportCase{"TextForAWholeNumber", "objects[0].components[1].mCount",
                   "expected a whole number, found"},
        ReportCase{"BoolForANumber", "objects[0].components[1].mSpeed", "expected a number, found"},
        ReportCase{"ShortVector", "objects[0].components[1].mOffset", "expected an array of 3 numbers"},
        ReportCase{"ShortRotation", "objects[0].components[1].mTurn", "expected an array of 3 to 4 numbers"},
        ReportCase{"OutOfRange", "objects[0].components[1].mSmall", "whole number out of range"},
        ReportCase{"NumberForABool", "objects[0].components[1].mOn", "expected true or false"},
        ReportCase{"NumberForAText", "objects[0].components[1].mLabel", "expected a text"},
        ReportCase{"ObjectForAList", "objects[0].components[1].mNumbers", "expected an array"},
        ReportCase{"EnabledNotABool", "objects[0].components[1]", "\"enabled\" is true or false"},
        ReportCase{"UnresolvedId", "objects[0].components[1].mTarget",
                   "unresolved reference: no object with id 'missing'"},
        ReportCase{"NoComponentOfTheType", "objects[0].components[1].mBuddy",
                   "has no component of the field's type"},
        ReportCase{"UnresolvedPathInAList", "objects[0].components[1].mTargets[0]",
                   "no object at path 'Nowhere/At/All'"},
        ReportCase{"UnresolvedTemplateRef", "objects[0].components[1].mPrefab",
                   "no template at resource path 'Props/Missing'"},
        ReportCase{"UnknownLayerName", "objects[0].children[0]", "\"layer\" is 0..31 or a layer name"},
        ReportCase{"MissingTemplate", "objects[1].template", "no template at resource path 'Props/Missing'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, MissingOrUnsafeScenesLoadNothing) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nope", LoadSceneMode::Additive), nullptr);
    // Stops the test if the list is empty, since the next line reads its first item.
    ASSERT_FALSE(SceneManager::LastReport().reports.empty());
    EXPECT_NE(SceneManager::LastReport().reports[0].find("Nope.json"), std::string::npos);
    // Order is a scene that exists, as the check below shows, but a name that steps to a parent
    // folder still gives null.
    EXPECT_EQ(SceneManager::LoadScene("../scenes/Order", LoadSceneMode::Additive), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(SceneManager::SceneExists("Order"));
    EXPECT_FALSE(SceneManager::SceneExists("Nope"));
    // A failed load leaves no half-made scene behind; the one from before is still alone.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Untitled"}));
}

// The operation is passed by value, so the coroutine keeps its own handle across the wait. The
// result goes through a raw pointer, which has to stay valid until the routine has written to it.
Routine AwaitLoad(AsyncOperationPtr op, int64_t* resumedInFrame) {
    co_await op;
    *resumedInFrame = Time::FrameCount();
}

// Exists to own the coroutine. It is added from code and not named in content, so it needs no
// registration.
class Waiter : public Component {};

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Order", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Has to come before the first frame, so that the frame that builds the scene cannot go on to
    // wake it.
    op->SetAllowSceneActivation(false);
    int64_t resumedInFrame = 0;
    GameObject::Create("Waiter")->AddComponent<Waiter>()->StartCoroutine(AwaitLoad(op, &resumedInFrame));
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0);
    EXPECT_EQ(runtime.GetSceneByName("Order"), nullptr);  // nothing is built inside the call

    // One frame takes the load to 0.9: the objects are built, but the scene is not loaded, no hook
    // has run and lookups by name do not find them.
    runtime.Frame(0.02f);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    Scene* scene = runtime.GetSceneByName("Order");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->IsLoaded());
    EXPECT_EQ(scene->RootCount(), 3u);
    EXPECT_TRUE(gLoadTrace.empty());
    EXPECT_EQ(GameObject::Find("A"), nullptr);  // not live: queries do not see it

    // More frames change nothing: the hold lasts until it is lifted, not for a number of frames.
    runtime.RunFrames(3, 0.02f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_TRUE(gLoadTrace.empty());

    op->SetAllowSceneActivation(true);
    int frames = 0;
    // The limit of 10 turns a load that does not finish into a failed check instead of an endless
    // loop. One frame is expected, because just the waking is left to do.
    while (!op->IsDone() && frames < 10) {
        runtime.Frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_TRUE(scene->IsLoaded());
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(TakeTrace().front(), "A.Awake");
    // Zero is the value set at the start, so it means the routine has not resumed, even though the
    // operation finished in the frame just run.
    EXPECT_EQ(resumedInFrame, 0);  // the routine looks in the next frame's pass
    runtime.Frame(0.02f);
    EXPECT_EQ(resumedInFrame, Time::FrameCount());
}

// A failed load still has to end its operation, or a routine waiting on it would wait for good.
TEST_F(SceneLoadTest, AsyncLoadOfAMissingSceneEnds) {
    LogCapture log;
    AsyncOperationPtr op = SceneManager::LoadSceneAsync("Nope", LoadSceneMode::Additive);
    runtime.Frame(0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// The parameter picks the asynchronous load when true; both ways must meet the same expectations.
class LoadModes : public SceneLoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadModes, SingleUnloadsEverySceneButThePersistentOne) {
    const bool async = GetParam();
    GameObject* old = GameObject::Create("Old");
    // The raw pointer dangles once the load destroys the object, so the test asks a Ref, which
    // turns false when its target is gone.
    Ref<GameObject> oldRef(old);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<LoadProbe>();
    runtime.DontDestroyOnLoad(keeper);
    ASSERT_NE(SceneManager::LoadScene("Refs", LoadSceneMode::Additive), nullptr);
    Ref<GameObject> hub(GameObject::Find("Hub"));
    ASSERT_TRUE(hub);
    // Drops the lines from waking Keeper and the Refs scene, so the trace read later covers just
    // the Single load.
    TakeTrace();

    Scene* loaded = nullptr;
    if (async) {
        AsyncOperationPtr op = SceneManager::LoadSceneAsync("Order", LoadSceneMode::Single);
        // The cap of 5 frames keeps a stuck load from hanging the test; the assertion after the
        // loop then reports it.
        for (int i = 0; i < 5 && !op->IsDone(); ++i)
            runtime.Frame(0);
        ASSERT_TRUE(op->IsDone());
        loaded = runtime.GetSceneByName("Order");
    } else {
        loaded = SceneManager::LoadScene("Order", LoadSceneMode::Single);
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(hub);
    EXPECT_EQ(runtime.GetSceneByName("Refs"), nullptr);
    EXPECT_EQ(runtime.GetActiveScene(), loaded);
    ASSERT_NE(GameObject::Find("Spawned"), nullptr);
    EXPECT_EQ(GameObject::Find("Spawned")->GetScene(), loaded);  // made while the scene woke
    EXPECT_EQ(keeper->GetScene(), runtime.PersistentScene());
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    // Both the starting scene and Refs are gone, so Single replaces the additively loaded scenes
    // too, not just the active one.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"DontDestroyOnLoad", "Order"}));
    // The old scenes go before the new one wakes; the persistent object stays.
    const Trace trace = TakeTrace();
    const auto hubGone = std::find(trace.begin(), trace.end(), "Hub.OnDestroy");
    const auto firstAwake = std::find(trace.begin(), trace.end(), "A.Awake");
    // Both entries must be present before their positions are compared. A missing "A.Awake" would
    // give the end position, which is larger than any real index, and the order check would pass
    // for the wrong reason.
    EXPECT_NE(hubGone, trace.end());
    EXPECT_NE(firstAwake, trace.end());
    EXPECT_LT(hubGone - trace.begin(), firstAwake - trace.begin());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Keeper.OnDestroy"), 0);
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, LoadModes, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Async") : std::string("AtOnce");
});

TEST_F(SceneLoadTest, AdditiveLoadsStackAndUnloadByName) {
    ASSERT_NE(SceneManager::LoadScene("Order", LoadSceneMode::Additive), nullptr);
    ASSERT_NE(SceneManager::LoadScene("Refs", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Untitled", "Order", "Refs"}));
    Ref<GameObject> a(GameObject::Find("A"));
    Ref<GameObject> hub(GameObject::Find("Hub"));
    ASSERT_TRUE(a);
    TakeTrace();

    // The unload takes effect inside the call: the Ref is empty and OnDestroy is logged without a
    // frame in between.
    EXPECT_TRUE(SceneManager::UnloadScene("Order"));
    EXPECT_FALSE(a);
    EXPECT_TRUE(hub);
    const Trace trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.OnDestroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.OnDestroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Hub.OnDestroy"), 0);
    // The scene is already gone, so a repeated unload returns false, the same answer as for a name
    // that was not loaded.
    EXPECT_FALSE(SceneManager::UnloadScene("Order"));
    EXPECT_FALSE(SceneManager::UnloadScene("Nope"));

    // Unlike the direct call, this leaves the scene standing until the next frame, so hub is still
    // valid right after it.
    AsyncOperationPtr op = SceneManager::UnloadSceneAsync("Refs");
    EXPECT_TRUE(hub);
    runtime.Frame(0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(hub);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(SceneLoadTest, ResourcesReadBelowTheResourcesFolderOnly) {
    // Load paths leave out the extension, while ListAll returns it: "Texts/Hello" here is
    // "Texts/Hello.txt" in the list below.
    auto text = Resources::LoadText("Texts/Hello");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "hello from the fixture\n");
    EXPECT_FALSE(Resources::LoadText("../scenes/Order").has_value());
    EXPECT_FALSE(Resources::LoadText("Texts/Missing").has_value());
    // The whole list is compared in order, so a fixture file added under the resources folder must
    // be added here as well.
    EXPECT_EQ(Resources::ListAll(),
              (std::vector<std::string>{"Props/Chain.json", "Props/Crate.json", "Props/Link.json",
                                        "Props/Nested.json", "Texts/Hello.txt"}));
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Props/Missing"), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::coretest

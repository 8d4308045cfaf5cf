// Component lookups by C++ type around an object, and scene queries by name, path and tag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/LifecycleProbe.hpp"

namespace engine::coretest {
namespace {

// Registered types for the lookup table: a base, a subclass that also implements an interface,
// an unrelated type, and a subclass nobody registered.
class Hearing {
public:
    virtual ~Hearing() = default;
    virtual int Heard() const = 0;
};
class QueryBase : public Component {};
class QueryArmed : public QueryBase, public Hearing {
public:
    int Heard() const override { return 7; }
};
class QueryPlain : public Component {};
class QueryUnlisted : public QueryArmed {};

}  // namespace
}  // namespace engine::coretest

ENGINE_REGISTER_COMPONENT(engine::coretest::QueryBase) {}
ENGINE_REGISTER_COMPONENT(engine::coretest::QueryArmed) {
    type.Base<engine::coretest::QueryBase>();
}
ENGINE_REGISTER_COMPONENT(engine::coretest::QueryPlain) {}

namespace engine::coretest {
namespace {

using Special = OrderedProbe<5>;  // a Probe subclass

// Root [probe r] > A [special a] > A1 [probe a1]
//                > B (inactive) [probe b]
//                > C [probe c1, special c2]
class QueryTest : public ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root);
        a1 = GameObject::Create("A1", a);
        b = GameObject::Create("B", root);
        c = GameObject::Create("C", root);
        AddProbe(root, "r");
        AddProbe<Special>(a, "a");
        AddProbe(a1, "a1");
        AddProbe(b, "b");
        AddProbe(c, "c1");
        AddProbe<Special>(c, "c2");
        b->SetActive(false);
    }
    static std::vector<std::string> Ids(const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (auto* p : probes)
            out.push_back(p->id);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* o : objects)
            out.push_back(o->GetPath());
        return out;
    }
    GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(QueryTest, ComponentLookupsMatchByTypeInHierarchyOrder) {
    EXPECT_EQ(c->GetComponent<Probe>()->id, "c1");  // a base class finds the first match
    EXPECT_EQ(c->GetComponent<Special>()->id, "c2");
    EXPECT_EQ(Ids(c->GetComponents<Probe>()), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(c->GetComponent<Transform>(), c->GetTransform());
    EXPECT_EQ(root->GetComponentInChildren<Special>()->id, "a");
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Probe>()),
              (std::vector<std::string>{"r", "a", "a1", "c1", "c2"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"r", "a", "a1", "b", "c1", "c2"}));
    EXPECT_EQ(b->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Probe>(true)->id, "b");
    EXPECT_EQ(a1->GetComponentInParent<Special>()->id, "a");
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->id, "a1");
    EXPECT_EQ(a1->GetComponent<Special>(), nullptr);
}

// Lookups answer from a table kept per asked type and registered type: the answers must be what a
// cast gives, for bases, interfaces, misses, and types outside the registry, asked more than once.
TEST_F(QueryTest, ComponentLookupsByRegisteredTypeMatchTheCast) {
    GameObject* go = GameObject::Create("Mixed", root);
    auto* plain = go->AddComponent<QueryPlain>();
    auto* armed = go->AddComponent<QueryArmed>();
    auto* unlisted = go->AddComponent<QueryUnlisted>();
    GameObject* bare = GameObject::Create("Bare", root);
    bare->AddComponent<QueryPlain>();
    ASSERT_NE(armed->GetTypeIndex(), -1);
    EXPECT_EQ(unlisted->GetTypeIndex(), -1);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(go->GetComponent<QueryPlain>(), plain) << pass;
        EXPECT_EQ(go->GetComponent<QueryBase>(), armed) << pass;
        EXPECT_EQ(go->GetComponents<QueryBase>(), (std::vector<QueryBase*>{armed, unlisted})) << pass;
        EXPECT_EQ(go->GetComponent<QueryUnlisted>(), unlisted) << pass;
        Hearing* hearing = go->GetComponent<Hearing>();
        ASSERT_EQ(hearing, static_cast<Hearing*>(armed)) << pass;
        EXPECT_EQ(hearing->Heard(), 7) << pass;
        EXPECT_EQ(go->GetComponents<Hearing>().size(), 2u) << pass;
        EXPECT_EQ(bare->GetComponent<QueryBase>(), nullptr) << pass;
        EXPECT_EQ(bare->GetComponent<Hearing>(), nullptr) << pass;
        EXPECT_EQ(root->GetComponentsInChildren<QueryArmed>().size(), 2u) << pass;
        EXPECT_EQ(go->GetComponent<Component>(), go->GetTransform()) << pass;
    }
}

TEST_F(QueryTest, FindSeesActiveObjectsOfLiveScenesInLoadOrder) {
    Scene* other = runtime.CreateScene("Other");
    GameObject* otherA = GameObject::CreateIn(other, "A");
    GameObject* otherB = GameObject::CreateIn(other, "B");
    GameObject::CreateIn(runtime.CreateBuildingScene("Building"), "Hidden");

    EXPECT_EQ(GameObject::Find("A"), a);           // the first scene first, depth first
    EXPECT_EQ(GameObject::Find("B"), otherB);      // Root/B is inactive
    EXPECT_EQ(GameObject::Find("Root/A/A1"), a1);  // a path
    EXPECT_EQ(GameObject::Find("A/A1"), a1);       // a path may start below a root
    EXPECT_EQ(GameObject::Find("/A"), otherA);     // a leading "/" wants a root
    EXPECT_EQ(GameObject::Find("/A/A1"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/B"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // not live
    EXPECT_EQ(GameObject::Find("Nobody"), nullptr);

    a1->SetTag("Enemy");
    c->SetTag("Enemy");
    b->SetTag("Enemy");
    otherB->SetTag("Enemy");
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a1);
    EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Enemy")),
              (std::vector<std::string>{"Root/A/A1", "Root/C", "B"}));
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), root);
}

// Tag queries read a list kept by the lifecycle: it must follow tag changes, activation,
// re-parenting, sibling order and destruction.
TEST_F(QueryTest, TagQueriesFollowTheLifecycle) {
    struct Step {
        const char* name;                // what is done
        std::function<void()> act;       // the change
        std::vector<std::string> found;  // FindGameObjectsWithTag("Enemy") afterwards
    };
    const Step steps[] = {
        {"tagged while inactive", [this] { b->SetTag("Enemy"); }, {}},
        {"activated", [this] { b->SetActive(true); }, {"Root/B"}},
        {"more tagged",
         [this] {
             a1->SetTag("Enemy");
             c->SetTag("Enemy");
         },
         {"Root/A/A1", "Root/B", "Root/C"}},
        {"siblings reordered", [this] { c->SetSiblingIndex(0); }, {"Root/C", "Root/A/A1", "Root/B"}},
        {"parent switched off", [this] { a->SetActive(false); }, {"Root/C", "Root/B"}},
        {"moved from under it",
         [this] { a1->GetTransform()->SetParent(c->GetTransform()); },
         {"Root/C", "Root/C/A1", "Root/B"}},
        {"moved under it",
         [this] { b->GetTransform()->SetParent(a->GetTransform()); },
         {"Root/C", "Root/C/A1"}},
        {"retagged", [this] { c->SetTag("Friend"); }, {"Root/C/A1"}},
        {"destroyed", [this] { runtime.DestroyImmediate(c); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Enemy")), step.found) << step.name;
        GameObject* first = GameObject::FindWithTag("Enemy");
        EXPECT_EQ(first ? first->GetPath() : "", step.found.empty() ? "" : step.found.front()) << step.name;
    }
}

TEST_F(QueryTest, ObjectBasics) {
    EXPECT_EQ(root->GetTag(), "Untagged");
    EXPECT_EQ(root->GetLayer(), 0);
    EXPECT_NE(root->GetInstanceID(), a->GetInstanceID());
    EXPECT_NE(root->GetInstanceID(), root->GetTransform()->GetInstanceID());
    EXPECT_EQ(root->Components().front().get(), root->GetTransform());
    root->SetLayer(31);
    EXPECT_EQ(root->GetLayer(), 31);
    LogCapture log;
    root->SetLayer(32);
    root->SetLayer(-1);
    EXPECT_EQ(root->GetLayer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_FALSE(b->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_TRUE(c->GetComponent<Probe>()->IsActiveAndEnabled());
}

}  // namespace
}  // namespace engine::coretest

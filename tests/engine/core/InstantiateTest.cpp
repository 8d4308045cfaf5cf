// Instantiate: field copies, reference remapping into the copied tree, waking only once the
// tree is complete, active flags, names and the component overload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

namespace engine::coretest {
namespace {

// A record with a reference, to check remapping through registered records.
struct CloneLink {
    Ref<GameObject> mTarget;  // object the link points at
    int mWeight = 0;          // plain value carried along
};

// What each CloneProbe saw in its Awake and OnEnable, in call order.
std::vector<std::string> gCloneNotes;

class CloneProbe : public Component {
public:
    int mValue = 0;                      // plain value
    std::string mLabel;                  // plain text
    Ref<GameObject> mInside;             // usually an object of the same tree
    Ref<GameObject> mOutside;            // usually an object outside the tree
    Ref<Transform> mInsideTransform;     // a transform of the same tree
    Ref<CloneProbe> mPeer;               // a component of the same tree
    std::vector<Ref<GameObject>> mList;  // mixed inside and outside references
    CloneLink mLink;                     // a record holding a reference
    std::vector<CloneLink> mLinks;       // records in a list
    Event mOnFire;                       // bound calls with targets
    int mUnregistered = 0;               // not in the field list: not copied

    // Builds one note per wake from the references as they stand at that moment, so a target that
    // is not yet built or remapped changes the text. Null references add nothing: a probe with
    // neither mInside nor mPeer leaves just "<name>.Awake".
    void Awake() override {
        // Everything the copy refers to must already be the copy, fully built.
        GameObject* self = GetGameObject();
        std::string note = self->GetName() + ".Awake";
        if (mInside) {
            // Checked in both directions because the root's probe points down at its child while
            // the child's probe points up at the root.
            const bool inTree = mInside->IsChildOf(self) || self->IsChildOf(mInside.Get());
            note += std::string(" inside:") + (inTree ? "in-tree" : "elsewhere") +
                    (mInside->GetComponent<CloneProbe>() ? "+probe" : "");
        }
        // "+back" appears only if the peer's own mPeer already leads to this component, so it
        // proves that both ends of the cycle were remapped before the first Awake.
        if (mPeer)
            note += " peer:" + std::to_string(mPeer->mValue) + (mPeer->mPeer.Get() == this ? "+back" : "");
        gCloneNotes.push_back(note);
    }
    void OnEnable() override { gCloneNotes.push_back(GetGameObject()->GetName() + ".OnEnable"); }
};

// A component type the registry does not know.
class NotRegistered : public Component {};

}  // namespace
}  // namespace engine::coretest

using engine::coretest::CloneLink;
using engine::coretest::CloneProbe;

// Registering the record's fields is what lets a reference inside mLink or an element of mLinks be
// found and remapped, not only direct Ref members.
ENGINE_REGISTER_STRUCT(CloneLink) {
    type.ENGINE_FIELD(mTarget).ENGINE_FIELD(mWeight);
}

// mUnregistered is left out of this list. SetUp gives it 99 in the original, and the copy is
// expected to keep the default 0.
ENGINE_REGISTER_COMPONENT(CloneProbe) {
    type.ENGINE_FIELD(mValue)
        .ENGINE_FIELD(mLabel)
        .ENGINE_FIELD(mInside)
        .ENGINE_FIELD(mOutside)
        .ENGINE_FIELD(mInsideTransform)
        .ENGINE_FIELD(mPeer)
        .ENGINE_FIELD(mList)
        .ENGINE_FIELD(mLink)
        .ENGINE_FIELD(mLinks)
        .ENGINE_FIELD(mOnFire);
}

namespace engine::coretest {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Root [probe] > Child [probe] > Leaf, plus Other outside the tree.
class InstantiateTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The note list is a global shared by the tests in this file, so entries from an earlier
        // test must go before this one starts.
        gCloneNotes.clear();
        root = GameObject::Create("Root");
        root->SetTag("Player");
        root->SetLayer(8);
        root->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
        child = GameObject::Create("Child", root);
        child->GetTransform()->SetLocalPosition(Vector3(0, 1, 0));
        leaf = GameObject::Create("Leaf", child);
        other = GameObject::Create("Other");
        rootProbe = root->AddComponent<CloneProbe>();
        childProbe = child->AddComponent<CloneProbe>();
        rootProbe->mValue = 7;
        rootProbe->mLabel = "root";
        rootProbe->mInside = child;
        rootProbe->mOutside = other;
        rootProbe->mInsideTransform = leaf->GetTransform();
        rootProbe->mPeer = childProbe;
        // One entry per outcome: a descendant and the root itself become their copies, while the
        // outside object stays as it is. The order matters, since the test compares by index.
        rootProbe->mList = {child, other, root};
        rootProbe->mLink = {leaf, 3};
        rootProbe->mLinks = {{root, 1}, {other, 2}};
        // No test here fires these calls. They exist so that the targets inside an Event's call
        // list are checked for remapping as well.
        EventArg off;
        off.kind = EventArg::Kind::Bool;
        rootProbe->mOnFire.mCalls = {{child, "SetActive", off}, {other, "SetActive", off}};
        rootProbe->mUnregistered = 99;
        childProbe->mValue = 5;
        // The child refers back up to the root and to its probe, which closes a cycle. A copier
        // that filled references while still creating objects would meet targets that have no copy
        // yet.
        childProbe->mInside = root;
        childProbe->mPeer = rootProbe;
        // The probes were added to active objects and so woke during setup. Dropping those notes
        // leaves only what a later Instantiate causes.
        gCloneNotes.clear();
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
    CloneProbe* rootProbe = nullptr;
    CloneProbe* childProbe = nullptr;
};

TEST_F(InstantiateTest, CopiesRegisteredFieldsAndRemapsReferencesIntoTheCopy) {
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // The fatal checks guard the GetChild(0) calls and the component pointers used below, so a
    // wrong tree shape ends the test instead of dereferencing a bad result.
    ASSERT_EQ(copy->ChildCount(), 1u);
    GameObject* copyChild = copy->GetChild(0);
    ASSERT_EQ(copyChild->ChildCount(), 1u);
    GameObject* copyLeaf = copyChild->GetChild(0);
    auto* cp = copy->GetComponent<CloneProbe>();
    auto* ccp = copyChild->GetComponent<CloneProbe>();
    ASSERT_NE(cp, nullptr);
    ASSERT_NE(ccp, nullptr);

    // Only the top object of the copy gets the "(Clone)" suffix. Descendants keep their names, as
    // the next check shows.
    EXPECT_EQ(copy->GetName(), "Root(Clone)");
    EXPECT_EQ(copyChild->GetName(), "Child");
    EXPECT_EQ(copy->GetTag(), "Player");
    EXPECT_EQ(copy->GetLayer(), 8);
    EXPECT_TRUE(Near(copy->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(copyChild->GetTransform()->GetLocalPosition(), Vector3(0, 1, 0)));
    EXPECT_EQ(copy->GetScene(), runtime.GetActiveScene());
    EXPECT_EQ(copy->GetParent(), nullptr);

    EXPECT_EQ(cp->mValue, 7);
    EXPECT_EQ(cp->mLabel, "root");
    EXPECT_EQ(cp->mUnregistered, 0);
    EXPECT_EQ(cp->mInside.Get(), copyChild);
    EXPECT_EQ(cp->mOutside.Get(), other);
    // The leaf carries no probe, so this shows that references to a Transform are remapped for any
    // object in the tree, not only for those with registered test components.
    EXPECT_EQ(cp->mInsideTransform.Get(), copyLeaf->GetTransform());
    EXPECT_EQ(cp->mPeer.Get(), ccp);
    ASSERT_EQ(cp->mList.size(), 3u);
    EXPECT_EQ(cp->mList[0].Get(), copyChild);
    EXPECT_EQ(cp->mList[1].Get(), other);
    EXPECT_EQ(cp->mList[2].Get(), copy);
    EXPECT_EQ(cp->mLink.mTarget.Get(), copyLeaf);
    EXPECT_EQ(cp->mLink.mWeight, 3);
    ASSERT_EQ(cp->mLinks.size(), 2u);
    EXPECT_EQ(cp->mLinks[0].mTarget.Get(), copy);
    EXPECT_EQ(cp->mLinks[1].mTarget.Get(), other);
    EXPECT_EQ(cp->mLinks[1].mWeight, 2);
    ASSERT_EQ(cp->mOnFire.mCalls.size(), 2u);
    EXPECT_EQ(cp->mOnFire.mCalls[0].target.Get(), copyChild);
    EXPECT_EQ(cp->mOnFire.mCalls[1].target.Get(), other);
    EXPECT_EQ(ccp->mInside.Get(), copy);
    EXPECT_EQ(ccp->mPeer.Get(), cp);

    // The original is untouched.
    EXPECT_EQ(rootProbe->mInside.Get(), child);
    EXPECT_EQ(rootProbe->mPeer.Get(), childProbe);
    EXPECT_EQ(childProbe->mPeer.Get(), rootProbe);
}

TEST_F(InstantiateTest, CopyWakesOnlyOnceTheWholeTreeIsBuiltAndRemapped) {
    Instantiate(root);
    // The root's copy wakes first, yet already sees the child's probe with its value 5 and its
    // link back. The child then reads 7 from the root. Within each object OnEnable directly
    // follows Awake, and parents come before children.
    EXPECT_EQ(gCloneNotes, (std::vector<std::string>{
                               "Root(Clone).Awake inside:in-tree+probe peer:5+back", "Root(Clone).OnEnable",
                               "Child.Awake inside:in-tree+probe peer:7+back", "Child.OnEnable"}));
}

TEST_F(InstantiateTest, ActiveFlagsAndDisabledComponentsSurviveTheCopy) {
    // The two switches act differently: an inactive object keeps its components from waking at
    // all, while a disabled component on an active object still gets Awake but no OnEnable.
    child->SetActive(false);
    rootProbe->SetEnabled(false);
    gCloneNotes.clear();
    GameObject* copy = Instantiate(root);
    GameObject* copyChild = copy->GetChild(0);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copyChild->ActiveSelf());
    EXPECT_FALSE(copy->GetComponent<CloneProbe>()->GetEnabled());
    EXPECT_FALSE(copyChild->GetComponent<CloneProbe>()->HasAwoken());
    ASSERT_EQ(gCloneNotes.size(), 1u);  // the disabled root probe wakes, nothing enables
    // 17 is the length of "Root(Clone).Awake", so the inside and peer parts that follow are
    // ignored.
    EXPECT_EQ(gCloneNotes[0].substr(0, 17), "Root(Clone).Awake");

    // An inactive original gives an inactive copy that wakes on its first activation.
    root->SetActive(false);
    gCloneNotes.clear();
    GameObject* asleep = Instantiate(root);
    EXPECT_FALSE(asleep->ActiveSelf());
    EXPECT_TRUE(gCloneNotes.empty());
    asleep->SetActive(true);
    // One note again: the copied root probe is still disabled, so it only gets Awake, and the
    // copied child has its own flag off and stays asleep.
    EXPECT_EQ(gCloneNotes.size(), 1u);
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysMatchingComponent) {
    // With two probes of the same type on the object, returning the first match by type would give
    // the wrong one. The copy must correspond by position, hence index 1 below.
    CloneProbe* second = child->AddComponent<CloneProbe>();
    second->mValue = 42;
    second->mInside = root;
    CloneProbe* copy = Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->mValue, 42);
    GameObject* go = copy->GetGameObject();
    EXPECT_EQ(go->GetName(), "Child(Clone)");  // the component's own object is copied
    EXPECT_EQ(go->GetParent(), nullptr);
    EXPECT_EQ(go->GetComponents<CloneProbe>().size(), 2u);
    EXPECT_EQ(go->GetComponents<CloneProbe>()[1], copy);
    EXPECT_EQ(copy->mInside.Get(), root);  // outside the copied subtree: kept

    Transform* place = other->GetTransform();
    // The overload with a pose and parent applies the pose to the copied object that owns the
    // component, not to the component's original.
    CloneProbe* placed = Instantiate(second, Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), place);
    EXPECT_EQ(placed->GetGameObject()->GetParent(), other);
    EXPECT_TRUE(Near(placed->GetTransform()->GetPosition(), Vector3(5, 0, 0)));
    EXPECT_TRUE(SameRotation(placed->GetTransform()->GetRotation(), Quaternion::Euler(0, 90, 0)));
    // A null original yields null. The type is spelled out because it cannot be deduced from
    // nullptr.
    EXPECT_EQ(Instantiate<CloneProbe>(nullptr), nullptr);
}

TEST_F(InstantiateTest, PlacementUnderAParentOrAtAWorldPose) {
    Transform* host = other->GetTransform();
    // The host is moved and turned so that local and world poses differ. With an identity parent
    // the checks below could not tell one from the other.
    host->SetPosition(Vector3(10, 0, 0));
    host->SetRotation(Quaternion::Euler(0, 90, 0));

    GameObject* under = Instantiate(root, host);
    EXPECT_EQ(under->GetParent(), other);
    // With only a parent given, the original's local pose is kept, so the copy's world position
    // moves along with the host.
    EXPECT_TRUE(Near(under->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3)));

    GameObject* at = Instantiate(root, Vector3(0, 5, 0), Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(at->GetParent(), nullptr);
    EXPECT_TRUE(Near(at->GetTransform()->GetPosition(), Vector3(0, 5, 0)));
    EXPECT_TRUE(SameRotation(at->GetTransform()->GetRotation(), Quaternion::Euler(0, 0, 45)));

    GameObject* both = Instantiate(root, Vector3(0, 5, 0), Quaternion::identity(), host);
    EXPECT_EQ(both->GetParent(), other);
    // With both a pose and a parent, the pose is in world space: the copy's local pose has to undo
    // the host's offset of 10 and its 90 degree turn to end up at (0, 5, 0) with no rotation.
    EXPECT_TRUE(Near(both->GetTransform()->GetPosition(), Vector3(0, 5, 0)));
    EXPECT_TRUE(SameRotation(both->GetTransform()->GetRotation(), Quaternion::identity()));
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreNotCopied) {
    root->AddComponent<NotRegistered>();
    // The capture is created before the copy so that it is already listening when the warning is
    // logged.
    LogCapture log;
    GameObject* copy = Instantiate(root);
    // An unknown component type is skipped with a warning rather than failing the whole copy; the
    // registered probe beside it still arrives.
    EXPECT_EQ(copy->GetComponent<NotRegistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<CloneProbe>(), nullptr);
    EXPECT_TRUE(log.Contains("no registered type", LogLevel::Warning));
}

}  // namespace
}  // namespace engine::coretest

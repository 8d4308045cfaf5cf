// Transforms: world and local poses through a rotated, scaled parent, re-parenting, conversions,
// rotations, LookAt, lossy scale, sibling order and the Euler conventions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"
#include "tests/engine/support/MathTestUtil.hpp"

namespace engine::coretest {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// A parent at (1, 2, 3), turned 90 degrees to the right (heading), scaled by 2.
class TransformTest : public CoreTest {
protected:
    // With this pose a local point (x, y, z) under the parent lands in the world at (1 + 2z, 2 +
    // 2y, 3 - 2x): the heading takes local z to world +x and local x to world -z. The expected
    // values in the tests below follow from this.
    void SetUp() override {
        CoreTest::SetUp();
        parent = GameObject::Create("Parent")->GetTransform();
        parent->SetLocalPosition(Vector3(1, 2, 3));
        parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale(Vector3(2, 2, 2));
    }
    // Without a parent the object is made at the root, where its local pose is also its world
    // pose.
    Transform* Make(const char* name, Transform* under = nullptr) {
        return GameObject::Create(name, under ? under->GetGameObject() : nullptr)->GetTransform();
    }
    Transform* parent = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesThroughARotatedScaledParent) {
    Transform* child = Make("Child", parent);
    child->SetLocalPosition(Vector3(1, 0, 0));
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Local (1, 0, 0) is doubled, turned to (0, 0, -2) and moved by (1, 2, 3).
    EXPECT_TRUE(Near(child->GetPosition(), Vector3(1, 2, 1)));
    EXPECT_TRUE(SameRotation(child->GetRotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child->Forward(), Vector3(0, 0, -1)));
    // The two headings add up to 180 degrees, so the child's forward is world -z. One unit along
    // it is 2 in the world through the parent's scale: z goes from 1 to -1.
    EXPECT_TRUE(Near(child->TransformPoint(Vector3(0, 0, 1)), Vector3(1, 2, -1)));

    child->SetPosition(Vector3(1, 2, 5));
    // The way back: the offset from the parent is (0, 0, 2), and 3 - 2x = 5 gives x = -1.
    EXPECT_TRUE(Near(child->GetLocalPosition(), Vector3(-1, 0, 0)));
    child->SetRotation(Quaternion::identity());
    // Facing world forward under a parent turned by 90 needs a local heading of -90, which reads
    // back as 270.
    EXPECT_TRUE(Near(child->GetLocalEulerAngles(), Vector3(0, 270, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(child->GetRotation(), Quaternion::identity()));
}

// One way of parenting an object that starts at world (3, 0, 0) with scale 1 and a roll of 30
// degrees.
struct ReparentCase {
    const char* name;
    bool keepWorld;  // worldPositionStays
    Vector3 world;   // world position after parenting
    Vector3 local;   // local position after parenting
    Vector3 scale;   // local scale after parenting
};

class Reparent : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldOrTheLocalPose) {
    const ReparentCase& k = GetParam();
    Transform* t = Make("T");
    t->SetLocalPosition(Vector3(3, 0, 0));
    t->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // Taken while the object is still a root, so it is both the local and the world rotation and
    // can be compared with whichever of the two the case keeps.
    const Quaternion before = t->GetRotation();
    t->SetParent(parent, k.keepWorld);
    EXPECT_EQ(t->GetParent(), parent);
    EXPECT_TRUE(Near(t->GetPosition(), k.world));
    EXPECT_TRUE(Near(t->GetLocalPosition(), k.local));
    EXPECT_TRUE(Near(t->GetLocalScale(), k.scale));
    EXPECT_TRUE(SameRotation(k.keepWorld ? t->GetRotation() : t->GetLocalRotation(), before));

    // Back to the root keeping the world pose: local becomes world.
    const Vector3 world = t->GetPosition();
    const Quaternion rot = t->GetRotation();
    const Vector3 lossy = t->GetLossyScale();
    // The second argument is left to its default, which keeps the world pose. The parent's scale
    // is the same on all axes, so the lossy scale describes the world scale fully and can become
    // the local one.
    t->SetParent(nullptr);
    EXPECT_EQ(t->GetParent(), nullptr);
    EXPECT_TRUE(Near(t->GetLocalPosition(), world));
    EXPECT_TRUE(SameRotation(t->GetLocalRotation(), rot));
    EXPECT_TRUE(Near(t->GetLocalScale(), lossy));
}

// KeepWorld solves the parent's mapping for (3, 0, 0): 1 + 2z = 3, 2 + 2y = 0 and 3 - 2x = 0 give
// (1.5, -1, 1), and scale 1 halves to 0.5. KeepLocal leaves the local values alone, so the object
// jumps to (1, 2, 3 - 6) = (1, 2, -3). The last argument names the tests; gtest needs those names
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transform, Reparent,
    ::testing::Values(ReparentCase{"KeepWorld", true, {3, 0, 0}, {1.5f, -1, 1}, {0.5f, 0.5f, 0.5f}},
                      ReparentCase{"KeepLocal", false, {1, 2, -3}, {3, 0, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
    Transform* child = Make("Child", parent);
    child->SetLocalPosition(Vector3(0.5f, -1, 2));
    child->SetLocalRotation(Quaternion::Euler(20, -35, 50));
    // Uneven scale makes the inverses depend on order: undoing scale and rotation the wrong way
    // round would not return the input.
    child->SetLocalScale(Vector3(1, 3, 0.5f));
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 7), Vector3(100, -50, 0.25f)}) {
        EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint(p)), p, 1e-3f)) << p;
        EXPECT_TRUE(Near(child->TransformPoint(child->InverseTransformPoint(p)), p, 1e-3f)) << p;
        EXPECT_TRUE(Near(child->InverseTransformVector(child->TransformVector(p)), p, 1e-3f)) << p;
        EXPECT_TRUE(Near(child->InverseTransformDirection(child->TransformDirection(p)), p, 1e-3f)) << p;
        // A direction keeps its length whatever the scales above it.
        EXPECT_NEAR(child->TransformDirection(p).Magnitude(), p.Magnitude(), 1e-3f) << p;
    }
    // Vectors take the scale, directions do not.
    EXPECT_TRUE(Near(parent->TransformVector(Vector3(1, 0, 0)), Vector3(0, 0, -2)));
    EXPECT_TRUE(Near(parent->TransformDirection(Vector3(1, 0, 0)), Vector3(0, 0, -1)));
    // The parent's own world position is the origin of its local space.
    EXPECT_TRUE(Near(parent->InverseTransformPoint(Vector3(1, 2, 3)), Vector3(0, 0, 0)));
}

TEST_F(TransformTest, LossyScaleReadsTheWorldScaleInTheObjectsOwnAxes) {
    parent->SetLocalScale(Vector3(2, 3, 4));
    Transform* straight = Make("Straight", parent);
    Transform* turned = Make("Turned", parent);
    // Quarter turns keep the axes lined up with the parent's, so the uneven scale causes no shear
    // and the expected values are exact. Here the object's x takes the parent's z scale of 4, and
    // its z takes the x scale of 2.
    turned->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Transform* small = Make("Small", straight);
    small->SetLocalScale(Vector3(0.5f, 1, 1));
    EXPECT_TRUE(Near(parent->GetLossyScale(), Vector3(2, 3, 4)));
    EXPECT_TRUE(Near(straight->GetLossyScale(), Vector3(2, 3, 4)));
    EXPECT_TRUE(Near(turned->GetLossyScale(), Vector3(4, 3, 2)));  // its x lies along the parent's z
    // Scales multiply down the chain: 2 * 1 * 0.5 = 1 on x.
    EXPECT_TRUE(Near(small->GetLossyScale(), Vector3(1, 3, 4)));
}

// One quarter turn applied to an object that already faces +x, given either as Euler angles or as
// an axis.
struct RotateCase {
    const char* name;
    bool byAxis;     // Rotate(axis, angle) rather than Rotate(eulers)
    Vector3 amount;  // eulers, or the axis (rotated by 90 degrees)
    Space space;
    Vector3 forward;  // world forward after the rotation
    Vector3 up;       // world up after the rotation
};

class Rotate : public TransformTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(Rotate, SelfUsesOwnAxesWorldUsesWorldAxes) {
    const RotateCase& k = GetParam();
    Transform* t = Make("T");
    // Own and world axes must differ for Space to matter. After this heading the object's right is
    // world -z, so a pitch about its own right and one about world x give different results.
    t->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    if (k.byAxis) {
        t->Rotate(k.amount, 90, k.space);
    } else {
        t->Rotate(k.amount, k.space);
    }
    EXPECT_TRUE(Near(t->Forward(), k.forward));
    EXPECT_TRUE(Near(t->Up(), k.up));

    // Under a turned parent the same call gives the same world result.
    Transform* u = Make("U", parent);
    // Set in world space, so u starts from the same world pose as t although its parent is turned.
    // A World rotation wrongly applied in the parent's space would now show.
    u->SetRotation(Quaternion::Euler(0, 90, 0));
    if (k.byAxis) {
        u->Rotate(k.amount, 90, k.space);
    } else {
        u->Rotate(k.amount, k.space);
    }
    EXPECT_TRUE(Near(u->Forward(), k.forward));
    EXPECT_TRUE(Near(u->Up(), k.up));
}

// Pitching 90 about the object's own right sends forward from +x to down and up to +x. Pitching
// about world x leaves forward on that axis and swings up from +y to +z. The Euler and axis forms
// of a pitch must agree.
INSTANTIATE_TEST_SUITE_P(
    Transform, Rotate,
    ::testing::Values(RotateCase{"EulerPitchSelf", false, {90, 0, 0}, Space::Self, {0, -1, 0}, {1, 0, 0}},
                      RotateCase{"EulerPitchWorld", false, {90, 0, 0}, Space::World, {1, 0, 0}, {0, 0, 1}},
                      RotateCase{"AxisPitchSelf", true, {1, 0, 0}, Space::Self, {0, -1, 0}, {1, 0, 0}},
                      RotateCase{"AxisPitchWorld", true, {1, 0, 0}, Space::World, {1, 0, 0}, {0, 0, 1}},
                      RotateCase{"EulerHeadingSelf", false, {0, 90, 0}, Space::Self, {0, 0, -1}, {0, 1, 0}},
                      RotateCase{"EulerRollSelf", false, {0, 0, 90}, Space::Self, {1, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform* t = Make("T");
    t->SetPosition(Vector3(1, 0, 0));
    t->RotateAround(Vector3(0, 0, 0), Vector3(0, 1, 0), 90);
    // The quarter turn about world y carries +x to -z. The object turns by the same amount, so its
    // forward goes from +z to +x.
    EXPECT_TRUE(Near(t->GetPosition(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(t->Forward(), Vector3(1, 0, 0)));
    t->RotateAround(Vector3(0, 0, -2), Vector3(1, 0, 0), 90);
    // The pivot is off the origin: the offset from it is (0, 0, 1), which turns to (0, -1, 0), and
    // adding the pivot back gives (0, -1, -2).
    EXPECT_TRUE(Near(t->GetPosition(), Vector3(0, -1, -2)));
}

struct LookCase {
    const char* name;
    Vector3 from;     // world position of the looker
    Vector3 target;   // point looked at
    Vector3 forward;  // expected world forward
    Vector3 up;       // expected world up
};

class LookAt : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAt, FacesThePointKeepingUpright) {
    const LookCase& k = GetParam();
    Transform* t = Make("T", parent);  // the parent's pose must not matter
    t->SetPosition(k.from);
    t->LookAt(k.target);
    EXPECT_TRUE(Near(t->Forward(), k.forward));
    EXPECT_TRUE(Near(t->Up(), k.up));
    // LookAt turns the object in place.
    EXPECT_TRUE(Near(t->GetPosition(), k.from));
}

// UpAndRight climbs at 45 degrees, so up tips back to stay at right angles to forward. In the last
// case the target is the looker's own position and gives no direction: the rotation must stay as
// it was, which for a fresh child is the parent's heading, facing +x.
INSTANTIATE_TEST_SUITE_P(
    Transform, LookAt,
    ::testing::Values(LookCase{"Ahead", {0, 0, 0}, {0, 0, 5}, {0, 0, 1}, {0, 1, 0}},
                      LookCase{"Right", {0, 0, 0}, {3, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                      LookCase{"Behind", {1, 1, 1}, {1, 1, -4}, {0, 0, -1}, {0, 1, 0}},
                      LookCase{"UpAndRight",
                               {0, 0, 0},
                               {2, 2, 0},
                               {0.70710678f, 0.70710678f, 0},
                               {-0.70710678f, 0.70710678f, 0}},
                      LookCase{"OwnPositionKeepsTheParentsTurn", {1, 2, 3}, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EulerCase {
    const char* name;
    Vector3 euler;  // degrees
    Vector3 local;  // a local axis
    Vector3 world;  // where it points
};

// Each case sends one local axis through one set of angles, which fixes the sign of each angle and
// the order in which they apply.
class EulerConvention : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerConvention, MatchesKnownAxes) {
    const EulerCase& k = GetParam();
    Transform* t = Make("T");
    t->SetEulerAngles(k.euler);
    EXPECT_TRUE(Near(t->TransformDirection(k.local), k.world));
}

// The last two cases fix the order. With pitch first, up goes to +z and the heading then takes it
// to +x; heading first would end at +z. With roll first, right goes to +y, which the heading
// leaves alone; heading first would end at -z.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerConvention,
    ::testing::Values(EulerCase{"HeadingRightTurnsForwardRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      EulerCase{"HeadingRightTurnsRightBack", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
                      EulerCase{"HeadingLeft", {0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
                      EulerCase{"PositivePitchIsNoseDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      EulerCase{"NegativePitchIsNoseUp", {-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                      EulerCase{"PositiveRollLowersTheLeftWing", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{"PitchThenHeading", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
                      EulerCase{"RollThenHeading", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    Transform* t = Make("T", parent);
    // Angles outside the range come back as the same turn within it: -30 as 330 and 400 as 40. The
    // pitch stays well short of 90 degrees, where heading and roll could no longer be told apart.
    t->SetLocalEulerAngles(Vector3(-30, 400, 10));
    EXPECT_TRUE(Near(t->GetLocalEulerAngles(), Vector3(330, 40, 10), 1e-3f));
    // World angles go through the parent's heading of 90, so the stored local rotation differs
    // from what is set and read here.
    t->SetEulerAngles(Vector3(10, 200, 350));
    EXPECT_TRUE(Near(t->GetEulerAngles(), Vector3(10, 200, 350), 1e-3f));
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    Transform* a = Make("A", parent);
    Transform* b = Make("B", parent);
    Transform* c = Make("C", parent);
    // Reads the children's names in sibling order, so each edit below can be checked as one short
    // string.
    auto order = [&] {
        std::string s;
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            s += parent->GetChild(i)->GetGameObject()->GetName();
        return s;
    };
    EXPECT_EQ(order(), "ABC");
    // Moving a child shifts the others along without changing their order among themselves.
    c->SetSiblingIndex(0);
    EXPECT_EQ(order(), "CAB");
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "CBA");
    b->SetAsFirstSibling();
    EXPECT_EQ(order(), "BCA");
    // An index past the end means the last place, here 2 of three children.
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    // A new child joins at the end.
    Make("D", parent);
    EXPECT_EQ(order(), "CABD");
    EXPECT_EQ(parent->Find("A"), a);
}

TEST_F(TransformTest, HierarchyEditsKeepTheTreeSound) {
    Transform* child = Make("Child", parent);
    Transform* grandchild = Make("Grandchild", child);
    // Find takes a path of names separated by slashes.
    EXPECT_EQ(parent->Find("Child/Grandchild"), grandchild);
    EXPECT_EQ(grandchild->GetRoot(), parent);
    EXPECT_TRUE(grandchild->IsChildOf(parent));

    // A parent cannot go under its own descendant.
    LogCapture log;
    // The call is refused with an error and must leave both ends as they were; carrying it out
    // would make a loop that no walk to the root could leave.
    parent->SetParent(grandchild);
    EXPECT_EQ(parent->GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);

    // Re-parenting moves the subtree into the new parent's scene.
    Scene* other = runtime.CreateScene("Other");
    Transform* host = GameObject::CreateIn(other, "Host")->GetTransform();
    child->SetParent(host);
    EXPECT_EQ(child->GetGameObject()->GetScene(), other);
    // The grandchild was not named in the call; it changes scene because it hangs below the child.
    EXPECT_EQ(grandchild->GetGameObject()->GetScene(), other);

    // DetachChildren keeps world poses.
    grandchild->SetLocalPosition(Vector3(1, 1, 1));
    // The child kept its world pose when it moved, so the grandchild is at (1 + 2, 2 + 2, 3 - 2) =
    // (3, 4, 1). That is now far from its local (1, 1, 1), so a detach that kept local values
    // would fail below.
    const Vector3 world = grandchild->GetPosition();
    child->DetachChildren();
    EXPECT_EQ(child->ChildCount(), 0u);
    EXPECT_EQ(grandchild->GetParent(), nullptr);
    EXPECT_TRUE(Near(grandchild->GetPosition(), world));
    // Losing its parent makes it a root of the scene it was already in.
    EXPECT_EQ(grandchild->GetGameObject()->GetScene(), other);
}

// World poses are kept between reads: every change above an object must reach it, and what it reads
// must be exactly the chain's composition.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAbove) {
    Transform* child = Make("Child", parent);
    Transform* grandchild = Make("Grandchild", child);
    // Offsets below the top object make its turns and scales move the grandchild, not just its own
    // shifts.
    child->SetLocalPosition(Vector3(0, 0, 1));
    grandchild->SetLocalPosition(Vector3(0, 1, 0));
    // Uses local values alone, so a stale kept pose cannot leak into the expected result.
    // Ancestors go in at the front of the chain, so the products run from the root down to t.
    auto fresh = [&](const Transform* t) {  // the pose composed from scratch
        Matrix4x4 m = Matrix4x4::identity();
        Quaternion q = Quaternion::identity();
        std::vector<const Transform*> chain;
        for (const Transform* x = t; x; x = x->GetParent())
            chain.insert(chain.begin(), x);
        for (const Transform* x : chain) {
            m = m * Matrix4x4::TRS(x->GetLocalPosition(), x->GetLocalRotation(), x->GetLocalScale());
            q = q * x->GetLocalRotation();
        }
        return std::pair{m, q};
    };
    auto expectFresh = [&](const char* step) {
        const auto [m, q] = fresh(grandchild);
        // Compared exactly, not with Near: the transform must multiply in the same order as the
        // lambda above, since grouping the products differently can change the last bits of a
        // float.
        EXPECT_EQ(grandchild->LocalToWorldMatrix(), m) << step;
        EXPECT_EQ(grandchild->GetRotation(), q) << step;
        EXPECT_EQ(grandchild->GetPosition(), m.MultiplyPoint3x4(Vector3::zero())) << step;
    };
    // This read also fills the kept poses. The same holds after each step, so the next change
    // always meets a pose that has been read and must be dropped.
    expectFresh("first read");
    parent->SetLocalPosition(Vector3(5, 0, 0));
    expectFresh("grandparent moved");
    parent->Rotate(Vector3(0, 0, 30));
    expectFresh("grandparent turned");
    parent->SetLocalScale(Vector3(1, 3, 1));
    expectFresh("grandparent scaled");
    // Between the parent's uneven scale and the grandchild, this turn brings shear into the
    // matrix. The rotation is therefore composed on its own, as a product of quaternions.
    child->SetLocalEulerAngles(Vector3(10, 0, 0));
    expectFresh("parent turned");
    Transform* other = Make("Other");
    other->SetPosition(Vector3(0, -7, 0));
    (void)other->GetPosition();  // the new parent's pose is kept before the move
    // Nothing local changes below the new parent, yet the world pose of the whole subtree does.
    child->SetParent(other, false);
    expectFresh("parent moved under another, keeping its local pose");
    // The check after this compares with the new chain, so the local values worked out to keep the
    // world pose must be the ones the kept pose is built from.
    grandchild->SetParent(parent, true);
    expectFresh("re-parented keeping its world pose");
    grandchild->SetPositionAndRotation(Vector3(1, 2, 3), Quaternion::Euler(0, 45, 0));
    expectFresh("placed in world space");
    // The check before this shows that the pose agrees with its chain; this one shows that it is
    // the pose asked for. It allows a small error because the position was converted to local
    // space and back.
    EXPECT_TRUE(Near(grandchild->GetPosition(), Vector3(1, 2, 3), 1e-4f));
}

}  // namespace
}  // namespace engine::coretest

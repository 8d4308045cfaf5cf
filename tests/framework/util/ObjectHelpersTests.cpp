/*
 * Exercises helpers that destroy, activate, look up and measure between game objects. The fixture
 * builds one small family, and its tests differ mainly in timing: what has changed right after a
 * call and what changes only once a frame has run. The distance test stands apart and builds its
 * own objects under its own runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "framework/util/GameObjectExtensions.hpp"
#include "framework/util/GameObjectTools.hpp"
#include "framework/util/TransformExtensions.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

// A parent with five children (the second has a grandchild), all active.
class ChildrenTest : public FrameworkTest {
protected:
    void SetUp() override {
        mParent = GameObject::Create("Parent");
        for (int i = 0; i < 5; ++i)
            mChildren.emplace_back(GameObject::Create("Child" + std::to_string(i), mParent));
        mGrandchild = GameObject::Create("Grandchild", mChildren[1].Get());
    }
    // A Ref tests false once its object has been destroyed, so this counts the survivors without
    // touching dead objects.
    size_t LiveChildren() const {
        size_t n = 0;
        for (const auto& c : mChildren)
            n += c ? 1 : 0;
        return n;
    }
    // Declared ahead of the references, so it is constructed before them and destroyed after them.
    engine::Runtime mRuntime;
    GameObject* mParent = nullptr;
    // Held as Ref, not as raw pointers, because the tests look at these after the objects may have
    // gone.
    std::vector<Ref<GameObject>> mChildren;
    Ref<GameObject> mGrandchild;
};

// Destruction is only queued by the call: the count stays 5 and the children stay active until a
// frame has run. The grandchild goes with its parent although it was never passed in.
TEST_F(ChildrenTest, GameObjectDestroyChildrenWaitsForTheEndOfTheFrame) {
    Zenn::GameObjectExtensions::DestroyChildren(mParent);
    EXPECT_EQ(mParent->ChildCount(), 5u);
    EXPECT_TRUE(mChildren[0]->ActiveSelf());  // untouched until the frame ends
    mRuntime.Frame(1 / 60.f);
    EXPECT_EQ(mParent->ChildCount(), 0u);
    EXPECT_EQ(LiveChildren(), 0u);
    EXPECT_FALSE(mGrandchild);
    // A null parent must be accepted; the check is simply that the call returns.
    Zenn::GameObjectExtensions::DestroyChildren(nullptr);
}

TEST_F(ChildrenTest, ImmediateDestroysRemoveEveryChildAtOnce) {
    // Both forms must reach every child, not every other one as a naive index walk would.
    Zenn::GameObjectExtensions::DestroyChildrenImmediate(mParent);
    EXPECT_EQ(mParent->ChildCount(), 0u);
    EXPECT_EQ(LiveChildren(), 0u);
    EXPECT_FALSE(mGrandchild);

    // The first call emptied the parent, so the second helper needs new children to work on.
    for (int i = 0; i < 4; ++i)
        GameObject::Create("Again", mParent);
    Zenn::TransformExtensions::DestroyChildrenImmediate(mParent->GetTransform());
    EXPECT_EQ(mParent->ChildCount(), 0u);
    Zenn::TransformExtensions::DestroyChildrenImmediate(nullptr);
    Zenn::GameObjectExtensions::DestroyChildrenImmediate(nullptr);
}

// Unlike the GameObject form, this one also deactivates each child during the call, so nothing
// stays visible for the rest of the frame. The grandchild is inactive only through its parent,
// hence the check on the hierarchy and not on its own flag.
TEST_F(ChildrenTest, TransformDestroyChildrenHidesAtOnceAndRemovesAtTheEndOfTheFrame) {
    Zenn::TransformExtensions::DestroyChildren(mParent->GetTransform());
    EXPECT_EQ(mParent->ChildCount(), 5u);
    for (const auto& c : mChildren)
        EXPECT_FALSE(c->ActiveSelf());
    EXPECT_FALSE(mGrandchild->ActiveInHierarchy());
    EXPECT_TRUE(mParent->ActiveSelf());
    mRuntime.Frame(1 / 60.f);
    EXPECT_EQ(mParent->ChildCount(), 0u);
    EXPECT_FALSE(mGrandchild);
    Zenn::TransformExtensions::DestroyChildren(nullptr);
}

TEST_F(ChildrenTest, ActivateChildrenSwitchesDirectChildrenOnly) {
    // Switched off beforehand so that a helper which walked down the whole tree would turn it back
    // on and fail the later check.
    mGrandchild->SetActive(false);
    Zenn::GameObjectExtensions::ActivateChildren(mParent, false);
    for (const auto& c : mChildren)
        EXPECT_FALSE(c->ActiveSelf());
    Zenn::GameObjectExtensions::ActivateChildren(mParent, true);
    for (const auto& c : mChildren)
        EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(mGrandchild->ActiveSelf());  // not a direct child
    EXPECT_TRUE(mParent->ActiveSelf());
    Zenn::GameObjectExtensions::ActivateChildren(nullptr, true);
}

// Child0 changes and Child1 does not, so only the first child is meant. An unknown name or an
// object without children must be passed over quietly.
TEST_F(ChildrenTest, GameObjectToolsFindTheObjectByName) {
    Zenn::GameObjectTools::SetFirstChildActive("Parent", false);
    EXPECT_FALSE(mChildren[0]->ActiveSelf());
    EXPECT_TRUE(mChildren[1]->ActiveSelf());
    Zenn::GameObjectTools::SetFirstChildActive("Child3", false);  // has no child: nothing
    Zenn::GameObjectTools::SetFirstChildActive("Nobody", false);
    Zenn::GameObjectTools::SetActive("Child2", false);
    EXPECT_FALSE(mChildren[2]->ActiveSelf());
    // The object was switched off just above, so this lookup fails and the flag stays false: these
    // helpers can switch an object off by name but not on again.
    Zenn::GameObjectTools::SetActive("Child2", true);  // inactive objects are not found by name
    EXPECT_FALSE(mChildren[2]->ActiveSelf());
    Zenn::GameObjectTools::SetActive("Nobody", false);
    EXPECT_TRUE(mParent->ActiveSelf());
}

// A stands at the world origin, so the offset to B is (3, 100, 4): 9 + 16 = 25 without height and
// 10025 with it. Using A's local position by mistake would make the x offset 13 and the flat
// square 185.
TEST(TransformExtensions, DistancesUseWorldPositions) {
    engine::Runtime rt;
    GameObject* moved = GameObject::Create("Moved");
    moved->GetTransform()->SetPosition({10, 0, 0});
    GameObject* a = GameObject::Create("A", moved);
    a->GetTransform()->SetPosition({0, 0, 0});  // local (-10, 0, 0)
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({3, 100, 4});
    const engine::Transform& ta = *a->GetTransform();
    const engine::Transform& tb = *b->GetTransform();
    using Zenn::TransformExtensions;
    const struct {
        const char* name;
        float actual, expected;
    } cases[] = {
        {"XZ ignores height", TransformExtensions::DistanceToXZ(ta, tb), 5},
        {"XZ squared", TransformExtensions::DistanceToXZSqr(ta, tb), 25},
        {"full distance", TransformExtensions::DistanceTo(ta, tb), std::sqrt(10025.0f)},
        {"full squared", TransformExtensions::DistanceToSqr(ta, tb), 10025},
        {"to a point", TransformExtensions::DistanceTo(ta, engine::Vector3(0, 0, -2)), 2},
        {"to a point squared", TransformExtensions::DistanceToSqr(tb, engine::Vector3(0, 100, 0)), 25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-3f) << c.name;
}

}  // namespace

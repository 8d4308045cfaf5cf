// The mesh flip-book (frame order, its schedule on scaled time, visibility) and the hidden
// collectible's single report.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/behaviours/AnimatedMesh.hpp"
#include "framework/behaviours/HiddenObject.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a book whose frames can be told apart and read back by index. Each test sets its options
// on the inactive book, activates it, and then either calls FrameStep itself or lets the book's
// own schedule run.
class FlipBookTest : public BehaviourTest {
protected:
    // A flip-book of `count` frames at (0, 0, 20) in front of a camera at the origin.
    AnimatedMesh* MakeBook(int count) {
        GameObject* container = GameObject::Create("Frames");
        for (int i = 0; i < count; ++i) {
            GameObject* frame = GameObject::Create("F" + std::to_string(i), container);
            // The meshes are empty, since Shown() tells them apart by address alone.
            auto mesh = std::make_shared<engine::Mesh>();
            frame->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
            mMeshes.push_back(mesh.get());
        }
        // The frames are only a source of meshes, and the book can still gather them from an
        // inactive container.
        container->SetActive(false);
        GameObject* go = GameObject::Create("Book");
        go->GetTransform()->SetPosition(Vector3(0, 0, 20));
        // The book stays inactive until a test has set its options, because waking and starting
        // act on them.
        go->SetActive(false);
        go->AddComponent<engine::MeshFilter>();
        // Empty meshes give no extent, so bounds are set by hand around the book's position for
        // the camera to see.
        go->AddComponent<engine::MeshRenderer>()->SetBounds(
            engine::Bounds(Vector3(0, 0, 20), Vector3(2, 2, 2)));
        auto* book = go->AddComponent<AnimatedMesh>();
        book->meshContainerFBX.Reset(container->GetTransform());
        // A random starting frame would make the expected sequences unpredictable.
        book->randomStateFrame = false;
        mCamera = GameObject::Create("Eye")->AddComponent<engine::Camera>();
        return book;
    }
    // Index of the frame the book's own mesh holder shows, or -1.
    int Shown(const AnimatedMesh* book) const {
        const engine::Mesh* m = book->GetComponent<engine::MeshFilter>()->GetSharedMesh();
        for (size_t i = 0; i < mMeshes.size(); ++i)
            if (mMeshes[i] == m) return static_cast<int>(i);
        // A mesh from outside the list ends here, and so does no mesh at all.
        return -1;
    }

    std::vector<const engine::Mesh*> mMeshes;  // frame meshes in order
    engine::Camera* mCamera = nullptr;         // the camera that sees the book
};

TEST_F(FlipBookTest, PingPongPlaysUpAndBackAndRedrawsRotationAtEachEnd) {
    AnimatedMesh* book = MakeBook(10);
    book->pingpong = true;
    book->randomRotateLoop = true;
    book->randomRotateY = true;
    book->GetGameObject()->SetActive(true);
    Frames(1);  // starts: builds the cache
    ASSERT_EQ(book->meshCacheCount, 10);
    // The playing state is set by hand and FrameStep is called directly, which keeps the schedule
    // out of this test. Each step moves 20 * 0.05 = 1 frame.
    book->currentFrame = 0;
    book->pingPongToggle = true;
    book->currentSpeed = 20;  // frames per second: one frame per 0.05 s step
    book->delta = 0.05f;
    std::vector<int> shown;
    std::vector<int> turnedAt;
    for (int step = 0; step < 30; ++step) {
        // The angle is read before the step so that a new rotation can be tied to the step that
        // drew it. An untouched angle compares exactly equal.
        const float before = book->GetTransform()->GetLocalEulerAngles().y;
        book->FrameStep();
        shown.push_back(Shown(book));
        if (book->GetTransform()->GetLocalEulerAngles().y != before) turnedAt.push_back(step);
    }
    // The two ends differ. Step 8 reaches frame 9 and step 9 shows it again while turning round,
    // but step 18 shows frame 0 once and step 19 is already at 1. Rotations are drawn at the
    // turning steps 9, 18 and 28.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8, 7, 6, 5, 4,
                                       3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 8};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(turnedAt, (std::vector<int>{9, 18, 28})) << "a new rotation at each end only";
}

TEST_F(FlipBookTest, ForwardWrapsAndAOneShotEndsHidden) {
    AnimatedMesh* book = MakeBook(4);
    book->GetGameObject()->SetActive(true);
    Frames(1);
    // 3 + 20 * 0.05 = 4, which equals the frame count and so is the first position past the end.
    book->currentFrame = 3;
    book->currentSpeed = 20;
    book->delta = 0.05f;
    book->FrameStep();
    EXPECT_EQ(Shown(book), 0) << "frame 4 of 4 wraps to 0";
    // 2 + 200 * 0.05 = 12, far beyond the four frames, and the position returns to exactly 0.
    book->currentFrame = 2;
    book->currentSpeed = 200;  // jumps past count + 1
    book->FrameStep();
    EXPECT_EQ(book->currentFrame, 0.0f);

    book->loop = false;
    // The schedule takes over here: 8 frames per second * 0.125 s = 1 frame per step, starting
    // from frame 0.
    book->updateInterval = 0.125f;  // one step per test frame
    book->playSpeed = 8;            // one frame per step
    book->Play();
    EXPECT_TRUE(book->GetEnabled());
    Frames(3);  // frames 1, 2, 3
    EXPECT_TRUE(book->GetComponent<engine::MeshRenderer>()->GetEnabled());
    Frames(1);  // the wrap ends a one-shot: disabled, and the schedule hides the renderer
    EXPECT_FALSE(book->GetEnabled());
    EXPECT_FALSE(book->GetComponent<engine::MeshRenderer>()->GetEnabled());
    Frames(4);
    // The wrap had already put frame 0 in place, and four more intervals do not move it.
    EXPECT_EQ(Shown(book), 0) << "no steps once stopped";
}

TEST_F(FlipBookTest, TheScheduleRunsOnScaledTimeAndOnlyWhileACameraSeesIt) {
    AnimatedMesh* book = MakeBook(8);
    book->playOnAwake = true;
    book->updateInterval = 0.125f;
    book->playSpeed = 8;
    book->GetGameObject()->SetActive(true);
    Frames(3);  // starts, then Play after 0.1255 s, then steps
    // Progress is measured from here, so the checks do not depend on the exact moment at which
    // playing began.
    const float playing = book->currentFrame;
    Frames(2);
    // Two frames of 0.125 s at speed 8 advance the book by 2.
    EXPECT_NEAR(book->currentFrame - playing, 2.0f, 1e-4f);
    SetPaused(true);
    Frames(10);
    EXPECT_NEAR(book->currentFrame - playing, 2.0f, 1e-4f) << "paused: no steps";
    SetPaused(false);
    mCamera->SetEnabled(false);
    Frames(3);
    EXPECT_NEAR(book->currentFrame - playing, 2.0f, 1e-4f) << "no camera: no frame steps";
    mCamera->SetEnabled(true);
    Frames(2);
    // Time spent paused or unseen is not made up: only the last two frames add to the earlier 2.
    EXPECT_NEAR(book->currentFrame - playing, 4.0f, 1e-4f);
}

// Listens for destroyed-target messages while objects are moved into a trigger. The listener is a
// static function, so its record is static too and is cleared before each test.
class HiddenObjectTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        MsgTargetDestroyed::Add(&HiddenObjectTest::Count);
        gReports.clear();
    }
    void TearDown() override {
        // The listener must be removed, or it would stay registered for later tests. It goes
        // before the base class tears down, so nothing that happens there is recorded.
        MsgTargetDestroyed::Remove(&HiddenObjectTest::Count);
        BehaviourTest::TearDown();
    }
    static void Count(const engine::Message& m) {
        auto* data = m.As<MsgTargetDestroyed>();
        // A message without the expected data still adds an entry, as null, so the number of
        // reports stays right.
        gReports.push_back(data ? data->mTarget.Get() : nullptr);
    }
    // An object with a rigid body and two sphere colliders (children), 20 m from the origin.
    GameObject* MakeVisitor(const std::string& tag) {
        GameObject* go = GameObject::Create("Visitor");
        go->SetTag(tag);
        go->GetTransform()->SetPosition(Vector3(20, 0, 0));
        go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // Both spheres reach at most 0.3 + 0.5 = 0.8 m from the visitor's centre, so both lie
        // inside the 2 m trigger once the visitor is moved there.
        for (float x : {-0.3f, 0.3f}) {
            GameObject* part = GameObject::Create("Part", go);
            part->GetTransform()->SetLocalPosition(Vector3(x, 0, 0));
            part->AddComponent<engine::SphereCollider>()->mRadius = 0.5f;
        }
        return go;
    }
    // The objects may be gone by the time these are read, so the pointers are for comparing and
    // not for following.
    static inline std::vector<const GameObject*> gReports;  // targets of each TRGT_DEST
};

TEST_F(HiddenObjectTest, APlayerFindsItOnceAndOthersPassThrough) {
    GameObject* stash = GameObject::Create("Stash");
    auto* trigger = stash->AddComponent<engine::SphereCollider>();
    trigger->mRadius = 2;
    trigger->SetIsTrigger(true);
    stash->AddComponent<HiddenObject>();
    // Two handles are kept: the reference tells whether the stash still lives, and the plain
    // address can be compared after it is gone.
    engine::Ref<GameObject> stashRef(stash);
    const GameObject* stashAddress = stash;

    GameObject* bird = MakeVisitor("Untagged");
    // One frame at 20 m lets the visitor exist outside the trigger first, so the move that follows
    // is an entry.
    Frames(1);
    bird->GetTransform()->SetPosition(Vector3(0, 0, 0));
    Frames(2);
    // The bird has the same body and colliders as the player, so its tag is what makes the
    // difference.
    EXPECT_TRUE(gReports.empty());
    EXPECT_TRUE(stashRef);

    GameObject* player = MakeVisitor("Player");
    Frames(1);
    player->GetTransform()->SetPosition(Vector3(0, 0, 0));  // both colliders enter in one step
    Frames(1);
    // The bird still sits inside the trigger, so the single report also shows that it adds none
    // now.
    ASSERT_EQ(gReports.size(), 1u) << "one report for several colliders";
    EXPECT_EQ(gReports[0], stashAddress) << "the stash reports itself as the target";
    EXPECT_FALSE(stashRef) << "gone at the end of the frame";
}

}  // namespace

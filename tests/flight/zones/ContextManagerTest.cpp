// The context-target stack: pushing and updating in place, lifetimes on the game clock, the
// camera button holding the top entry, "GO_DESTROYED", objects destroyed behind its back, and
// the scene marker that sends itself.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "flight/zones/ContextManager.hpp"
#include "flight/zones/ContextSender.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

class ContextStack : public FrameworkTest {
protected:
    ContextStack() {
        engine::MessageDispatcher::Instance().Clear();
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        ZennTime::ResumeGameTime();
        mMgr = GameObject::Create("GameController")->AddComponent<ContextManager>();
    }
    GameObject* Obj(const char* name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        return go;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(dt);
    }
    ContextManager::CONTEXT& At(int i) const { return *mMgr->mContextStack.GetAt(i); }

    engine::Runtime mRuntime;
    ContextManager* mMgr = nullptr;
};

TEST_F(ContextStack, NewContextPushesOnceAndUpdatesInPlace) {
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3::zero());
    mMgr->ClearTargets();  // empty: nothing happens
    EXPECT_EQ(mMgr->GetTargetCount(), 0);

    GameObject* bomb = Obj("Bomb", {1, 2, 3});
    GameObject* plane = Obj("Plane", {4, 5, 6});
    MsgNewContext::Send(bomb, {1, 2, 3}, 7);  // a new entry starts without a life
    MsgNewContext::Send(plane, {4, 5, 6}, 0);
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_EQ(At(0).mLife, 0.0f);
    MsgNewContext::Send(bomb, {9, 9, 9}, 5);  // updates the bottom entry, which stays there
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_EQ(At(0).mGo.Get(), bomb);
    EXPECT_EQ(At(0).mPos, Vector3(9, 9, 9));
    EXPECT_EQ(At(0).mLife, 5.0f);
    // The top entry's object is followed where it is now.
    plane->GetTransform()->SetPosition({40, 50, 60});
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3(40, 50, 60));

    mMgr->mPendingPop = true;
    mMgr->ClearTargets();
    EXPECT_EQ(mMgr->GetTargetCount(), 0);
    EXPECT_TRUE(mMgr->mPendingPop);
}

// An ordnance pushed at release and updated with life 5 at detonation goes 5 s of game time
// later; the paused world stops the count; a held camera button keeps it while it is on top.
TEST_F(ContextStack, LifetimesRunOnTheGameClockAndTheButtonHoldsTheTop) {
    GameObject* bomb = Obj("Bomb", {1, 0, 0});
    MsgNewContext::Send(bomb, {1, 0, 0}, 0);
    Frames(100);
    EXPECT_EQ(mMgr->GetTargetCount(), 1);  // life 0: no countdown
    MsgNewContext::Send(bomb, {2, 0, 0}, 5);

    ZennTime::PauseGameTime();
    Frames(100);
    EXPECT_EQ(mMgr->GetTargetCount(), 1);
    EXPECT_FLOAT_EQ(At(0).mLife, 5);
    ZennTime::ResumeGameTime();
    Frames(48);
    EXPECT_EQ(mMgr->GetTargetCount(), 1);
    Frames(3);
    EXPECT_EQ(mMgr->GetTargetCount(), 0);

    // The same with the camera button held: the spent top entry stays until the release.
    GameObject* other = Obj("Other", {0, 0, 0});
    MsgNewContext::Send(other, {}, 0);
    MsgNewContext::Send(bomb, {2, 0, 0}, 0);
    MsgNewContext::Send(bomb, {2, 0, 0}, 5);
    MsgCameraPress::Send();
    Frames(100);
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_TRUE(mMgr->mPendingPop);
    EXPECT_LE(At(1).mLife, 0.0f);
    MsgCameraRelease::Send();
    ASSERT_EQ(mMgr->GetTargetCount(), 1);  // popped once
    EXPECT_EQ(At(0).mGo.Get(), other);
    EXPECT_FALSE(mMgr->mPendingPop);

    // A spent entry that is not on top goes even while the button is held.
    MsgNewContext::Send(bomb, {2, 0, 0}, 0);
    MsgNewContext::Send(bomb, {2, 0, 0}, 1);
    MsgNewContext::Send(Obj("Top", {}), {}, 0);
    MsgCameraPress::Send();
    Frames(11);
    EXPECT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_FALSE(mMgr->mPendingPop);
}

TEST_F(ContextStack, GoDestroyedFreezesDropsOrDefers) {
    GameObject* a = Obj("A", {1, 0, 0});
    GameObject* b = Obj("B", {2, 0, 0});
    GameObject* c = Obj("C", {3, 0, 0});
    MsgNewContext::Send(a, {}, 0);
    MsgNewContext::Send(b, {}, 0);
    MsgNewContext::Send(b, {}, 2);  // b lives 2 s
    MsgNewContext::Send(c, {}, 0);

    MsgGoDestroyed::Send(a);  // life 0, not on top: removed
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_EQ(At(0).mGo.Get(), b);

    b->GetTransform()->SetPosition({20, 0, 0});
    MsgGoDestroyed::Send(b);  // has a life: frozen where it is, kept until the life runs out
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_FALSE(At(0).mGo);
    EXPECT_EQ(At(0).mPos, Vector3(20, 0, 0));

    c->GetTransform()->SetPosition({30, 0, 0});
    MsgGoDestroyed::Send(c);  // the top entry with life 0: frozen and popped at the next release
    EXPECT_TRUE(mMgr->mPendingPop);
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3(30, 0, 0));
    engine::DestroyImmediate(c);
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3(30, 0, 0));

    Frames(21);
    ASSERT_EQ(mMgr->GetTargetCount(), 1);  // b's life ran out
    MsgCameraPress::Send();
    MsgCameraRelease::Send();
    EXPECT_EQ(mMgr->GetTargetCount(), 0);
    EXPECT_FALSE(mMgr->mPendingPop);
}

// An object destroyed without "GO_DESTROYED" reads as none: its entry shows the stored position,
// a message about none updates it, and the next release drops it.
TEST_F(ContextStack, EntriesOfDestroyedObjectsReadAsNone) {
    GameObject* keep = Obj("Keep", {5, 0, 0});
    GameObject* gone = Obj("Gone", {1, 1, 1});
    MsgNewContext::Send(keep, {5, 0, 0}, 0);
    MsgNewContext::Send(gone, {7, 7, 7}, 0);
    engine::DestroyImmediate(gone);
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_FALSE(At(1).mGo);
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3(7, 7, 7));

    MsgNewContext::Send(nullptr, {8, 8, 8}, 0);  // updates the orphan rather than pushing
    ASSERT_EQ(mMgr->GetTargetCount(), 2);
    EXPECT_EQ(mMgr->GetContextTarget(), Vector3(8, 8, 8));

    MsgCameraPress::Send();
    MsgCameraRelease::Send();
    ASSERT_EQ(mMgr->GetTargetCount(), 1);
    EXPECT_EQ(At(0).mGo.Get(), keep);
}

TEST_F(ContextStack, SenderAnnouncesItsObjectWhenItStarts) {
    GameObject* ship = Obj("Ship", {10, 0, 20});
    ship->AddComponent<ContextSender>();
    GameObject* quiet = Obj("Quiet", {0, 0, 0});
    quiet->AddComponent<ContextSender>()->mSendOnStart = false;
    EXPECT_EQ(mMgr->GetTargetCount(), 0);  // not inside the creating call
    Frames(1);
    ASSERT_EQ(mMgr->GetTargetCount(), 1);
    EXPECT_EQ(At(0).mGo.Get(), ship);
    EXPECT_EQ(At(0).mPos, Vector3(10, 0, 20));
    EXPECT_EQ(At(0).mLife, 0.0f);
}

}  // namespace

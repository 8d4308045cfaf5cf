/*
 * Keeps a stack of things to look at and answers with the position of the top one. Messages add,
 * refresh or orphan entries, Update runs their countdowns, and the camera release clears what was
 * held back. mCameraPressed and mPendingPop link these paths: an entry that ends while it may be
 * on view is only marked, and HandleCameraRelease pops it. Passes that remove entries work on a
 * snapshot of the stack.
 */
#include "flight/zones/ContextManager.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"

ENGINE_REGISTER_COMPONENT(ContextManager) {}

namespace {

// A snapshot of the entries, bottom first, so that a pass visits each once while it removes.
std::vector<ContextManager::Entry> Snapshot(const ZennStack<ContextManager::Entry>& stack) {
    // The copies are shared pointers, so changing a life or position through the snapshot changes
    // the entry on the stack itself.
    std::vector<ContextManager::Entry> all;
    all.reserve(static_cast<size_t>(stack.Count()));
    for (int i = 0; i < stack.Count(); ++i)
        all.push_back(stack.GetAt(i));
    return all;
}

}  // namespace

void ContextManager::Awake() {
    MsgNewContext::Add(this, &ContextManager::HandleNewContext);
    MsgGoDestroyed::Add(this, &ContextManager::HandleGoDestroyed);
    MsgCameraPress::Add(this, &ContextManager::HandleCameraPress);
    MsgCameraRelease::Add(this, &ContextManager::HandleCameraRelease);
}

void ContextManager::Update() {
    UpdateContextLife();
}

engine::Vector3 ContextManager::GetContextTarget() const {
    if (mContextStack.Count() == 0) return engine::Vector3::zero();
    const Entry top = mContextStack.Top();
    // A live object is followed from call to call; once Freeze has let go of it, the stored
    // position answers instead.
    if (engine::GameObject* go = top->mGo.Get()) return go->GetTransform()->GetPosition();
    return top->mPos;
}

void ContextManager::ClearTargets() {
    while (mContextStack.Count() > 0)
        mContextStack.Pop();
}

void ContextManager::Freeze(CONTEXT& c) {
    // The position must be read before the reference is cleared, or the last place of the object
    // would be lost.
    if (engine::GameObject* go = c.mGo.Get()) c.mPos = go->GetTransform()->GetPosition();
    c.mGo = nullptr;
}

void ContextManager::HandleNewContext(const engine::Message& msg) {
    const auto* m = msg.As<MsgNewContext>();
    if (!m) return;
    // A destroyed object equals none, so a message about none updates the first orphaned entry.
    engine::GameObject* obj = m->mTargetObj.Get();
    for (int i = 0; i < mContextStack.Count(); ++i) {
        const Entry e = mContextStack.GetAt(i);
        if (e->mGo.Get() == obj) {
            // A known object is refreshed in place: its entry keeps its position in the stack and
            // does not move to the top.
            e->mPos = m->mPos;
            e->mLife = m->mLife;
            return;
        }
    }
    auto e = std::make_shared<CONTEXT>();
    e->mGo = obj;
    e->mPos = m->mPos;
    // A new entry starts without a countdown; a life is set by a later message about the same
    // object.
    e->mLife = 0;
    mContextStack.Push(std::move(e));
}

void ContextManager::HandleGoDestroyed(const engine::Message& msg) {
    const auto* m = msg.As<MsgGoDestroyed>();
    if (!m) return;
    RemoveContextFromStack(m->mGameObject.Get());
}

void ContextManager::RemoveContextFromStack(engine::GameObject* obj) {
    for (const Entry& e : Snapshot(mContextStack)) {
        if (e->mGo.Get() != obj) continue;
        // Three cases: an entry with life left is frozen and keeps counting, the top one is frozen
        // and marked for the next release, and one lower down without a life goes at once.
        if (e->mLife > 0) {
            Freeze(*e);  // stays until its life runs out
        } else if (e == mContextStack.Top()) {
            Freeze(*e);  // possibly being looked at: dropped at the next camera release
            mPendingPop = true;
        } else {
            mContextStack.Remove(e);
        }
    }
}

void ContextManager::UpdateContextLife() {
    for (const Entry& e : Snapshot(mContextStack)) {
        // Entries without a countdown are skipped here, as is a spent top entry that is waiting
        // for the camera release.
        if (e->mLife <= 0) continue;
        e->mLife -= ZennTime::deltaGameTime;
        // With a life of 0.5 and steps of 0.2, the entry ends on the third update.
        if (e->mLife > 0) continue;
        if (mCameraPressed && e == mContextStack.Top())
            mPendingPop = true;
        else
            mContextStack.Remove(e);
    }
}

void ContextManager::HandleCameraPress(const engine::Message&) {
    mCameraPressed = true;
}

void ContextManager::HandleCameraRelease(const engine::Message&) {
    mCameraPressed = false;
    if (mPendingPop) {
        mContextStack.Pop();
        mPendingPop = false;
    }
    // Also takes frozen entries that still have life left and entries that were pushed without an
    // object, so these last at most until the next release.
    for (const Entry& e : Snapshot(mContextStack))
        if (!e->mGo) mContextStack.Remove(e);
}

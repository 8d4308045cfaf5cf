#pragma once
// A piece of work that finishes over several frames (a scene load, a bundle fetch). Routines can wait
// for one; the owner advances it from the frame loop.
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return mIsDone; }
    // 0..1; a scene load holds at 0.9 while its activation is held back.
    float Progress() const { return mProgress; }
    // When false, a finished load waits before it activates its scene.
    bool AllowSceneActivation() const { return mAllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowSceneActivation = allow; }

    // For the owner of the work.
    void SetProgress(float p) { mProgress = p; }
    void MarkDone() {
        mProgress = 1;
        mIsDone = true;
    }

private:
    bool mIsDone = false;
    float mProgress = 0;
    bool mAllowSceneActivation = true;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine

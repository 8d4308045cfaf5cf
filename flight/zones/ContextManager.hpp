#pragma once
// ContextManager: the stack of context targets, objects and positions worth a look (released and
// detonated ordnance, destroyed aircraft, marked scene objects). Fed by "PLYR_NEW_CONTEXT" and
// "GO_DESTROYED"; entries with a life count down on the game clock; the entry being looked at
// is not dropped while the camera button ("PLYR_CAM_PRESS" / "PLYR_CAM_RELEASE") is held.
// Every pass over the stack visits each entry once, from the bottom, also when entries go.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/containers/ZennStack.hpp"

namespace engine {
class GameObject;
}

class ContextManager : public engine::Component {
public:
    // One context target; entries are shared by reference.
    class CONTEXT {
    public:
        engine::Ref<engine::GameObject> mGo;  // object to look at; reads none once destroyed
        engine::Vector3 mPos;                 // world position, m (used when the object is gone)
        float mLife = 0;                      // game seconds left; 0 or less = no countdown
    };
    using Entry = std::shared_ptr<CONTEXT>;

    // Subscribes the four handlers (never unsubscribed; the dispatcher drops them with this).
    void Awake() override;
    // UpdateContextLife.
    void Update() override;

    // Zero on an empty stack; else the top entry's object's world position, or its mPos.
    engine::Vector3 GetContextTarget() const;
    int GetTargetCount() const { return mContextStack.Count(); }
    // Pops every entry; mPendingPop is unchanged.
    void ClearTargets();
    // Counts lives down by ZennTime::deltaGameTime and drops spent entries.
    void UpdateContextLife();

    void HandleNewContext(const engine::Message& msg);
    void HandleGoDestroyed(const engine::Message& msg);
    void HandleCameraPress(const engine::Message& msg);
    void HandleCameraRelease(const engine::Message& msg);

    ZennStack<Entry> mContextStack;  // bottom at 0, top last pushed
    bool mPendingPop = false;        // pop the top entry at the next camera release
    bool mCameraPressed = false;     // the camera button is held

private:
    void RemoveContextFromStack(engine::GameObject* obj);
    // Copies the object's position (when it exists) into mPos and lets go of the object.
    static void Freeze(CONTEXT& c);
};

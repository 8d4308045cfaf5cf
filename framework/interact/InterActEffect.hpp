#pragma once
// Zenn::InterActEffect: the root component of every collision-effect template. The manager hands
// it the table row and the contact's relative velocity right after spawning and placing it, which
// starts the visualizers of the object; when they are all done the effect goes back to the pool
// "InteractPool" it came from (or is destroyed when it was not spawned from there).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/interact/InterActManager.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zenn {

class InterActEffect : public engine::Component {
public:
    InterActEffectInfo mEffectInfo;          // the row that spawned it (valid with mHasEffectInfo)
    bool mHasEffectInfo = false;             // a row was handed over since the last spawn
    engine::Vector3 mRelativeVelocity;       // the contact's relative velocity, m/s
    engine::Ref<engine::Transform> mParent;  // transform to follow, or none
    std::string mMaterialA;                  // readable side-A name (kept for the record)
    std::string mMaterialB;                  // readable side-B name (kept for the record)
    engine::Vector3 mPosOffset;              // offset from mParent recorded by SetParent, metres

    // Hands over the row and the contact's relative velocity and starts the object's visualizers.
    void Setup(const InterActEffectInfo& info, const engine::Vector3& relativeVelocity);
    // Follows `parent` from now on, keeping the present offset from it (none: stop following).
    void SetParent(engine::Transform* parent);
    // The effect is over: back to "InteractPool" when spawned from it, else destroyed.
    void Release();

    void OnDisable() override;
    void LateUpdate() override;
};

// Ends a collision effect's object: back to "InteractPool" when it is one of that pool's spawned
// instances, else destroyed at the end of the frame.
void ReleaseEffectObject(engine::GameObject* go);

}  // namespace Zenn

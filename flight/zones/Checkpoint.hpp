#pragma once
// Checkpoint: a ring with a trigger volume that the player flies through. Only a CURRENT ring
// reports: the player aircraft entering it (its first collider in, the aircraft found through
// ColliderOwner by the tag "Player") sends "PLYR_HIT_CKPT", and also "PLYR_HIT_CKPT_ROT"
// when its roll is within 20 degrees of the ring's own roll (the difference is not wrapped). A
// scoring ring then sends "SCRAMBLE_POINTS", spawns a score blip and destroys itself.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ColliderOwner.hpp"

class ScoreBlip;

class Checkpoint : public engine::Component {
public:
    enum class MODE : int32_t {
        NORMAL = 0,    // a ring of the course, not the next one
        CURRENT = 1,   // the ring to fly through next; the only mode that reports
        INACTIVE = 2,  // out of play
    };
    static constexpr float ROLL_TOLERANCE = 20;  // roll difference for "PLYR_HIT_CKPT_ROT", degrees

    bool mOnlyTriggerOnce = false;                   // report one pass only
    float mVisDistance = 0;                          // not used
    float mFadeRange = 0;                            // not used
    MODE mMode = MODE::NORMAL;                       // see MODE
    engine::Ref<engine::Material> mNormal;           // material while not CURRENT
    engine::Ref<engine::Material> mCurrent;          // material while CURRENT
    engine::Ref<engine::Material> mInactive;         // not used
    engine::Ref<engine::GameObject> mCurrentObject;  // shown while CURRENT
    bool mDestroyAndPointsWhenHit = false;           // score and remove the ring on a pass
    int32_t mPoints = 0;                             // scramble points of a pass
    engine::Ref<ScoreBlip> mPointsPrefab;            // floating score template
    engine::Ref<engine::Renderer> mRenderer;         // its own renderer (found when created)
    bool mReached = false;                           // passed once (with mOnlyTriggerOnce)

    void SetMode(MODE m);
    // SetMode by number, for calls bound in content; an unknown number is logged and ignored.
    void SetModeIndex(int m);
    MODE Mode() const { return mMode; }
    void Mode(MODE m) { SetMode(m); }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    Zenn::OwnerOverlaps mInside;  // players inside the ring's volume, by their colliders
};

#pragma once
// MapScroller: a slowly drifting background map. The drift is shared by every copy (process-wide
// state), so it continues across screens: the first copy to start takes its image's position,
// later copies carry on from the shared one. Every frame while animating, the shared position
// moves toward a target picked at random inside the box (retargeted every mRetargetTime seconds of
// the UI clock) and the image is placed there; the position is not clamped to the box.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Image;
}

class MapScroller : public engine::Component {
public:
    engine::Ref<engine::Image> mImage;  // the image whose anchored position moves
    int32_t mXMin = 0;                  // target box in layout units; upper bounds excluded
    int32_t mXMax = 0;
    int32_t mYMin = 0;
    int32_t mYMax = 0;
    bool mAnimate = true;
    float mSpeed = 0;         // layout units per second
    float mRetargetTime = 0;  // seconds between targets

    static engine::Vector2 gCur;        // current position
    static bool gInitialized;           // a copy has taken the starting position
    static float gTimer;                // seconds to the next retarget
    static engine::Vector2 gTarget;     // target position
    static engine::Vector2 gVelocity;   // layout units per second
    static engine::Vector2 gRotTarget;  // not used

    // New timer, a random target in the box, the velocity toward it at mSpeed.
    void Retarget();
    // Forgets the shared drift (tests).
    static void ResetShared();

    void Start() override;
    void Update() override;
};

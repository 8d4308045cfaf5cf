#pragma once
// HudGroundReticle: the bomb impact reticle, a world object named "HudGroundReticle". While active
// it follows the impact point (given by the HUD, else estimated 4 s ahead of the platform) found by
// a ray straight down against "Terrain" and "Water", easing there on the game clock (placed at once
// after ResetPos), turned to the surface normal and raised 0.6 units along it. Its renderer draws
// only while the platform is more than mMinDist above the impact point.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Renderer;
}

class HudGroundReticle : public engine::Component {
public:
    static constexpr const char* NAME = "HudGroundReticle";

    float mSpeed = 10;    // easing factor per second of game time
    float mMinDist = 10;  // platform height above the impact point below which nothing is drawn
    engine::Ref<engine::Renderer> mRenderer;
    engine::Vector3 mImpactPoint;
    int mRaycastMask = 0;
    engine::Vector3 mReticlePos;
    engine::Vector3 mPlatformVelocity;
    engine::Vector3 mPlatformPosition;
    bool mRemoteSet = false;
    bool mForceSet = false;

    void ImpactPoint(engine::Vector3 p) {
        mImpactPoint = p;
        mRemoteSet = true;
    }
    engine::Vector3 ImpactPoint() const { return mImpactPoint; }
    void PlatformVelocity(engine::Vector3 v) { mPlatformVelocity = v; }
    void PlatformPosition(engine::Vector3 p) { mPlatformPosition = p; }
    // Places the reticle at once, now.
    void ResetPos();

    void Awake() override;
    void Update() override;

private:
    void Step();
};

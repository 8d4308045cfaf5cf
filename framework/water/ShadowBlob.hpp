#pragma once
// ShadowBlob: the aircraft's blob shadow. Every frame a ray from the aircraft point along the
// sun's direction meets the terrain or the water; the blob quad lies there (lifted by mOffset),
// turns its up axis toward the surface normal (smoothed on the game clock) and grows from
// mMinScale to mMaxScale as the distance goes from mMinDistance to mMaxDistance. Beyond
// mMaxDistance it is hidden. A missing aircraft link or sun is logged once until it returns.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

class ShadowBlob : public engine::Component {
public:
    // The uniform scale for a ray distance in metres.
    float ScaleForDistance(float distance) const;

    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> mBlobOffset;       // the aircraft point the shadow belongs to
    float mMinScale = 1;                              // scale at mMinDistance or nearer
    float mMaxScale = 10;                             // scale at mMaxDistance
    float mMinDistance = 5;                           // metres
    float mMaxDistance = 300;                         // metres; farther hides the blob
    float mOffset = 0.5f;                             // metres above the surface
    float mSpeed = 10;                                // turn rate toward the normal, per second (game clock)
    engine::Ref<engine::Transform> mLight;            // the sun light's transform
    engine::Ref<engine::MeshRenderer> mMeshRenderer;  // own renderer
    engine::Ref<engine::MeshFilter> mMeshFilter;      // own mesh filter
    std::shared_ptr<engine::Mesh> mMesh;              // the blob quad
    int mTerMask = 0;                                 // layers "Terrain" and "Water"
    engine::Vector3 mFinalScale;                      // the scale placed last
    bool mFirstTimeSetup = true;                      // the next placement takes the normal at once

private:
    engine::LogOnce mLoggedNoAirplane;  // "No airplane." written since the link went missing
    engine::LogOnce mLoggedNoSun;       // the missing sun written since it went missing
};

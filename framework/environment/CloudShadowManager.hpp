#pragma once
// Zenn::CloudShadowManager: scrolls the cloud-shadow texture over the ground. Every frame the
// offset grows by the scroll speed times the engine's frame delta (so it stops while the world is
// paused) and the shader globals "_Cloudmap", "_CloudSize", "_CloudOffset" and "_CloudFactor" are
// set for the terrain shaders.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector4.hpp"

namespace Zenn {

class CloudShadowManager : public engine::Component {
public:
    // The manager of the loaded scenes (found and kept), or null.
    static CloudShadowManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    std::string mTexture;     // name of the cloud shadow texture (textures are named in content)
    float mSize = 1;          // world size of one texture repeat, as the shaders read it
    float mIntensity = 1;     // darkness of the shadows 0..1
    engine::Vector2 mSpeed;   // scroll speed, texture units per second (engine clock)
    engine::Vector4 mOffset;  // accumulated scroll (x, y; z and w stay 0)
    int mCloudmapId = 0;      // shader property id of "_Cloudmap"
    int mCloudSizeId = 0;     // shader property id of "_CloudSize"
    int mCloudOffsetId = 0;   // shader property id of "_CloudOffset"
    int mCloudFactorId = 0;   // shader property id of "_CloudFactor"

    static engine::Ref<CloudShadowManager> gInstance;  // the manager found last
};

}  // namespace Zenn

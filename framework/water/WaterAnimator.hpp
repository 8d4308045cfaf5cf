#pragma once
// WaterAnimator: scrolls the water textures. Every frame each of seven offsets is the engine's
// scaled time (seconds; it stops while the world is paused) times its speed, kept in (-1, 1) by
// the remainder of a division by 1 (the remainder keeps the sign). The offsets go to seven global
// shader vectors and onto the matching textures of every material in mMaterials (only where the
// material has that texture).
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace Zenn {
class CloudShadowManager;
}

class WaterAnimator : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Scroll speeds, texture units per second of scaled engine time.
    engine::Vector2 mTexture1Speed;                         // "_Texture1"
    engine::Vector2 mTexture2Speed;                         // "_Texture2"
    engine::Vector2 mBumpMap1Speed;                         // "_BumpMap1"
    engine::Vector2 mBumpMap2Speed;                         // "_BumpMap2"
    engine::Vector2 mDistortSpeed;                          // "_DistortionMap"
    engine::Vector2 mDistort1Speed;                         // "_DistortionMap1"
    engine::Vector2 mDistort2Speed;                         // "_DistortionMap2"
    engine::Ref<engine::Material> mMaterial;                // kept for the scenes; nothing reads it
    std::vector<engine::Ref<engine::Material>> mMaterials;  // materials animated (the water tiles')
    // Current offsets, texture units in (-1, 1).
    engine::Vector2 mTexture1UV;
    engine::Vector2 mTexture2UV;
    engine::Vector2 mBumpMap1UV;
    engine::Vector2 mBumpMap2UV;
    engine::Vector2 mDistortUV;
    engine::Vector2 mDistort1UV;
    engine::Vector2 mDistort2UV;
    // Property ids of the material textures.
    int mTexture1Id = 0;
    int mTexture2Id = 0;
    int mBumpMap1Id = 0;
    int mBumpMap2Id = 0;
    int mDistortId = 0;
    int mDistort1Id = 0;
    int mDistort2Id = 0;
    // Property ids of the global vectors.
    int mWaterMap1UVId = 0;
    int mWaterMap2UVId = 0;
    int mWaterBump1UVId = 0;
    int mWaterBump2UVId = 0;
    int mWaterDistort1UVId = 0;
    int mWaterDistort2UVId = 0;
    int mWaterDistort3UVId = 0;
    engine::Ref<Zenn::CloudShadowManager> mCloudManager;  // kept for the scenes; nothing reads it
    std::shared_ptr<engine::Texture2D> mDummyTex;         // 32 x 32, made when it starts; nothing reads it

private:
    struct Channel {
        const engine::Vector2* speed;  // scroll speed field
        engine::Vector2* uv;           // offset field
        int textureId;                 // material texture property id
        int placementId;               // its placement ("_ST") property id
        int globalId;                  // global vector property id
    };
    std::vector<Channel> mChannels;  // the seven texture channels, in field order
};

/*
 * Drives the water scrolling from a table of channels. Start resolves the shader property ids and
 * fills the table with pointers to this component's speed and offset fields; Update then walks it
 * each frame, publishing the offsets as globals first and placing them on the materials second.
 * WaterGrid appends a material for each tile it builds, so the list may grow after Start.
 */
#include "framework/water/WaterAnimator.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "framework/environment/CloudShadowManager.hpp"
#include "framework/environment/TextureOffset.hpp"

ENGINE_REGISTER_COMPONENT(WaterAnimator) {
    type.ENGINE_FIELD(mTexture1Speed)
        .ENGINE_FIELD(mTexture2Speed)
        .ENGINE_FIELD(mBumpMap1Speed)
        .ENGINE_FIELD(mBumpMap2Speed)
        .ENGINE_FIELD(mDistortSpeed)
        .ENGINE_FIELD(mDistort1Speed)
        .ENGINE_FIELD(mDistort2Speed)
        .ENGINE_FIELD(mMaterial)
        .ENGINE_FIELD(mCloudManager);
}

void WaterAnimator::Start() {
    using engine::Shader;
    struct Spec {
        const engine::Vector2* speed;
        engine::Vector2* uv;
        int* textureId;
        const char* texture;
        int* globalId;
        const char* global;
    };
    // Speeds are held by pointer, so a speed edited later takes effect in the next Update. The
    // pointers refer to this object's own fields and are valid only while it stays in place.
    const Spec specs[] = {
        {&mTexture1Speed, &mTexture1UV, &mTexture1Id, "_Texture1", &mWaterMap1UVId, "_WaterMap1UV"},
        {&mTexture2Speed, &mTexture2UV, &mTexture2Id, "_Texture2", &mWaterMap2UVId, "_WaterMap2UV"},
        {&mBumpMap1Speed, &mBumpMap1UV, &mBumpMap1Id, "_BumpMap1", &mWaterBump1UVId, "_WaterBump1UV"},
        {&mBumpMap2Speed, &mBumpMap2UV, &mBumpMap2Id, "_BumpMap2", &mWaterBump2UVId, "_WaterBump2UV"},
        {&mDistortSpeed, &mDistortUV, &mDistortId, "_DistortionMap", &mWaterDistort1UVId, "_WaterDistort1UV"},
        {&mDistort1Speed, &mDistort1UV, &mDistort1Id, "_DistortionMap1", &mWaterDistort2UVId,
         "_WaterDistort2UV"},
        {&mDistort2Speed, &mDistort2UV, &mDistort2Id, "_DistortionMap2", &mWaterDistort3UVId,
         "_WaterDistort3UV"},
    };
    // Emptying the table first keeps a repeated Start from doubling the channels.
    mChannels.clear();
    for (const Spec& s : specs) {
        *s.textureId = Shader::PropertyToID(s.texture);
        *s.globalId = Shader::PropertyToID(s.global);
        mChannels.push_back({s.speed, s.uv, *s.textureId, Zenn::TextureOffsetId(s.texture), *s.globalId});
    }
    mDummyTex = std::make_shared<engine::Texture2D>(32, 32);
}

void WaterAnimator::Update() {
    const double t = engine::Time::TimeSinceStart();
    for (const Channel& c : mChannels) {
        // The offset comes from total time, not from a running sum, so rounding errors do not
        // build up, but changing a speed makes it jump. At 130 s a speed of 0.03 gives 3.9 and so
        // 0.9; -0.03 gives -0.9.
        c.uv->x = static_cast<float>(std::fmod(t * c.speed->x, 1.0));
        c.uv->y = static_cast<float>(std::fmod(t * c.speed->y, 1.0));
        engine::Shader::Globals().SetVector(c.globalId, engine::Vector4(c.uv->x, c.uv->y, 0, 0));
    }
    for (const engine::Ref<engine::Material>& ref : mMaterials) {
        engine::Material* m = ref.Get();
        // An empty reference is skipped but stays in the list.
        if (!m) continue;
        for (const Channel& c : mChannels)
            if (m->Properties().HasTexture(c.textureId)) Zenn::SetTextureOffset(*m, c.placementId, *c.uv);
    }
}

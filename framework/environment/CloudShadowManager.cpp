/*
 * Adds up a scroll offset frame by frame and publishes it, with the texture, size and intensity,
 * through shader globals. Awake resolves the property ids that Update writes through, so it has to
 * run first.
 */
#include "framework/environment/CloudShadowManager.hpp"

#include "engine/core/SceneQuery.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Material.hpp"

ENGINE_REGISTER_COMPONENT(Zenn::CloudShadowManager) {
    type.ENGINE_FIELD(mTexture).ENGINE_FIELD(mSize).ENGINE_FIELD(mIntensity).ENGINE_FIELD(mSpeed);
}

namespace Zenn {

engine::Ref<CloudShadowManager> CloudShadowManager::gInstance;

CloudShadowManager* CloudShadowManager::Instance() {
    // The search runs only while the kept reference is empty, so a failed one is repeated on the
    // next call.
    if (!gInstance) gInstance.Reset(engine::FindInLiveScenes<CloudShadowManager>());
    return gInstance.Get();
}

void CloudShadowManager::Awake() {
    mCloudmapId = engine::Shader::PropertyToID("_Cloudmap");
    mCloudSizeId = engine::Shader::PropertyToID("_CloudSize");
    mCloudOffsetId = engine::Shader::PropertyToID("_CloudOffset");
    mCloudFactorId = engine::Shader::PropertyToID("_CloudFactor");
    mOffset = engine::Vector4(0, 0, 0, 0);
}

void CloudShadowManager::Start() {
    mOffset = engine::Vector4(0, 0, 0, 0);
}

void CloudShadowManager::Update() {
    const float dt = engine::Time::DeltaTime();
    // Adding steps, instead of multiplying by total time, lets mSpeed change without a jump: speed
    // 0.02 over 0.05 s adds 0.001.
    mOffset.x += mSpeed.x * dt;
    mOffset.y += mSpeed.y * dt;
    engine::MaterialProperties& globals = engine::Shader::Globals();
    globals.SetTexture(mCloudmapId, {nullptr, mTexture, nullptr});
    globals.SetFloat(mCloudSizeId, mSize);
    globals.SetVector(mCloudOffsetId, engine::Vector4(mOffset.x, mOffset.y, 0, 0));
    globals.SetFloat(mCloudFactorId, mIntensity);
}

}  // namespace Zenn

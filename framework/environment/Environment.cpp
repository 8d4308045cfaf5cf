/*
 * Copies the component's fields into the global render settings and keeps one cube map published
 * for the shaders. Awake applies everything at once; a run-time map appears only when
 * GenerateEnvironmentMap is called, which swaps it in after a successful render. OnDestroy
 * withdraws and frees that map.
 */
#include "framework/environment/Environment.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"

ENGINE_REGISTER_COMPONENT(Zenn::Environment) {
    using E = Zenn::Environment;
    type.ENGINE_FIELD(fogEnabled)
        .ENGINE_FIELD(fogMode)
        .ENGINE_FIELD(fogColor)
        .ENGINE_FIELD(density)
        .ENGINE_FIELD(start)
        .ENGINE_FIELD(end)
        .ENGINE_FIELD(overrideCloudColors)
        .ENGINE_FIELD(topColor)
        .ENGINE_FIELD(bottomColor)
        .ENGINE_FIELD(skybox)
        .ENGINE_FIELD(mEnvironmentMapDimension)
        .ENGINE_FIELD(useStaticEnvMap)
        .ENGINE_FIELD(environmentMap)
        .ENGINE_FIELD(ambientMode)
        .ENGINE_FIELD(ambientColor)
        .ENGINE_FIELD(ambientIntensity)
        .Method("GenerateEnvironmentMap", &E::GenerateEnvironmentMap)
        .Method("ApplySettings", &E::ApplySettings);
}

namespace Zenn {

void Environment::BuildEnvironmentMapHelper() {
    if (Environment* env = engine::FindInLiveScenes<Environment>()) env->GenerateEnvironmentMap();
}

engine::RenderTextureFormat Environment::GetPreferredCubeFormat(int& depth) {
    struct Choice {
        engine::RenderTextureFormat format;  // candidate format
        int depth;                           // depth-buffer bits that go with it
    };
    // The order is the preference: ARGB32 is chosen only when none of the smaller formats is
    // supported. A device without RGB565 but with ARGB1555 and ARGB32 gets ARGB1555 and depth 16.
    static constexpr Choice kOrder[] = {
        {engine::RenderTextureFormat::RGB565, 16},
        {engine::RenderTextureFormat::ARGB1555, 16},
        {engine::RenderTextureFormat::ARGB4444, 16},
        {engine::RenderTextureFormat::ARGB32, 32},
    };
    for (const Choice& c : kOrder) {
        if (engine::RenderTextureSupport::SupportsFormat(c.format)) {
            depth = c.depth;
            return c.format;
        }
    }
    depth = 16;
    return engine::RenderTextureFormat::Default;
}

void Environment::Awake() {
    ApplySettings();
}

void Environment::OnDestroy() {
    // The global must not keep pointing at a target that goes with this component.
    if (runtimeEnvMap) {
        // Another Environment may have published its own map by now; comparing first keeps that
        // one in place.
        if (engine::Shader::GetGlobalCubeTexture(CUBE_MAP_GLOBAL) == runtimeEnvMap.get())
            engine::Shader::SetGlobalCubeTexture(CUBE_MAP_GLOBAL, nullptr);
        runtimeEnvMap->Release();
        runtimeEnvMap.reset();
    }
}

void Environment::ApplySettings() {
    engine::RenderSettings::State& rs = engine::RenderSettings::Get();
    rs.fog = fogEnabled;
    // With fog off, the mode, colour, density and distances in the shared settings keep their
    // earlier values.
    if (fogEnabled) {
        rs.fogMode = fogMode;
        rs.fogColor = fogColor;
        rs.fogDensity = density;
        rs.fogStartDistance = start;
        rs.fogEndDistance = end;
    }
    rs.ambientMode = ambientMode;
    rs.ambientLight = ambientColor;
    rs.ambientIntensity = ambientIntensity;
    rs.skybox = skybox.Get();
    // In run-time mode this is null until a map has been rendered, so the call from Awake clears
    // the global.
    const engine::CubeTexture* map =
        useStaticEnvMap ? static_cast<const engine::CubeTexture*>(environmentMap.Get()) : runtimeEnvMap.get();
    engine::Shader::SetGlobalCubeTexture(CUBE_MAP_GLOBAL, map);
}

void Environment::GenerateEnvironmentMap() {
    // The static choice needs no camera and no new target, and it leaves an existing runtimeEnvMap
    // alone.
    if (useStaticEnvMap) {
        engine::Shader::SetGlobalCubeTexture(CUBE_MAP_GLOBAL, environmentMap.Get());
        return;
    }
    int depth = 16;
    const engine::RenderTextureFormat format = GetPreferredCubeFormat(depth);
    CameraManager* registry = CameraManager::instance();
    // A missing manager, helper or camera ends in the same null cam, so the single test below
    // covers all three.
    CameraHelper* helper = registry ? registry->Find(ENV_CAMERA_NAME) : nullptr;
    engine::Camera* cam = helper ? helper->Cam() : nullptr;
    if (!cam) {
        engine::Log::Warning(std::string("Environment: no camera \"") + ENV_CAMERA_NAME +
                             "\"; the environment map is left as it was");
        return;
    }
    // The new target stays local until its render succeeds, so a failure drops it and the
    // published map stays in use.
    auto map = std::make_shared<engine::CubeRenderTexture>(mEnvironmentMapDimension, depth, format);
    if (!cam->RenderToCubemap(map.get(), 63)) {
        engine::Log::Warning("Environment: the environment map could not be rendered; left as it was");
        return;
    }
    // Each request makes a new target; the one it replaces is freed here.
    if (runtimeEnvMap) runtimeEnvMap->Release();
    runtimeEnvMap = std::move(map);
    // Until this call the global may still refer to the target released above, so no rendering
    // should be put in between.
    engine::Shader::SetGlobalCubeTexture(CUBE_MAP_GLOBAL, runtimeEnvMap.get());
}

}  // namespace Zenn

#pragma once
// Zenn::Environment: a world scene's look. When it wakes it sets the scene's fog, ambient light
// and skybox and publishes the environment cube map to the shader global "_CubeMap": a map made
// in advance (useStaticEnvMap) or one rendered at run time from the registered camera named
// "CamEnvironmentMap" (Zenn::CameraManager) (GenerateEnvironmentMap, asked for after a world has loaded
// through BuildEnvironmentMapHelper). A new rendering releases the target of the previous one.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"

namespace Zenn {

class Environment : public engine::Component {
public:
    // Name of the shader global that carries the environment map.
    static constexpr const char* CUBE_MAP_GLOBAL = "_CubeMap";
    // Name of the camera object the run-time map is rendered from.
    static constexpr const char* ENV_CAMERA_NAME = "CamEnvironmentMap";

    // Finds the Environment of the loaded scenes and asks it for its map; nothing without one.
    static void BuildEnvironmentMapHelper();
    // The first render-texture format the device supports of RGB565, ARGB1555, ARGB4444 (16-bit
    // depth) and ARGB32 (32-bit depth); else the device's default format with 16 bits.
    static engine::RenderTextureFormat GetPreferredCubeFormat(int& depth);

    // Publishes the static map, or renders a new one from "CamEnvironmentMap" (logged and nothing
    // changed when that camera is missing) and publishes it.
    void GenerateEnvironmentMap();
    // Fog, ambient light, skybox and the "_CubeMap" global from the fields.
    void ApplySettings();

    void Awake() override;
    void OnDestroy() override;

    bool fogEnabled = true;                             // fog on
    engine::FogMode fogMode = engine::FogMode::Linear;  // how fog grows with distance
    engine::Color fogColor{0, 0, 0, 0};                 // colour objects fade to
    float density = 0.01f;                              // fog density per metre (exponential modes)
    float start = -10;                                  // linear fog start distance, metres
    float end = 200;                                    // linear fog end distance, metres
    bool overrideCloudColors = false;                   // kept for the scenes; nothing reads it
    engine::Color topColor;                             // kept for the scenes; nothing reads it
    engine::Color bottomColor;                          // kept for the scenes; nothing reads it
    engine::Ref<engine::Material> skybox;               // the scene's skybox material
    int mEnvironmentMapDimension = 128;                 // edge of a rendered map's face, pixels
    bool useStaticEnvMap = false;                       // publish environmentMap instead of rendering
    engine::Ref<engine::Cubemap> environmentMap;        // the map made in advance
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;  // where ambient light comes from
    engine::Color ambientColor{0.212f, 0.227f, 0.259f, 1};          // ambient light colour
    float ambientIntensity = 1;                                     // ambient multiplier
    std::shared_ptr<engine::CubeRenderTexture> runtimeEnvMap;       // the last map rendered at run time
};

}  // namespace Zenn

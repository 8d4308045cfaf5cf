// Fuzz target: any bytes as a scene file and as a template file, with every component type of the
// game registered. What the loader built is woken, run for a frame and destroyed again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/json/Json.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceConsoleLogOnce();
    engine::JsonParseResult parsed =
        engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok) return 0;
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    {
        engine::Runtime runtime;
        engine::Scene* scene = runtime.CreateBuildingScene("Fuzz");
        engine::SceneLoader::BuildScene(parsed.value, "Fuzz.json", scene);
        runtime.ActivateScene(scene, true);
        runtime.Frame(1.0f / 60);
        runtime.UnloadSceneImmediate(scene);

        engine::LoadReport report;
        engine::SceneLoader::BuildTemplate(parsed.value, "Fuzz.json", runtime.TemplateStore(), report);
        runtime.Frame(1.0f / 60);
        engine::ObjectPools::Clear();
    }
    engine::Resources::ClearCache();
    engine::MessageDispatcher::Instance().Clear();
    return 0;
}

/*
 * Turns the screen lists into live screen objects in one pass at wake-up. Awake gathers the names
 * through ReadList, which drops what it cannot use and carries on, then loads a template for each
 * name and instantiates it as a child. A name enters mBuilt after its object exists, so that list
 * can be shorter than the lists read.
 */
#include "ui/frame/ScreenRegistry.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/json/Json.hpp"

ENGINE_REGISTER_COMPONENT(ScreenRegistry) {
    type.ENGINE_FIELD(mScreenList).ENGINE_FIELD(mDeveloperScreenList);
}

std::vector<std::string> ScreenRegistry::ReadList(const std::string& resourcePath) {
    std::vector<std::string> names;
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("ScreenRegistry: no screen list at '" + resourcePath + "'");
        return names;
    }
    const engine::JsonParseResult parsed = engine::Json::Parse(*text);
    // A failed parse leaves this null, so the test below covers broken text, a missing key and a
    // value of the wrong type together.
    const engine::Json* screens = parsed.ok ? parsed.value.Find("screens") : nullptr;
    if (!screens || !screens->IsArray()) {
        engine::Log::Error("ScreenRegistry: the screen list '" + resourcePath +
                           "' is not {\"screens\": [names]}" + (parsed.ok ? "" : ": " + parsed.error));
        return names;
    }
    for (const engine::Json& entry : screens->Elements()) {
        std::string name;
        if (!entry.GetString(name) || name.empty() || name.find("..") != std::string::npos) {
            engine::Log::Error("ScreenRegistry: '" + resourcePath +
                               "' has an entry that is not a screen name: " + entry.Dump());
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

void ScreenRegistry::Awake() {
    mBuilt.clear();
    std::vector<std::string> names = ReadList(mScreenList);
    // Developer names go behind the ordinary ones: lists A, B and D build as A, B, D. Outside
    // developer mode that list is not even read, so its absence logs nothing.
    if (engine::Device::DeveloperMode())
        for (std::string& name : ReadList(mDeveloperScreenList))
            names.push_back(std::move(name));
    for (const std::string& name : names) {
        engine::GameObject* layout = engine::Resources::LoadTemplate(kScreenFolder + name);
        if (!layout) {
            engine::Log::Error("ScreenRegistry: no layout for the screen '" + name + "'");
            continue;
        }
        engine::GameObject* screen = engine::Instantiate(layout, GetGameObject()->GetTransform());
        if (!screen) continue;
        screen->SetName(name);
        mBuilt.push_back(name);
    }
}

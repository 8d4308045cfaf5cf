#pragma once
// Running the scene generators (tools/scenes/*.py) from a test, and building a scene file written
// outside the content folder into a runtime.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/json/Json.hpp"

namespace scenetools {

struct RunResult {
    int code = -1;       // exit code; -1 when the command could not run
    std::string output;  // standard output and error together
};

// The folder of the generators, beside the content folder.
inline std::string ToolsDir() {
    return std::string(NIMBO_CONTENT_DIR) + "/../tools/scenes";
}

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs python3 on the named generator with the arguments (each quoted).
inline RunResult RunTool(const std::string& tool, std::initializer_list<std::string> args) {
    std::string cmd = "python3 -B " + Quote(ToolsDir() + "/" + tool);
    for (const std::string& a : args)
        cmd += " " + Quote(a);
    cmd += " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Builds and activates the scene file in the runtime; the loader's reports go to `reports`.
inline engine::Scene* BuildSceneFile(engine::Runtime& rt, const std::string& path, const std::string& name,
                                     engine::LoadReport& report) {
    engine::Json doc;
    if (!engine::SceneLoader::ReadJsonFile(path, doc, report)) return nullptr;
    engine::Scene* scene = rt.CreateBuildingScene(name);
    report = engine::SceneLoader::BuildScene(doc, path, scene);
    rt.ActivateScene(scene);
    return scene;
}

}  // namespace scenetools

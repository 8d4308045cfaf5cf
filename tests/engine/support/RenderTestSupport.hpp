#pragma once
// Shared pieces of the render tests: a fixture with its own runtime, the default screen, clean
// render settings and shader globals, and the content root pointed at tests/fixtures/render.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screen.hpp"
#include "tests/engine/support/EngineTest.hpp"

namespace engine::rendertest {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        mSavedRoot = Resources::ContentRoot();
        Resources::SetContentRoot(std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/render");
        RenderSettings::Reset();
        Shader::ClearGlobals();
        Camera::SetRenderBackEnd(nullptr);
    }
    void TearDown() override {
        Camera::SetRenderBackEnd(nullptr);
        Shader::ClearGlobals();
        Assets::Clear();
        Resources::SetContentRoot(mSavedRoot);
        EngineTest::TearDown();
    }

    Runtime runtime;
    std::string mSavedRoot;
};

}  // namespace engine::rendertest

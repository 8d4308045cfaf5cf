// Zenn::Environment: the scene look applied when it wakes, and the environment map published to
// "_CubeMap", made in advance or rendered from the registered camera "CamEnvironmentMap".
#include "framework/environment/Environment.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::RenderTextureFormat;

// Checks the environment component by waking it, or asking it for a map, and then reading back the
// process-wide render settings, the shader globals and its own render target. Since that state
// outlives a single test, globals and settings are reset before each one and the supported formats
// both before and after. The usual order is to create the camera, build the environment with its
// fields set, call GenerateEnvironmentMap and compare. No frame is stepped here, so waking,
// requests and destruction must all take effect at once.
class EnvironmentTest : public FrameworkTest {
protected:
    void SetUp() override {
        engine::Shader::ClearGlobals();
        engine::RenderSettings::Reset();
        engine::RenderTextureSupport::ResetSupportedFormats();
    }
    void TearDown() override {
        engine::RenderTextureSupport::ResetSupportedFormats();
        FrameworkTest::TearDown();
    }

    // An Environment whose fields are set before it wakes.
    template <class Setup>
    Zenn::Environment* MakeEnvironment(Setup setup) {
        // The object is inactive when the component is added, which holds waking back until
        // SetActive(true). Values written by setup are therefore in place when the component
        // applies them; writing them to the returned pointer would be too late for anything
        // applied on waking.
        engine::GameObject* go = engine::GameObject::Create("Environment");
        go->SetActive(false);
        auto* env = go->AddComponent<Zenn::Environment>();
        setup(*env);
        go->SetActive(true);
        return env;
    }

    // The registered environment camera at a position.
    engine::Camera* MakeEnvCamera(engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::Create("CamEnvironmentMap");
        go->GetTransform()->SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        go->AddComponent<CameraHelper>();
        return cam;
    }

    // Null means that no map is published. The pointer identifies the map itself, so tests can
    // tell a static map, a rendered one and a planted one apart.
    const engine::CubeTexture* CubeGlobal() const { return engine::Shader::GetGlobalCubeTexture("_CubeMap"); }

    engine::Runtime rt;
};

TEST_F(EnvironmentTest, WakingAppliesFogAmbientSkyboxAndTheStaticMap) {
    engine::Material sky("Skybox");
    engine::Cubemap staticMap(8);
    Zenn::Environment* env = MakeEnvironment([&](Zenn::Environment& e) {
        e.fogMode = engine::FogMode::Exponential;
        e.fogColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
        e.density = 0.05f;
        e.start = 5;
        e.end = 900;
        e.ambientMode = engine::AmbientMode::Flat;
        e.ambientColor = engine::Color(0.4f, 0.5f, 0.6f, 1);
        e.ambientIntensity = 1.5f;
        e.skybox.Reset(&sky);
        e.useStaticEnvMap = true;
        e.environmentMap.Reset(&staticMap);
    });
    // A single wake has to carry every field across, some under another name: density becomes
    // fogDensity, end becomes fogEndDistance and ambientColor becomes ambientLight. The setup
    // never touches fogEnabled, so the fog flag also checks that fog is on by default.
    const engine::RenderSettings::State& rs = engine::RenderSettings::Get();
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(rs.fogColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(rs.fogStartDistance, 5);
    EXPECT_FLOAT_EQ(rs.fogEndDistance, 900);
    EXPECT_EQ(rs.ambientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(rs.ambientLight, engine::Color(0.4f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(rs.ambientIntensity, 1.5f);
    EXPECT_EQ(rs.skybox, &sky);
    EXPECT_EQ(CubeGlobal(), &staticMap);

    // A request needs no camera with a static map and publishes it again.
    engine::Shader::SetGlobalCubeTexture("_CubeMap", nullptr);
    // Capturing starts after waking, so only the request is counted. The scene has no environment
    // camera, and a request that looked for one would log a warning; zero warnings and a null
    // runtimeEnvMap show that the static path neither searches nor allocates a target.
    engine::LogCapture log;
    env->GenerateEnvironmentMap();
    EXPECT_EQ(CubeGlobal(), &staticMap);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(env->runtimeEnvMap, nullptr);
}

TEST_F(EnvironmentTest, FogOffLeavesTheFogValuesAlone) {
    // Planted before waking, because waking is what writes the settings. With fog off, the 50 in
    // e.end must not replace it.
    engine::RenderSettings::Get().fogEndDistance = 1234;
    MakeEnvironment([](Zenn::Environment& e) {
        e.fogEnabled = false;
        e.end = 50;
    });
    EXPECT_FALSE(engine::RenderSettings::Get().fog);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogEndDistance, 1234);
    EXPECT_EQ(CubeGlobal(), nullptr);  // no map rendered yet
}

// The choice depends on what the device supports, so each case takes away formats preferred in the
// earlier ones until only Default is left. Depth goes with the format: 16 bits for the 16-bit
// formats and for the fallback, 32 for ARGB32.
TEST_F(EnvironmentTest, PicksTheFirstSupportedCubeFormat) {
    struct Case {
        const char* name;
        std::vector<RenderTextureFormat> supported;  // what the device renders into
        RenderTextureFormat format;                  // expected choice
        int depth;                                   // expected depth bits
    };
    const Case cases[] = {
        {"everything: 16-bit RGB first",
         {RenderTextureFormat::RGB565, RenderTextureFormat::ARGB32},
         RenderTextureFormat::RGB565,
         16},
        {"no RGB565",
         {RenderTextureFormat::ARGB1555, RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGB32},
         RenderTextureFormat::ARGB1555,
         16},
        {"only 4444 of the 16-bit ones",
         {RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGB32},
         RenderTextureFormat::ARGB4444,
         16},
        {"no 16-bit format but ARGB32",
         {RenderTextureFormat::ARGB32, RenderTextureFormat::Default},
         RenderTextureFormat::ARGB32,
         32},
        {"none of the list", {RenderTextureFormat::Default}, RenderTextureFormat::Default, 16},
    };
    MakeEnvCamera({0, 10, 0});
    Zenn::Environment* env = MakeEnvironment([](Zenn::Environment&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole supported set. One environment serves all cases, so each request has
        // to choose its format afresh rather than keep that of the previous map.
        engine::RenderTextureSupport::SetSupportedFormats(c.supported);
        // GetPreferredCubeFormat returns the depth through this argument. It starts at 0, a value
        // no case expects, so a call that failed to write it would show.
        int depth = 0;
        EXPECT_EQ(Zenn::Environment::GetPreferredCubeFormat(depth), c.format);
        EXPECT_EQ(depth, c.depth);
        env->GenerateEnvironmentMap();
        ASSERT_NE(env->runtimeEnvMap, nullptr);
        EXPECT_EQ(env->runtimeEnvMap->Format(), c.format);
        EXPECT_EQ(env->runtimeEnvMap->Depth(), c.depth);
        // The setup leaves mEnvironmentMapDimension alone, so this is its default edge length in
        // pixels.
        EXPECT_EQ(env->runtimeEnvMap->Size(), 128);
    }
}

TEST_F(EnvironmentTest, RendersAllSixFacesFromTheEnvironmentCamera) {
    // The position is off the origin and the rotation is tilted, so the checks can tell apart what
    // the faces use (the position), what they ignore (the rotation) and what must be restored
    // afterwards.
    engine::Camera* cam = MakeEnvCamera({3, 40, -7});
    cam->GetTransform()->SetRotation(engine::Quaternion::Euler(10, 20, 0));
    cam->SetBackgroundColor(engine::Color(0, 0, 1, 1));
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    struct Seen {
        engine::Vector3 position;  // camera position during the face
        engine::Vector3 forward;   // camera forward during the face
        float fov;                 // field of view during the face
        float aspect;              // aspect during the face
    };
    // The camera is put back once the map is done, so its state during a face can only be recorded
    // from inside the render. The listener captures this vector by reference.
    std::vector<Seen> seen;
    engine::GameObject* owner = engine::GameObject::Create("Listener");
    engine::Camera::AddGlobalPreRenderListener(owner, [&](engine::Camera& c) {
        seen.push_back({c.GetTransform()->GetPosition(), c.GetTransform()->Forward(), c.GetFieldOfView(),
                        c.GetAspect()});
        // Draw into the face being rendered so the result is visible in the map.
        engine::RenderTexture::Active()->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    });
    // A small face is enough, but it has to contain both pixels read later, (0, 0) and (5, 5).
    Zenn::Environment* env = MakeEnvironment([](Zenn::Environment& e) { e.mEnvironmentMapDimension = 16; });
    env->GenerateEnvironmentMap();

    // The index links three things: the order in which faces are rendered, the axis looked along
    // and the CubemapFace value cast from i below. Reordering this table or the enum breaks the
    // match.
    const engine::Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // An assertion that ends the test, since the loop indexes seen up to 5.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT((seen[i].position - engine::Vector3(3, 40, -7)).Magnitude(), 1e-4f);
        EXPECT_LT((seen[i].forward - axes[i]).Magnitude(), 1e-4f);
        // A 90 degree view with an aspect of 1 covers exactly one side of a cube, so six of them
        // meet without gap or overlap.
        EXPECT_FLOAT_EQ(seen[i].fov, 90);
        EXPECT_FLOAT_EQ(seen[i].aspect, 1);
        const auto face = static_cast<engine::CubemapFace>(i);
        // Red at (0, 0) proves that the listener drew into this very face, and that the clear came
        // before it; otherwise blue would have covered the pixel.
        EXPECT_EQ(env->runtimeEnvMap->GetPixel(face, 0, 0), engine::Color(1, 0, 0, 1));
        EXPECT_EQ(env->runtimeEnvMap->GetPixel(face, 5, 5), engine::Color(0, 0, 1, 1));  // cleared
    }
    EXPECT_EQ(env->runtimeEnvMap->Size(), 16);
    EXPECT_EQ(CubeGlobal(), env->runtimeEnvMap.get());
    // The camera's own pose and lens are back, and no target is left active.
    EXPECT_LT(
        engine::Quaternion::Angle(cam->GetTransform()->GetRotation(), engine::Quaternion::Euler(10, 20, 0)),
        1e-3f);
    // The test never sets a field of view, so the camera has to return from 90 to its default of
    // 60.
    EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 60);
    EXPECT_EQ(engine::RenderTexture::Active(), nullptr);
}

TEST_F(EnvironmentTest, ANewRequestReleasesThePreviousTarget) {
    MakeEnvCamera({0, 10, 0});
    Zenn::Environment* env = MakeEnvironment([](Zenn::Environment& e) { e.mEnvironmentMapDimension = 8; });
    env->GenerateEnvironmentMap();
    // Holding a second reference keeps the old target alive after the component drops it. Its
    // IsCreated state can then still be read, and its address cannot be reused by the new target,
    // which makes the inequality below meaningful.
    std::shared_ptr<engine::CubeRenderTexture> first = env->runtimeEnvMap;
    ASSERT_TRUE(first && first->IsCreated());
    env->GenerateEnvironmentMap();
    EXPECT_NE(env->runtimeEnvMap, first);
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(env->runtimeEnvMap->IsCreated());
    EXPECT_EQ(CubeGlobal(), env->runtimeEnvMap.get());

    // The map goes with the component, and the global does not keep pointing at it.
    std::shared_ptr<engine::CubeRenderTexture> second = env->runtimeEnvMap;
    // Destroys at once rather than at the end of a frame, so the release and the cleared global
    // can be checked directly afterwards.
    engine::DestroyImmediate(env->GetGameObject());
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(CubeGlobal(), nullptr);
}

TEST_F(EnvironmentTest, WithoutTheCameraTheGlobalKeepsItsValue) {
    engine::Cubemap before(4);
    Zenn::Environment* env = MakeEnvironment([](Zenn::Environment&) {});
    // Planted after the environment has woken, so that only the request could change it. A failed
    // camera lookup must leave the published map in place and not put null there.
    engine::Shader::SetGlobalCubeTexture("_CubeMap", &before);
    engine::LogCapture log;
    env->GenerateEnvironmentMap();
    EXPECT_EQ(CubeGlobal(), &before);
    EXPECT_EQ(env->runtimeEnvMap, nullptr);
    EXPECT_TRUE(log.Contains("CamEnvironmentMap", engine::LogLevel::Warning));
}

TEST_F(EnvironmentTest, TheHelperAsksTheLoadedEnvironmentIfAny) {
    engine::Cubemap before(4);
    engine::Shader::SetGlobalCubeTexture("_CubeMap", &before);
    Zenn::Environment::BuildEnvironmentMapHelper();  // no environment: nothing happens
    EXPECT_EQ(CubeGlobal(), &before);

    MakeEnvCamera({0, 10, 0});
    // The helper takes no argument and has to find this component by itself. The result is the
    // same as for a direct request: a rendered map that is also the global.
    Zenn::Environment* env = MakeEnvironment([](Zenn::Environment& e) { e.mEnvironmentMapDimension = 4; });
    Zenn::Environment::BuildEnvironmentMapHelper();
    ASSERT_NE(env->runtimeEnvMap, nullptr);
    EXPECT_EQ(CubeGlobal(), env->runtimeEnvMap.get());
}

TEST(CubemapTest, ReadsFacesFromContentText) {
    std::string error;
    // Each face is one colour that fills all its pixels, given in CubemapFace order. Entry 1 is
    // NegativeX, green, with alpha 1 because only three numbers are given; entry 5 is NegativeZ
    // and carries its own alpha.
    auto map = engine::Cubemap::FromJson(
        R"({"size": 2, "faces": [[1,0,0],[0,1,0],[0,0,1],[1,1,0],[0,1,1],[1,0,1,0.5]]})", error);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(map->Size(), 2);
    EXPECT_EQ(map->GetPixel(engine::CubemapFace::NegativeX, 1, 1), engine::Color(0, 1, 0, 1));
    // The tolerance is one step of an 8-bit channel, as 0.5 lies between 127/255 and 128/255 and
    // has no exact value there.
    EXPECT_NEAR(map->GetPixel(engine::CubemapFace::NegativeZ, 0, 0).a, 0.5f, 1.0f / 255);

    // Problems in the text do not prevent a map from being returned. The wrong number of faces and
    // the unknown key must both be named in the one error string.
    auto bad = engine::Cubemap::FromJson(R"({"size": 2, "faces": [[1,0,0]], "colour": 1})", error);
    ASSERT_NE(bad, nullptr);
    EXPECT_NE(error.find("faces"), std::string::npos);
    EXPECT_NE(error.find("colour"), std::string::npos);
}

}  // namespace

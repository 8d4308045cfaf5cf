/*
 * Covers what renderers draw with and when a camera sees them: materials and their per-renderer
 * copies, shader properties, bounds, culling, lines, trails and fog. The material tests follow a
 * value from a shared material into an instance, or from a shader global into a material that
 * lacks it. The visibility tests start from a box in view, change one thing and ask again. Two
 * tests load content by path or scene name and compare the fields with fixed values, so the
 * content files and these expectations have to change together.
 */
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/Texture.hpp"
#include "tests/engine/support/RenderTestSupport.hpp"

namespace engine::rendertest {
namespace {

using Materials = RenderTest;

TEST_F(Materials, InstanceIsACopyMadeOnFirstAccessAndTouchesNoOtherRenderer) {
    Material shared("Standard");
    shared.SetName("Camo");
    shared.SetColor("_Color", Color::green());
    shared.SetRenderQueue(Material::QUEUE_TRANSPARENT);

    MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    // Both renderers point at the same local material; setting it makes no copy.
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    EXPECT_FALSE(a->HasInstanceMaterial());

    // The first call clones the shared material and puts the clone into the renderer's slot, which
    // is why the shared getter returns it too from then on. Even a call meant just for reading
    // therefore detaches the renderer from later changes to the shared material.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->GetName(), "Camo (Instance)");
    EXPECT_EQ(own->GetColor("_Color"), Color::green());  // copied
    EXPECT_EQ(own->GetRenderQueue(), Material::QUEUE_TRANSPARENT);
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    EXPECT_EQ(a->GetSharedMaterial(), own);
    EXPECT_TRUE(a->HasInstanceMaterial());

    own->SetColor("_Color", Color::red());
    EXPECT_EQ(shared.GetColor("_Color"), Color::green());
    EXPECT_EQ(b->GetSharedMaterial(), &shared);
    EXPECT_EQ(b->GetSharedMaterial()->GetColor("_Color"), Color::green());

    // Changing the shared material reaches renderers that still share it, not the instance.
    shared.SetColor("_Color", Color::blue());
    EXPECT_EQ(b->GetSharedMaterial()->GetColor("_Color"), Color::blue());
    EXPECT_EQ(own->GetColor("_Color"), Color::red());

    // A copy of the object shares the instance's slot until it asks for its own.
    GameObject* copy = Instantiate(a->GetGameObject());
    MeshRenderer* c = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->GetSharedMaterial(), own);
    // The copied renderer clones what is in its slot, the first instance. It therefore starts out
    // red, not in the blue that the original shared material has by now.
    EXPECT_NE(c->GetMaterial(), own);
    EXPECT_EQ(c->GetMaterial()->GetColor("_Color"), Color::red());

    // Without any material the instance is a fresh default one.
    MeshRenderer* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // Asking for the queue works with no material set and gives the geometry queue. It comes
    // before the GetMaterial call, which fills the slot.
    EXPECT_EQ(bare->GetRenderQueue(), Material::QUEUE_GEOMETRY);
    ASSERT_NE(bare->GetMaterial(), nullptr);
    EXPECT_EQ(bare->GetMaterial()->GetName(), "Default-Material (Instance)");
}

TEST_F(Materials, PropertiesByNameOrIdWithShaderGlobalsBehind) {
    // A name maps to the same number each time, so callers may keep the number. Both address one
    // property: the colour below is set by number and read by name.
    const int colorId = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), colorId);
    EXPECT_NE(Shader::PropertyToID("_TintColor"), colorId);
    EXPECT_EQ(Shader::IDToName(colorId), "_Color");

    Material m;
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color());  // missing: the default
    m.SetColor(colorId, Color::yellow());
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::yellow());
    EXPECT_EQ(m.GetMainColor(), Color::yellow());

    // A global shows through until the material sets its own.
    Shader::SetGlobalFloat("_WindStrength", 2.5f);
    Shader::SetGlobalVector("_SunDir", {0, -1, 0, 0});
    Shader::SetGlobalMatrix("_WorldToShadow", Matrix4x4::Translate({1, 2, 3}));
    // Reading falls through to the global value when the material has none, but HasProperty looks
    // at the material's own values alone. So the float reads 2.5 while the property counts as
    // missing, and reads 1 once the material sets it.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WindStrength"), 2.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_WindStrength"), 2.5f);
    EXPECT_FALSE(m.HasProperty("_WindStrength"));
    m.SetFloat("_WindStrength", 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_WindStrength"), 1);
    EXPECT_EQ(m.GetVector("_SunDir"), Vector4(0, -1, 0, 0));
    EXPECT_EQ(m.GetMatrix("_WorldToShadow"), Matrix4x4::Translate({1, 2, 3}));
    // A matrix set nowhere reads as identity, not as zeros, so transforming by it changes nothing.
    EXPECT_EQ(m.GetMatrix("_Unset"), Matrix4x4::identity());

    Texture2D tex(4, 4);
    tex.name = "Noise";
    Shader::SetGlobalTexture("_Noise", &tex);
    EXPECT_EQ(m.GetTexture("_Noise"), &tex);
    m.SetMainTexture(&tex);
    EXPECT_EQ(m.GetTextureName("_MainTex"), "Noise");

    m.EnableKeyword("_FOG_ON");
    // The copy gets its own keyword set and values: switching the keyword off there leaves the
    // source on, while the colour set earlier comes along.
    Material copy(m);
    copy.DisableKeyword("_FOG_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_FOG_ON"));
    EXPECT_FALSE(copy.IsKeywordEnabled("_FOG_ON"));
    EXPECT_EQ(copy.GetColor(colorId), Color::yellow());

    // A property block overrides per renderer and leaves the material alone.
    MeshRenderer* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    // The getter fills a block supplied by the caller, so the test reads into a second, empty one
    // to see what the renderer stored.
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::red());
    EXPECT_TRUE(r->HasPropertyBlock());
}

TEST_F(Materials, LoadedFromContentWithEveryPropertyKind) {
    Material* m = Assets::Load<Material>("Materials/Ground");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetShaderName(), "Nature/Terrain");
    EXPECT_EQ(m->GetRenderQueue(), 2450);
    EXPECT_EQ(m->GetColor("_Color"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(m->GetColor("_SpecColor"), Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(m->GetVector("_Tiling"), Vector4(4, 2, 0, 0));
    EXPECT_EQ(m->GetTextureName("_MainTex"), "GroundAtlas");
    EXPECT_EQ(m->GetMatrix("_Shape"), Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {2, 2, 2}));
    EXPECT_TRUE(m->IsKeywordEnabled("_FOG_ON"));
    // Loading the same path again yields the same object, so a change made through one pointer is
    // seen by every holder of that material.
    EXPECT_EQ(Assets::Load<Material>("Materials/Ground"), m);  // cached

    // Bad entries are logged with their keys; the rest applies.
    LogCapture log;
    // A file with bad entries still gives a material: the faulty float and the unknown key are
    // reported and _Metallic is applied. Only the path with no material behind it gives null.
    Material* broken = Assets::Load<Material>("Materials/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains("\"floats\"._Glossiness", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown key \"colour\"", LogLevel::Error));
    EXPECT_FLOAT_EQ(broken->GetFloat("_Metallic"), 0.5f);
    EXPECT_EQ(Assets::Load<Material>("Materials/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no material at 'Materials/Nowhere'", LogLevel::Error));
}

// ---- renderer visibility ----

using Renderers = RenderTest;

// Two opposite corners are enough, because the tests need the extent and no triangles. No explicit
// bounds calculation is needed before a renderer can report its size.
std::shared_ptr<Mesh> UnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    return mesh;
}

TEST_F(Renderers, BoundsFollowTheMeshAndTransformAndVisibilityTheCamera) {
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    go->GetTransform()->SetPosition({0, 0, 20});
    go->GetTransform()->SetLocalScale({4, 2, 2});
    // A cube of side 1 scaled by (4, 2, 2) and moved to z = 20.
    EXPECT_EQ(r->GetBounds(), Bounds({0, 0, 20}, {4, 2, 2}));
    EXPECT_TRUE(r->IsVisibleFrom(cam));
    EXPECT_TRUE(r->IsVisible());
    // Without a camera the answer is simply false.
    EXPECT_FALSE(r->IsVisibleFrom(nullptr));

    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers; the camera and
        // renderer of the current case come in as arguments.
        void (*change)(Camera*, MeshRenderer*);
        bool visible;
    };
    const Case cases[] = {
        {"renderer disabled", [](Camera*, MeshRenderer* m) { m->SetEnabled(false); }, false},
        {"object inactive", [](Camera*, MeshRenderer* m) { m->GetGameObject()->SetActive(false); }, false},
        {"layer not in the culling mask",
         [](Camera* c, MeshRenderer* m) {
             m->GetGameObject()->SetLayer(8);
             // Every bit but bit 8 stays set, so the mask leaves out just the layer the box was
             // moved to.
             c->SetCullingMask(~(1 << 8));
         },
         false},
        {"layer cull distance nearer than the box",
         [](Camera* c, MeshRenderer* m) {
             m->GetGameObject()->SetLayer(4);
             std::vector<float> d(32, 0.0f);
             // The near face of the box is at 19.5 m, well beyond this limit, while the other
             // layers keep 0 and with it the far plane.
             d[4] = 10;
             c->SetLayerCullDistances(d);
         },
         false},
        {"moved behind the camera",
         [](Camera*, MeshRenderer* m) {
             m->GetTransform()->SetPosition({0, 0, -20});
         },
         false},
        {"set bounds override the mesh",
         [](Camera*, MeshRenderer* m) {
             // The object itself stays at z = 20 in full view; only the bounds set by hand lie
             // behind the camera, and they decide.
             m->SetBounds(Bounds({0, 0, -20}, {1, 1, 1}));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = GameObject::Create("Cam2")->AddComponent<Camera>();
        GameObject* box = GameObject::Create("Box2");
        box->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
        MeshRenderer* m = box->AddComponent<MeshRenderer>();
        box->GetTransform()->SetPosition({0, 0, 20});
        // Confirms that the box starts in view, so a false answer afterwards is due to the change.
        ASSERT_TRUE(m->IsVisibleFrom(camera));
        c.change(camera, m);
        EXPECT_EQ(m->IsVisibleFrom(camera), c.visible);
        // Both objects go after each case, so a mask, layer or distance set in one does not carry
        // over to the next.
        DestroyImmediate(camera->GetGameObject());
        DestroyImmediate(box);
    }

    // The filter's own mesh is a copy: editing it leaves the shared one alone.
    MeshFilter* filter = go->GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> shared = UnitCube();
    filter->SetSharedMesh(shared);
    // Works as the material getter does: the first call clones the mesh and puts the clone into
    // the filter's slot, and later calls return that same clone.
    Mesh* own = filter->GetMesh();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(filter->GetSharedMesh(), own);
    own->SetVertices({{0, 0, 0}, {10, 10, 10}});
    EXPECT_EQ(shared->GetVertices()[1], Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(filter->GetMesh(), own);
}

TEST_F(Renderers, LinesAndTrailsKeepTheirPoints) {
    LineRenderer* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    // Point 0 is never set and stays at the origin, which the bounds below depend on.
    line->SetPosition(1, {0, 5, 0});
    line->SetPosition(2, {10, 0, 4});
    line->mStartWidth = 2;
    line->mEndWidth = 0;
    // The width runs evenly from start to end: 2 + (0 - 2) * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 1.5f);
    // The points span 0 to 10, 0 to 5 and 0 to 4. The line's width adds nothing to the box.
    EXPECT_EQ(line->GetBounds(), Bounds({5, 2.5f, 2}, {10, 5, 4}));
    {
        LogCapture log;
        // Valid indices are 0 to 2. One past the end and one below zero are each logged, and the
        // failed read gives a zero vector.
        line->SetPosition(3, {1, 1, 1});
        EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    }

    // The trail records where its object was each frame and forgets points older than its time,
    // on the world clock.
    GameObject* plane = GameObject::Create("Plane");
    TrailRenderer* trail = plane->AddComponent<TrailRenderer>();
    trail->mTime = 0.5f;
    trail->mMinVertexDistance = 1;
    for (int i = 0; i < 4; ++i) {
        plane->GetTransform()->SetPosition({static_cast<float>(i) * 2, 0, 0});
        runtime.Frame(0.25f);
    }
    // After the fourth frame the points at x = 0, 2, 4 and 6 are 0.75, 0.5, 0.25 and 0 s old. The
    // first is beyond the 0.5 s limit and gone, while the one exactly at the limit is kept.
    EXPECT_EQ(trail->GetPositions(), (std::vector<Vector3>{{2, 0, 0}, {4, 0, 0}, {6, 0, 0}}));
    plane->GetTransform()->SetPosition({6.5f, 0, 0});  // closer than the minimum distance
    runtime.Frame(0.25f);
    // x = 2 has now aged out, and 6.5 was not recorded because it is 0.5 from the last point,
    // where at least 1 is needed.
    EXPECT_EQ(trail->GetPositions(), (std::vector<Vector3>{{4, 0, 0}, {6, 0, 0}}));
    // Existing points go on ageing without emission. The one at x = 6 is 0.5 s old after the first
    // frame and still kept, so it takes the second to empty the trail.
    trail->mEmitting = false;
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_EQ(trail->GetPositionCount(), 0);
}

// ---- content ----

TEST_F(Renderers, SceneContentFillsEveryRegisteredField) {
    Scene* scene = SceneManager::LoadScene("RenderScene", LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    // Each loader report becomes a failure of its own, so the output names the offending entries,
    // and the checks below still run.
    for (const std::string& r : SceneManager::LastReport().reports)
        ADD_FAILURE() << r;

    // Found through the tag lookup, so the scene has to tag this camera and leave it enabled on an
    // active object.
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 45);
    EXPECT_FLOAT_EQ(cam->GetFarClipPlane(), 500);
    EXPECT_FLOAT_EQ(cam->GetDepth(), -1);
    EXPECT_EQ(cam->GetClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->GetBackgroundColor(), Color::black());
    EXPECT_TRUE(cam->IsLayerRendered(8));
    EXPECT_FALSE(cam->IsLayerRendered(1));
    EXPECT_EQ(cam->GetPixelRect(), Rect(0, 0, 640, 720));

    GameObject* ground = GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    MeshRenderer* r = ground->GetComponent<MeshRenderer>();
    ASSERT_NE(r->GetSharedMaterial(), nullptr);
    // Pointer equality shows that the scene resolves its material through the same cache as a
    // direct load.
    EXPECT_EQ(r->GetSharedMaterial(), Assets::Load<Material>("Materials/Ground"));
    EXPECT_EQ(r->GetSortingOrder(), 3);
    Terrain* terrain = ground->GetComponent<Terrain>();
    ASSERT_NE(terrain->GetTerrainData(), nullptr);
    EXPECT_FLOAT_EQ(terrain->mTreeDistance, 800);
    EXPECT_FLOAT_EQ(terrain->mDetailObjectDensity, 0.5f);
    EXPECT_FALSE(terrain->mDrawTreesAndFoliage);
    Animator* animator = ground->GetComponent<Animator>();
    EXPECT_EQ(animator->mUpdateMode, AnimatorUpdateMode::UnscaledTime);
    // The controller enters its first state during loading; the test runs no frame before asking.
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");
    ParticleSystem* ps = ground->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->mLoop);
    EXPECT_FALSE(ps->IsPlaying());  // play on awake is off
    Light* light = ground->GetComponent<Light>();
    EXPECT_EQ(light->mType, LightType::Directional);
    EXPECT_EQ(light->mShadows, LightShadows::Soft);
}

TEST_F(Renderers, RenderSettingsFog) {
    // A reference to the settings in use, so writes through it affect FogAmount at once.
    RenderSettings::State& s = RenderSettings::Get();
    EXPECT_FALSE(s.fog);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(100), 0);
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 100;
    s.fogEndDistance = 300;
    // Linear fog is (distance - start) / (end - start), held between 0 and 1. At 50 it would be
    // -0.25 and gives 0, at 200 it is 100 / 200 = 0.5, and at 1000 it would be 4.5 and gives 1.
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(50), 0);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(200), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(1000), 1);
    s.fogMode = FogMode::Exponential;
    // Density times distance is 0.01 * 100 = 1, so the amount is 1 - 1/e, about 0.632. The start
    // and end distances no longer count in this mode.
    s.fogDensity = 0.01f;
    EXPECT_NEAR(RenderSettings::FogAmount(100), 1 - std::exp(-1.0f), 1e-6f);
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::Get().fog);
}

}  // namespace
}  // namespace engine::rendertest

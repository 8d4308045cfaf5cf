// The sky object, cloud shadows, distant flashes, billboards and material animators: what each
// writes, on which clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/environment/Billboards.hpp"
#include "framework/environment/CloudShadowManager.hpp"
#include "framework/environment/DistantExplosion.hpp"
#include "framework/environment/MaterialAnimators.hpp"
#include "framework/environment/TextureOffset.hpp"
#include "framework/environment/ZennSkyBox.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// Steps the runtime by hand with chosen frame times and checks what each scenery component leaves
// behind in its transform, the shader globals or the renderer's material. Where a component needs
// its fields on waking, the test builds it on an inactive object and then activates it; elsewhere
// the fields are set on a live object and read at the next frame. Many tests use steps of 0.125 or
// 0.25 s, which binary floats hold exactly, so sums over several frames can be compared without
// drift. Material tests also look at the shared asset, to tell changes to it from changes to the
// renderer's instance.
class SceneryTest : public FrameworkTest {
protected:
    void SetUp() override {
        engine::Shader::ClearGlobals();
        AddClock();
    }

    // An object made inactive so fields can be set before it wakes.
    engine::GameObject* Inactive(const char* name) {
        // Components added to the result stay asleep until the caller activates the object, so
        // each user ends its setup with SetActive(true).
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    engine::Camera* MakeMainCamera(engine::Vector3 position,
                                   engine::Quaternion rotation = engine::Quaternion::identity()) {
        // The tag, not the name, marks the camera as the main one. Callers that need several cases
        // destroy this object between them, or the next lookup could find the old camera.
        engine::GameObject* go = engine::GameObject::Create("Main");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPositionAndRotation(position, rotation);
        return go->AddComponent<engine::Camera>();
    }

    // Simulated time is frames times dt, so Run(8, 0.125f) advances one second.
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            rt.Frame(dt);
    }

    engine::Runtime rt;
};

// ---- sky ----

TEST_F(SceneryTest, SkyTurnsOnTheEngineClockAndStopsWhilePaused) {
    engine::GameObject* go = Inactive("Sky");
    auto* sky = go->AddComponent<Zenn::ZennSkyBox>();
    sky->yawEnabled = true;
    // Degrees per second: ten frames of 0.1 s make one second and thus a yaw of 30 degrees.
    sky->yawRate = 30;
    go->SetActive(true);
    Run(10, 0.1f);
    EXPECT_NEAR(go->GetTransform()->GetEulerAngles().y, 30, 1e-2f);
    // The field holds the turn of the last frame, 30 * 0.1 = 3 degrees, and not the sum; the sum
    // is in the transform.
    EXPECT_NEAR(sky->rotation.y, 3, 1e-4f);

    ZennTime::PauseGameTime();
    Run(2, 0.1f);  // the engine's scale follows from the next frame
    // The baseline is taken after the two frames in which the sky may still turn. From here on the
    // comparison is exact, because a stopped clock must add nothing at all.
    const float paused = go->GetTransform()->GetEulerAngles().y;
    Run(10, 0.1f);
    EXPECT_EQ(go->GetTransform()->GetEulerAngles().y, paused);
}

TEST_F(SceneryTest, SkyFollowsTheMainCameraByMode) {
    struct Case {
        const char* name;
        Zenn::ZennSkyBox::MODE mode;
        bool camera;               // whether a main camera exists
        engine::Vector3 expected;  // sky position afterwards
    };
    // The camera at (100, 50, 300) plus the offset (1, 2, 3) gives (101, 52, 303). With a fixed
    // height the camera's y is left out, so y is the offset's 2 alone. Where the sky must not
    // move, it keeps its starting (7, 7, 7).
    const Case cases[] = {
        {"fixed stays", Zenn::ZennSkyBox::MODE::Fixed, true, {7, 7, 7}},
        {"follow main", Zenn::ZennSkyBox::MODE::FollowMain, true, {101, 52, 303}},
        {"follow main, fixed height", Zenn::ZennSkyBox::MODE::FollowMainFixedY, true, {101, 2, 303}},
        {"no main camera: nothing", Zenn::ZennSkyBox::MODE::FollowMain, false, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Camera* cam = c.camera ? MakeMainCamera({100, 50, 300}) : nullptr;
        engine::GameObject* go = engine::GameObject::Create("Sky");
        go->GetTransform()->SetPosition({7, 7, 7});
        auto* sky = go->AddComponent<Zenn::ZennSkyBox>();
        // The object is already awake here. That is early enough, since mode and offset are used
        // when the frame runs.
        sky->mode = c.mode;
        sky->offset = {1, 2, 3};
        rt.Frame(0.02f);
        EXPECT_EQ(go->GetTransform()->GetPosition(), c.expected);
        // Both objects go before the next case, so the case without a main camera really has none.
        engine::DestroyImmediate(go);
        if (cam) engine::DestroyImmediate(cam->GetGameObject());
    }
}

// ---- cloud shadows ----

TEST_F(SceneryTest, CloudShadowsScrollOnTheEngineClockIntoTheGlobals) {
    engine::GameObject* go = Inactive("CloudShadows");
    auto* shadows = go->AddComponent<Zenn::CloudShadowManager>();
    shadows->mTexture = "CloudShadow";
    shadows->mSize = 5000;
    shadows->mIntensity = 0.4f;
    // Offset units per second for each axis. After one second the offset equals the speed itself,
    // and every partial sum is exact in binary.
    shadows->mSpeed = {0.125f, -0.25f};
    go->SetActive(true);
    // Waking registers the component as the instance, before any frame has run.
    EXPECT_EQ(Zenn::CloudShadowManager::Instance(), shadows);
    Run(8, 0.125f);  // 1 s
    EXPECT_FLOAT_EQ(shadows->mOffset.x, 0.125f);
    EXPECT_FLOAT_EQ(shadows->mOffset.y, -0.25f);
    // The global must match mOffset within the same frame, so it is published after the offset has
    // moved. Only x and y carry data.
    EXPECT_EQ(engine::Shader::GetGlobalVector("_CloudOffset"), engine::Vector4(0.125f, -0.25f, 0, 0));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CloudSize"), 5000);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CloudFactor"), 0.4f);
    // mTexture is only a name; what the global ends up with is a texture entry carrying that name.
    EXPECT_EQ(engine::Shader::Globals().GetTexture(engine::Shader::PropertyToID("_Cloudmap")).name,
              "CloudShadow");
}

// ---- distant flashes ----

TEST_F(SceneryTest, DistantExplosionHidesFlashesAndFadesOnACycle) {
    engine::Material flash("Unlit");
    flash.SetMainColor({1, 0.5f, 0, 1});
    engine::GameObject* go = Inactive("Flash");
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&flash);
    auto* boom = go->AddComponent<DistantExplosion>();
    // Equal bounds leave nothing to chance: the delay is exactly 1 s and the decay time 0.5 s.
    boom->mDelayMin = boom->mDelayMax = 1;
    boom->mDecayMin = boom->mDecayMax = 0.5f;
    go->SetActive(true);
    // Hidden from the moment of waking, before the first frame, so a new object does not flash at
    // once.
    EXPECT_FALSE(renderer->GetEnabled());

    const float dt = 0.125f;
    // Seven frames make 0.875 s, just short of the delay. The eighth reaches 1 s and shows the
    // flash.
    Run(7, dt);
    EXPECT_FALSE(renderer->GetEnabled());
    Run(1, dt);  // the delay runs out: shown at full alpha
    EXPECT_TRUE(renderer->GetEnabled());
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetMainColor().a, 1);
    // A quarter of a second into a decay of 0.5 s, alpha is 1 - 0.25 / 0.5 = 0.5. Green keeps its
    // original 0.5, which shows that only alpha fades.
    Run(2, dt);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetMainColor().a, 0.5f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetMainColor().g, 0.5f);
    Run(1, dt);  // the fade is over: hidden for a new delay
    EXPECT_FALSE(renderer->GetEnabled());
    Run(8, dt);
    EXPECT_TRUE(renderer->GetEnabled());
    EXPECT_FLOAT_EQ(flash.GetMainColor().a, 1);  // the shared material is untouched
}

// ---- billboards ----

TEST_F(SceneryTest, FaceCameraShowsItsFaceWithTheChosenCameraAxisUp) {
    MakeMainCamera({0, 0, 0}, engine::Quaternion::Euler(0, 90, 0));  // looking along +x, right is -z
    struct Case {
        const char* name;
        bool reverse;
        FaceCamera::Axis axis;
        engine::Vector3 forward;  // expected object forward
        engine::Vector3 up;       // expected object up
    };
    // The object stands at (50, 0, 0) and the camera at the origin, so facing the camera means -x
    // and the reversed face means +x. In the last case the camera's right, -z, becomes the
    // object's up while its forward stays the same.
    const Case cases[] = {
        {"toward the camera, camera up", false, FaceCamera::Axis::up, {-1, 0, 0}, {0, 1, 0}},
        {"reversed", true, FaceCamera::Axis::up, {1, 0, 0}, {0, 1, 0}},
        {"camera right as up", false, FaceCamera::Axis::right, {-1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create("Face");
        go->GetTransform()->SetPosition({50, 0, 0});
        auto* face = go->AddComponent<FaceCamera>();
        face->mReverseFace = c.reverse;
        face->mAxis = c.axis;
        rt.Frame(0.02f);
        // Compared by distance, because a pose that went through a quaternion carries rounding
        // errors.
        EXPECT_LT((go->GetTransform()->Forward() - c.forward).Magnitude(), 1e-4f);
        EXPECT_LT((go->GetTransform()->Up() - c.up).Magnitude(), 1e-4f);
        engine::DestroyImmediate(go);
    }
    // Without an object or camera, the mapping gives plain unit vectors; left and back are the
    // negative x and z axes.
    EXPECT_EQ(FaceCamera::GetAxis(FaceCamera::Axis::left), engine::Vector3(-1, 0, 0));
    EXPECT_EQ(FaceCamera::GetAxis(FaceCamera::Axis::back), engine::Vector3(0, 0, -1));
}

TEST_F(SceneryTest, BillboardLooksAtTheFirstEnabledCameraAndBuildsItsQuad) {
    // This camera has no MainCamera tag, so the billboard must find it by being enabled.
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    camGo->GetTransform()->SetPosition({0, 0, 10});
    camGo->AddComponent<engine::Camera>();
    engine::GameObject* go = engine::GameObject::Create("Board");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<BillboardFaceCamera>();
    auto* quad = go->AddComponent<BillboardMesh>();
    rt.Frame(0.02f);
    EXPECT_LT((go->GetTransform()->Forward() - engine::Vector3(0, 0, 1)).Magnitude(), 1e-4f);
    // Moving the camera from +z to +x shows that the direction is worked out anew each frame and
    // not just once on waking.
    camGo->GetTransform()->SetPosition({10, 0, 0});
    rt.Frame(0.02f);
    EXPECT_LT((go->GetTransform()->Forward() - engine::Vector3(1, 0, 0)).Magnitude(), 1e-4f);

    const engine::Mesh* mesh = go->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    // The component owns the mesh and the filter only refers to it, so both must name the same
    // object.
    ASSERT_EQ(mesh, quad->mMesh.get());
    EXPECT_EQ(mesh->GetVertices()[3], engine::Vector3(1, 1, 0));
    EXPECT_EQ(mesh->GetUVs()[0], engine::Vector2(1, 0));
    // The two triangles share the edge from 0 to 2. This draws a proper quad only if the vertices
    // run around its outline in order.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetBounds().size(), engine::Vector3(1, 1, 0));
}

// ---- material animators ----

TEST_F(SceneryTest, TextureScrollerStepsByPixelsOfTheEmissionMap) {
    // The sides differ so that a step in pixels gives a different offset per axis: 16 / 128 =
    // 0.125 in u, but 16 / 256 = 0.0625 in v. Mixing up width and height would fail.
    engine::Texture2D emission(128, 256);
    engine::Material mat("Scroll");
    // The step size comes from this texture, although the offset that moves belongs to _MainTex.
    mat.SetTexture("_EmissionMap", &emission);
    engine::GameObject* go = Inactive("Scroller");
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&mat);
    auto* scroller = go->AddComponent<TextureScroller>();
    scroller->mIncremental = true;
    go->SetActive(true);
    const int st = Zenn::TextureOffsetId("_MainTex");
    auto offset = [&] {
        return Zenn::GetTextureOffset(*go->GetComponent<engine::Renderer>()->GetMaterial(), st);
    };
    // After 0.75 s nothing has moved: this mode jumps once per full second instead of sliding.
    Run(3, 0.25f);
    EXPECT_EQ(offset(), engine::Vector2(0, 0));
    Run(1, 0.25f);  // one second: one step of 16 pixels along each axis
    EXPECT_EQ(offset(), engine::Vector2(16.0f / 128, 16.0f / 256));
    Run(4, 0.25f);
    EXPECT_EQ(offset(), engine::Vector2(32.0f / 128, 32.0f / 256));
    EXPECT_EQ(Zenn::GetTextureOffset(mat, st), engine::Vector2(0, 0));  // the instance moves, not the asset
}

TEST_F(SceneryTest, TextureScrollerCopesWithoutAnEmissionMap) {
    // Opened before the object wakes, so the warning is caught whether it comes on waking or in a
    // later frame.
    engine::LogCapture log;
    engine::GameObject* go = Inactive("Scroller");
    go->AddComponent<engine::MeshRenderer>();
    auto* scroller = go->AddComponent<TextureScroller>();
    scroller->mIncremental = true;
    go->SetActive(true);
    // Two seconds would bring two steps, yet without a texture size there is nothing to divide by,
    // so the offset has to stay at zero.
    Run(8, 0.25f);
    EXPECT_TRUE(log.Contains("_EmissionMap", engine::LogLevel::Warning));
    EXPECT_EQ(scroller->uvOffset, engine::Vector2(0, 0));
}

TEST_F(SceneryTest, TextureScrollerScrollsContinuouslyAtItsRates) {
    engine::GameObject* go = Inactive("Scroller");
    go->AddComponent<engine::MeshRenderer>();
    auto* scroller = go->AddComponent<TextureScroller>();
    scroller->xRate = 0.5f;
    scroller->yRate = 0.25f;
    scroller->mSpeedFactor = 2;
    go->SetActive(true);
    Run(4, 0.25f);
    // The offset is rate * factor * time: 0.5 * 2 * 1 = 1 and 0.25 * 2 * 1 = 0.5. The u value
    // stays at 1 and does not wrap to 0.
    EXPECT_EQ(scroller->uvOffset, engine::Vector2(1, 0.5f));
    const int st = Zenn::TextureOffsetId("_MainTex");
    EXPECT_EQ(Zenn::GetTextureOffset(*go->GetComponent<engine::Renderer>()->GetMaterial(), st),
              engine::Vector2(1, 0.5f));
}

TEST_F(SceneryTest, SharedDiffuseScrollIsWrittenOncePerFrame) {
    engine::Material water("Scroll");
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    // From here the camera looks along +z and has both objects in front of it.
    camGo->GetTransform()->SetPosition({0, 0, -20});
    camGo->AddComponent<engine::Camera>();
    MobileDiffuseScroll* scrolls[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = Inactive("Scroll");
        go->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        // Both renderers use the same material object, so the two components compete to write the
        // same matrices.
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&water);
        scrolls[i] = go->AddComponent<MobileDiffuseScroll>();
        scrolls[i]->mMainScrollU = 0.5f;
        scrolls[i]->mMainScrollV = 2;
        scrolls[i]->mMainScaleU = 3;
        scrolls[i]->mMainRot = 90;
        go->SetActive(true);
    }
    Run(4, 0.25f);
    // Read after the last frame, so it is the time that frame used; the expected matrix is built
    // from the same clock the component reads.
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    // Scale comes first, then the rotation about z, then the translation. At t = 1 the translation
    // would be (0.5, 2, 0). The v scale is not set and counts as 1.
    const engine::Matrix4x4 expected =
        engine::Matrix4x4::TRS({t * 0.5f, t * 2, 0}, engine::Quaternion::Euler(0, 0, 90), {3, 1, 1});
    // Read from the shared material and not from a renderer's instance, unlike the scroller above:
    // one write must serve every user.
    const engine::Matrix4x4 got = water.GetMatrix("_MainTexMatrix");
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got(r, c), expected(r, c), 1e-5f);
    // No mask field is set, and the defaults have to give a matrix that changes nothing.
    EXPECT_EQ(water.GetMatrix("_MaskTexMatrix"), engine::Matrix4x4::identity());
    // The writer records the frame it wrote in. The other component's -1 is no frame number, so it
    // has not written in any of the four frames.
    EXPECT_EQ(scrolls[0]->mLastFrame, engine::Time::FrameCount());
    EXPECT_EQ(scrolls[1]->mLastFrame, -1);  // the shared material was written already this frame
}

TEST_F(SceneryTest, RenderQueueOverrideChangesOnlyTheInstance) {
    engine::Material shared("Transparent");
    engine::GameObject* go = engine::GameObject::Create("Queue");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&shared);
    // Set on a live object, so the override must be applied by the next frame at the latest.
    go->AddComponent<RenderQueueOverride>()->renderQueueIndex = 3100;
    rt.Frame(0.02f);
    EXPECT_EQ(renderer->GetMaterial()->GetRenderQueue(), 3100);
    EXPECT_EQ(shared.GetRenderQueue(), 2000);
}

}  // namespace

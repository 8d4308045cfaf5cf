/*
 * Checks camera projection, the choice of main camera, the render pass and frustum culling against
 * numbers worked out by hand. The projection tests turn world points into pixels and back while
 * varying pose, lens, viewport and matrix overrides. The scene tests change objects, tags and
 * enabled flags and repeat the lookup after the changes. For the render pass, a probe component,
 * listeners and a recording back end write into one shared list, whose order is then compared;
 * that list has to be in place before the first frame runs.
 */
#include "engine/render/Camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Screen.hpp"
#include "tests/engine/support/RenderTestSupport.hpp"

namespace engine::rendertest {
namespace {

constexpr float kTol = 1e-3f;  // pixels / metres

void ExpectNear(const Vector3& got, const Vector3& want, float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// With the default arguments the camera sits at the origin and looks along +z, which the worked
// numbers in the tests rely on.
Camera* MakeCamera(const char* name, Vector3 position = {}, Quaternion rotation = Quaternion::identity()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
}

using CameraProjection = RenderTest;

// Default lens: 60 degrees vertical over 1280 x 720, so the half-height at depth d is d tan 30.
TEST_F(CameraProjection, WorldToScreenPointAgainstKnownValues) {
    const float t30 = std::tan(30.0f * Mathf::Deg2Rad);
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* name;
        Vector3 camPos;
        Vector3 camEuler;
        Vector3 world;
        Vector3 screen;
    };
    // Pixels count from the bottom-left corner and z carries the depth in metres. For the right
    // edge case at depth 8, x is the full half-width, giving 1280, and y is half the half-height,
    // giving 360 + 180 = 540.
    const Case cases[] = {
        {"on the axis: screen centre at depth d", {}, {}, {0, 0, 7}, {640, 360, 7}},
        {"top edge of the frustum", {}, {}, {0, 10 * t30, 10}, {640, 720, 10}},
        {"bottom-left corner", {}, {}, {-4 * t30 * aspect, -4 * t30, 4}, {0, 0, 4}},
        {"right edge halfway up", {}, {}, {8 * t30 * aspect, 4 * t30, 8}, {1280, 540, 8}},
        {"behind the camera: negative depth", {}, {}, {0, 0, -5}, {640, 360, -5}},
        {"camera moved: depth measured from it", {3, -2, 1}, {}, {3, -2, 11}, {640, 360, 10}},
        // Heading 90 degrees looks along +x with its right along -z.
        {"camera turned right: +x ahead", {10, 0, 0}, {0, 90, 0}, {15, 0, 0}, {640, 360, 5}},
        {"camera turned right: -z is its right edge",
         {10, 0, 0},
         {0, 90, 0},
         {15, 0, -5 * t30 * aspect},
         {1280, 360, 5}},
        // Pitch 90 degrees (nose down) looks along -y with its up along +z.
        {"camera pitched down: +z is its top edge", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * t30}, {640, 720, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera("Cam", c.camPos, Quaternion::Euler(c.camEuler));
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        // Viewport coordinates are the pixels divided by the screen size with the depth left as it
        // is, so one table serves both conversions. The values are near 1 rather than near 1000,
        // hence the tighter tolerance.
        ExpectNear(cam->WorldToViewportPoint(c.world), {c.screen.x / 1280, c.screen.y / 720, c.screen.z},
                   1e-5f);
        DestroyImmediate(cam->GetGameObject());
    }
}

TEST_F(CameraProjection, PixelRectScreenSizeAndOrthographicLens) {
    Camera* cam = MakeCamera("Cam");
    // The rect is in fractions of the screen: 0.5 of 1280 puts the left edge at pixel 640 with a
    // width of 640.
    cam->SetRect({0.5f, 0, 0.5f, 1});  // right half of the screen
    EXPECT_EQ(cam->GetPixelRect(), Rect(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(cam->GetAspect(), 640.0f / 720.0f);
    // Screen points include the viewport's offset: the centre is 640 + 640 / 2 = 960, not 320.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {960, 360, 3});

    // The pixel rect follows the new resolution without a frame in between: 0.5 * 800 = 400, and
    // the centre moves to 400 + 200 = 600.
    Screen::SetResolution(800, 600);
    EXPECT_EQ(cam->GetPixelRect(), Rect(400, 0, 400, 600));
    ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {600, 300, 3});

    // Orthographic: half-height 5 m whatever the depth.
    cam->SetRect({0, 0, 1, 1});
    cam->SetOrthographic(true);
    // 2.5 m is half of the 5 m half-height, so y is 300 + 150 = 450 at a depth of 40 m as at any
    // other. The half-width is 5 m times the aspect.
    ExpectNear(cam->WorldToScreenPoint({0, 2.5f, 40}), {400, 450, 40});
    ExpectNear(cam->WorldToScreenPoint({-5 * 800.0f / 600.0f, -5, 2}), {0, 0, 2});
}

TEST_F(CameraProjection, ScreenPointRaysAndWorldPointsRoundTrip) {
    // An offset position and a turn about all three axes keep a swapped axis or a wrong sign from
    // cancelling out.
    Camera* cam = MakeCamera("Cam", {4, 3, -2}, Quaternion::Euler(20, -35, 10));
    cam->SetFieldOfView(50);
    // The centre, two opposite corners and two uneven points inside the screen. Their z of 0 does
    // not set where the ray begins.
    const Vector3 screens[] = {{640, 360, 0}, {0, 0, 0}, {1280, 720, 0}, {100, 650, 0}, {1100, 20, 0}};
    for (const Vector3& s : screens) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        const Ray ray = cam->ScreenPointToRay(s);
        // The ray starts on the near plane and every point along it lands on the same pixel.
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin()).z, cam->GetNearClipPlane(), 1e-4f);
        for (float along : {1.0f, 25.0f, 400.0f}) {
            const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(along));
            EXPECT_NEAR(back.x, s.x, 0.01f);
            EXPECT_NEAR(back.y, s.y, 0.01f);
        }
        // A screen point at a depth goes out to the world and comes back.
        const Vector3 world = cam->ScreenToWorldPoint({s.x, s.y, 12});
        ExpectNear(cam->WorldToScreenPoint(world), {s.x, s.y, 12}, 0.01f);
    }
    // The centre ray runs along the camera's forward axis.
    const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction(), cam->GetTransform()->Forward(), 1e-5f);
}

TEST_F(CameraProjection, MatrixOverridesHoldUntilReset) {
    Camera* cam = MakeCamera("Cam");
    const Matrix4x4 lens = cam->GetProjectionMatrix();
    EXPECT_EQ(lens, Matrix4x4::Perspective(60, 1280.0f / 720.0f, 0.3f, 1000));

    // An orthographic override replaces the lens until reset.
    cam->SetProjectionMatrix(Matrix4x4::Ortho(-10, 10, -10, 10, 0.3f, 100));
    // The override spans 10 units each way on both axes, so 5 is halfway to the edge: 640 + 320 =
    // 960 and 360 + 180 = 540. The screen's aspect plays no part.
    ExpectNear(cam->WorldToScreenPoint({5, 5, 20}), {960, 540, 20});
    cam->SetFieldOfView(30);  // lens changes do not show through an override
    ExpectNear(cam->WorldToScreenPoint({5, 5, 20}), {960, 540, 20});
    // The field of view set during the override was stored all the same, so the reset brings back
    // a lens of 30 degrees and not the earlier 60.
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->GetProjectionMatrix(), Matrix4x4::Perspective(30, 1280.0f / 720.0f, 0.3f, 1000));

    // A view override ignores the transform until reset: here it looks from (0, 0, -10).
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, 0, 10});
    // The translation applies first and moves the world origin to z = 10, then the scale flips it
    // to -10. View space looks along -z, so the reported depth is 10.
    cam->SetWorldToCameraMatrix(view);
    cam->GetTransform()->SetPosition({50, 50, 50});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    cam->ResetWorldToCameraMatrix();
    // With the override gone the position set meanwhile counts: 60 - 50 = 10.
    EXPECT_NEAR(cam->WorldToScreenPoint({50, 50, 60}).z, 10, kTol);
}

// ---- main camera and render notices ----

using CameraWorld = RenderTest;

// The disabled, hidden and untagged cameras come first in scene order and each fails a single
// condition, so a lookup that skipped one of the checks would return the wrong camera.
TEST_F(CameraWorld, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* disabled = MakeCamera("Disabled");
    disabled->GetGameObject()->SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden");
    hidden->GetGameObject()->SetTag("MainCamera");
    hidden->GetGameObject()->SetActive(false);
    Camera* untagged = MakeCamera("Untagged");
    GameObject* rig = GameObject::Create("Rig");
    GameObject* inner = GameObject::Create("Inner", rig);
    inner->SetTag("MainCamera");
    Camera* nested = inner->AddComponent<Camera>();
    Camera* later = MakeCamera("Later");
    later->GetGameObject()->SetTag("MainCamera");

    EXPECT_EQ(Camera::Main(), nested);  // depth-first: Rig/Inner before the later root
    nested->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), later);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), disabled);
    disabled->GetGameObject()->SetTag("Untagged");
    // Hidden stands before Later in scene order, so it wins as soon as its object is active,
    // although Later was valid all along.
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), hidden);
    EXPECT_NE(Camera::Main(), untagged);

    // The list goes by enabled cameras on active objects and ignores the tag: Untagged is in it,
    // while the nested camera is out because it was disabled above.
    const std::vector<Camera*> all = Camera::AllCameras();
    EXPECT_EQ(all, (std::vector<Camera*>{disabled, hidden, untagged, later}));
}

// Each step follows a lookup, so an answer kept from before the step would show.
TEST_F(CameraWorld, MainFollowsEveryChangeAfterALookup) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* rig = GameObject::Create("Rig");
    GameObject* eye = GameObject::Create("Eye", rig);
    Camera* cam = eye->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    eye->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);

    // Declared outside the table because one pair of lambdas fills and empties it by reference.
    // While the second runtime exists, lookups go to it and find no camera; destroying it hands
    // them back to the first.
    std::unique_ptr<Runtime> other;
    const struct {
        const char* what;
        std::function<void()> off, on;
    } changes[] = {
        {"object switched off", [&] { eye->SetActive(false); }, [&] { eye->SetActive(true); }},
        {"parent switched off", [&] { rig->SetActive(false); }, [&] { rig->SetActive(true); }},
        {"camera disabled", [&] { cam->SetEnabled(false); }, [&] { cam->SetEnabled(true); }},
        {"tag changed", [&] { eye->SetTag("Player"); }, [&] { eye->SetTag("MainCamera"); }},
        {"another runtime running", [&] { other = std::make_unique<Runtime>(); }, [&] { other.reset(); }},
    };
    // Each change is undone before the next, so every row starts with the camera as the main one
    // and tests both directions.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.off();
        EXPECT_EQ(Camera::Main(), nullptr);
        c.on();
        EXPECT_EQ(Camera::Main(), cam);
    }

    // A second enabled camera on the object takes over when the first goes.
    Camera* spare = eye->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    // This destroys the component, not its object, so the object keeps its tag and the spare
    // camera qualifies.
    DestroyImmediate(cam);
    EXPECT_EQ(Camera::Main(), spare);
    // Destroying the parent takes the tagged child and its camera along.
    DestroyImmediate(rig);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* fresh = MakeCamera("Fresh");
    fresh->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), fresh);
}

// Shared by the probe and the back end, which cannot see the test's locals. It is dereferenced
// without a check, so it must point to a list before any probe or back end call runs.
std::vector<std::string>* gTrace = nullptr;

// Read at the moment of the callback, so the trace shows which camera was current just then.
std::string CurrentName() {
    return Camera::Current() ? Camera::Current()->GetGameObject()->GetName() : "none";
}

// Sits on the camera's own object and receives that camera's notices. Recording the current camera
// in the first notice proves that it is set before the notice goes out.
class NoticeProbe : public Component, public CameraNotices {
public:
    void OnPreRender() override {
        gTrace->push_back("pre " + GetGameObject()->GetName() + " @" + CurrentName());
    }
    void OnPostRender() override { gTrace->push_back("post " + GetGameObject()->GetName()); }
};

// Draws nothing and just records the call, which shows where drawing falls between the two
// notices.
class TraceBackEnd : public RenderBackEnd {
public:
    void Render(Camera& camera) override { gTrace->push_back("draw " + camera.GetGameObject()->GetName()); }
};

TEST_F(CameraWorld, RenderHookNotifiesEnabledCamerasInDepthOrderThenDraws) {
    std::vector<std::string> trace;
    gTrace = &trace;
    TraceBackEnd backEnd;
    Camera::SetRenderBackEnd(&backEnd);

    // Hud is created first but has the highest depth, so the expected order can come from sorting
    // by depth and not from creation.
    Camera* hud = MakeCamera("Hud");
    hud->SetDepth(5);
    Camera* world = MakeCamera("World");
    world->SetDepth(-1);
    Camera* sky = MakeCamera("Sky");
    sky->SetDepth(-1);  // same depth as World: scene order decides
    Camera* off = MakeCamera("Off");
    off->SetEnabled(false);
    // The disabled camera gets a probe as well; otherwise its absence from the trace would prove
    // nothing.
    for (Camera* c : {hud, world, sky, off})
        c->GetGameObject()->AddComponent<NoticeProbe>();
    GameObject* watcher = GameObject::Create("Watcher");
    // Registered on one camera, so it appears for World alone. The watcher object is its owner,
    // which ties the listener to that object's lifetime.
    world->AddPreRenderListener(
        watcher, [&](Camera& c) { trace.push_back("listener " + c.GetGameObject()->GetName()); });
    // With no owner given, this one stays until it is removed through the returned number. It runs
    // for every camera that renders.
    const int global = Camera::AddGlobalPreRenderListener(
        nullptr, [&](Camera&) { trace.push_back("global @" + CurrentName()); });

    runtime.Frame(0.02f);
    // Per camera the order is component notice, the camera's own listener, global listener,
    // drawing, closing notice. One camera finishes before the next begins.
    const std::vector<std::string> expected = {
        "pre World @World", "listener World", "global @World", "draw World", "post World",
        "pre Sky @Sky",     "global @Sky",    "draw Sky",      "post Sky",   "pre Hud @Hud",
        "global @Hud",      "draw Hud",       "post Hud",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(Camera::Current(), nullptr);

    // A listener whose owner is gone is dropped; a notice that switches a later camera off keeps
    // it from rendering in the same pass.
    trace.clear();
    DestroyImmediate(watcher);
    // World renders before Sky, so the change arrives in the middle of the pass. It works because
    // the enabled flag counts when a camera's turn comes, not just when the pass starts.
    world->AddPreRenderListener(nullptr, [&](Camera&) { sky->SetEnabled(false); });
    runtime.Frame(0.02f);
    const std::vector<std::string> second = {
        "pre World @World", "global @World", "draw World", "post World",
        "pre Hud @Hud",     "global @Hud",   "draw Hud",   "post Hud",
    };
    EXPECT_EQ(trace, second);
    // The global listener and gTrace both refer to the local list, so both are let go before it is
    // destroyed.
    Camera::RemoveGlobalPreRenderListener(global);
    gTrace = nullptr;
}

// ---- frustum ----

TEST_F(CameraWorld, FrustumVisibilityWithLayerCullDistances) {
    Camera* cam = MakeCamera("Cam");
    cam->SetFarClipPlane(200);
    std::vector<float> distances(32, 0.0f);
    distances[9] = 40;
    distances[10] = 500;  // beyond the far plane: the far plane rules
    cam->SetLayerCullDistances(distances);
    // A layer entry of 0 means no limit of its own, so the far plane applies. Otherwise the
    // smaller value wins: 40 against 200 gives 40, 500 against 200 gives 200.
    EXPECT_FLOAT_EQ(cam->GetCullDistance(0), 200);
    EXPECT_FLOAT_EQ(cam->GetCullDistance(9), 40);
    EXPECT_FLOAT_EQ(cam->GetCullDistance(10), 200);

    const Vector3 one(1, 1, 1);
    struct Case {
        const char* name;
        Bounds box;
        int layer;
        bool visible;
    };
    // Bounds take a centre and a full size. At depth 50 the frustum is about 51.3 m wide to each
    // side, so the straddling box, reaching from 51 to 55, still touches it. The box crossing the
    // layer distance runs from 39 to 43 around the limit of 40. Touching is enough to count as
    // visible.
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 50}, one), 0, true},
        {"behind", Bounds({0, 0, -5}, one), 0, false},
        {"off to the side", Bounds({200, 0, 50}, one), 0, false},
        {"straddling the side plane", Bounds({53, 0, 50}, {4, 4, 4}), 0, true},
        {"before the near plane", Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), 0, false},
        {"beyond the far plane", Bounds({0, 0, 210}, one), 0, false},
        {"beyond the layer's cull distance", Bounds({0, 0, 50}, one), 9, false},
        {"inside the layer's cull distance", Bounds({0, 0, 30}, one), 9, true},
        {"crossing the layer's cull distance", Bounds({0, 0, 41}, {4, 4, 4}), 9, true},
        {"cull distance beyond the far plane", Bounds({0, 0, 190}, one), 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cam->IsVisible(c.box, c.layer), c.visible);
    }
    // Measured from the camera position instead of along the view, a box 30 m ahead and 30 m to
    // the side (42 m away) falls outside 40 m.
    const Bounds diagonal({30, 0, 30}, {0.5f, 0.5f, 0.5f});
    // At depth 30 the frustum reaches about 30.8 m to the side, so the box is within the side
    // plane and the cull distance alone decides both results.
    EXPECT_TRUE(cam->IsVisible(diagonal, 9));
    cam->SetLayerCullSpherical(true);
    EXPECT_FALSE(cam->IsVisible(diagonal, 9));

    // Turning the camera turns the frustum.
    cam->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, -5}, one), 0));
    EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, 50}, one), 0));
}

TEST_F(CameraWorld, LayerCullDistanceListsOfTheWrongLengthAreLoggedAndPadded) {
    Camera* cam = MakeCamera("Cam");
    LogCapture log;
    // Entries are matched by layer index: the two given are kept and the other thirty are filled
    // with 0, so those layers fall back to the far plane.
    cam->SetLayerCullDistances({0, 15});
    EXPECT_TRUE(log.Contains("expected 32", LogLevel::Warning));
    EXPECT_FLOAT_EQ(cam->GetLayerCullDistances()[1], 15);
    EXPECT_FLOAT_EQ(cam->GetLayerCullDistances()[31], 0);
    EXPECT_FLOAT_EQ(cam->GetCullDistance(31), cam->GetFarClipPlane());
}

}  // namespace
}  // namespace engine::rendertest

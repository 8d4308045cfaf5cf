// CloudRotator: the cloud layer's mesh, its drift on the game clock (wrapped into the layer's
// box), and the per-camera turning, sorting and fading.
#include "framework/environment/CloudRotator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// MakeLayer builds a configured cloud layer and runs the frame that fills its cloud list and mesh.
// The tests then either advance frames, to check drift and the camera hook, or place clouds by
// hand and call UpdateMesh with a chosen camera, to check fading, sorting and turning. Results are
// read from mCloudInf and from the shared mesh, which holds four vertices per cloud in the list's
// order. Drift depends on the game clock that SetUp adds, and the random placement on the seed set
// there.
constexpr float kFrame = 0.02f;  // frame length handed to the runtime, seconds

class CloudRotatorTest : public FrameworkTest {
protected:
    void SetUp() override {
        // A fixed seed gives the same cloud sizes and positions on repeated runs.
        engine::Random::InitState(7);
        AddClock();
    }

    // A started layer of n clouds at the origin.
    CloudRotator* MakeLayer(int n, engine::Vector3 bounds, float speedX = 0, float speedZ = 0) {
        engine::GameObject* go = engine::GameObject::Create("Clouds");
        // The object stays inactive until its fields are filled in, so the component does not
        // start with its defaults.
        go->SetActive(false);
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* clouds = go->AddComponent<CloudRotator>();
        clouds->mNumClouds = n;
        clouds->mBounds = bounds;
        clouds->mWidth = FloatRange(5, 10);
        clouds->mHeight = FloatRange(2, 4);
        // Equal ends leave nothing to chance: the clouds share one exact speed, which the drift
        // test can multiply by time.
        clouds->mXSpeed = FloatRange(speedX, speedX);
        clouds->mZSpeed = FloatRange(speedZ, speedZ);
        clouds->mTopColor = engine::Color(1, 1, 1, 0.8f);
        clouds->mBottomColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
        go->SetActive(true);
        rt.Frame(kFrame);  // Start: Rebuild
        return clouds;
    }

    // A camera object (its camera disabled, so only explicit updates reach the layer).
    engine::Camera* MakeCamera(engine::Vector3 position, engine::Quaternion rotation, bool enabled = false) {
        engine::GameObject* go = engine::GameObject::Create("Cam");
        go->GetTransform()->SetPositionAndRotation(position, rotation);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetEnabled(enabled);
        return cam;
    }

    engine::Runtime rt;
};

TEST_F(CloudRotatorTest, RebuildMakesOneQuadPerCloudInsideTheBox) {
    CloudRotator* clouds = MakeLayer(3, {100, 20, 200});
    const engine::Mesh* mesh = clouds->GetGameObject()->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->VertexCount(), 12u);
    // Each quad is two triangles, (0, 1, 2) and (0, 2, 3), with the indices raised by 4 for the
    // next cloud.
    const std::vector<int32_t> expectedTris = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    EXPECT_EQ(mesh->GetTriangles(), expectedTris);
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const CloudRotator::CloudInf& c = clouds->mCloudInf[j];
        EXPECT_TRUE(c.width >= 5 && c.width <= 10);
        EXPECT_TRUE(c.height >= 2 && c.height <= 4);
        // The bounds are full lengths centred on the layer, so 100 x 20 x 200 allows offsets up to
        // 50, 10 and 100.
        EXPECT_LE(std::fabs(c.pos.x), 50);
        EXPECT_LE(std::fabs(c.pos.y), 10);
        EXPECT_LE(std::fabs(c.pos.z), 100);
        EXPECT_EQ(mesh->GetUVs()[4 * j + 2], engine::Vector2(0.5f, 0.25f));
        // Corners 0 and 1 form the lower edge and take the bottom colour; 2 and 3 form the upper
        // edge and take the top colour.
        EXPECT_EQ(mesh->GetColors()[4 * j + 1], clouds->mBottomColor);
        EXPECT_EQ(mesh->GetColors()[4 * j + 2], clouds->mTopColor);
        EXPECT_EQ(mesh->GetNormals()[4 * j + 3], engine::Vector3(0, 1, 0));
        // Without a camera the quad is unturned: corner 2 is pos + (width, height, 0).
        EXPECT_LT(
            (mesh->GetVertices()[4 * j + 2] - (c.pos + engine::Vector3(c.width, c.height, 0))).Magnitude(),
            1e-4f);
    }
}

TEST_F(CloudRotatorTest, DriftFollowsTheGameClockAndStopsWhilePaused) {
    CloudRotator* clouds = MakeLayer(2, {1000, 10, 1000}, 10, -5);
    // About a second at 10 m/s moves the cloud some 10 m, far less than the 500 m to the edge, so
    // no wrap can disturb the difference measured below.
    clouds->mCloudInf[0].pos = engine::Vector3::zero();  // far from the box's edges
    const engine::Vector3 before = clouds->mCloudInf[0].pos;
    const float game0 = ZennTime::elapsedGameTime;
    for (int i = 0; i < 50; ++i)
        rt.Frame(kFrame);
    // The expected distance uses the time the game clock really advanced, not 50 x 0.02 s, so the
    // check does not depend on how the clock counts its frames.
    const float elapsed = ZennTime::elapsedGameTime - game0;
    EXPECT_GT(elapsed, 0.9f);
    EXPECT_NEAR(clouds->mCloudInf[0].pos.x - before.x, 10 * elapsed, 1e-2f);
    EXPECT_NEAR(clouds->mCloudInf[0].pos.z - before.z, -5 * elapsed, 1e-2f);

    // The runtime goes on running frames here while game time stands still, so drift driven by the
    // frame length would show up as movement.
    ZennTime::PauseGameTime();
    const engine::Vector3 paused = clouds->mCloudInf[0].pos;
    for (int i = 0; i < 20; ++i)
        rt.Frame(kFrame);
    EXPECT_EQ(clouds->mCloudInf[0].pos, paused);
}

TEST_F(CloudRotatorTest, ALongFlightKeepsTheCloudsInsideTheLayer) {
    CloudRotator* clouds = MakeLayer(8, {100, 10, 60}, 30, 17);
    const engine::Vector3 before = clouds->mCloudInf[0].pos;
    for (int i = 0; i < 1000; ++i)  // 20 s: 600 m along x, several box lengths
        rt.Frame(kFrame);
    for (const CloudRotator::CloudInf& c : clouds->mCloudInf) {
        // The range is half open: a cloud that reaches +50 reappears at -50, so the two edges
        // count as one place.
        EXPECT_TRUE(c.pos.x >= -50 && c.pos.x < 50) << c.pos.x;
        EXPECT_TRUE(c.pos.z >= -30 && c.pos.z < 30) << c.pos.z;
    }
    // Without this, clouds that never moved would pass the range checks too.
    EXPECT_NE(clouds->mCloudInf[0].pos, before);
}

TEST_F(CloudRotatorTest, FadingWorksWithoutDepthSorting) {
    CloudRotator* clouds = MakeLayer(3, {10, 10, 10});
    // Unsorted, the list keeps the order set below, so index j names the same cloud in the
    // expected values.
    clouds->mDepthSort = false;
    clouds->mDistanceFading = true;
    clouds->mMin = 100;
    clouds->mMinRange = 50;
    clouds->mCloudInf[0].pos = {0, 0, 50};    // nearer than mMin: invisible
    clouds->mCloudInf[1].pos = {0, 0, 125};   // half-way through the fade
    clouds->mCloudInf[2].pos = {0, 0, 1000};  // beyond the fade: the colours' own alpha
    engine::Camera* cam = MakeCamera({0, 0, 0}, engine::Quaternion::identity());
    clouds->UpdateMesh(cam);
    const std::vector<engine::Color>& colors =
        clouds->GetGameObject()->GetComponent<engine::MeshFilter>()->GetSharedMesh()->GetColors();
    // The factor is (distance - mMin) / mMinRange held between 0 and 1: 50 gives 0, 125 gives 25 /
    // 50 = 0.5 and 1000 gives 1. It scales the colour's own alpha, so the half-faded cloud has 1 x
    // 0.5 at the bottom and 0.8 x 0.5 = 0.4 at the top.
    const float expectedBottom[] = {0, 0.5f, 1};
    const float expectedTop[] = {0, 0.4f, 0.8f};
    for (size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(colors[4 * j].a, expectedBottom[j], 1e-5f);
        EXPECT_NEAR(colors[4 * j + 1].a, expectedBottom[j], 1e-5f);
        EXPECT_NEAR(colors[4 * j + 2].a, expectedTop[j], 1e-5f);
        EXPECT_NEAR(colors[4 * j + 3].a, expectedTop[j], 1e-5f);
    }
}

TEST_F(CloudRotatorTest, SortsFarthestFirstAndTurnsTheQuadsToTheView) {
    CloudRotator* clouds = MakeLayer(3, {10, 10, 10});
    clouds->mCloudInf[0].pos = {20, 0, 0};
    clouds->mCloudInf[1].pos = {300, 0, 0};
    clouds->mCloudInf[2].pos = {100, 0, 0};
    // Looking along +x: the camera's right is -z.
    engine::Camera* cam = MakeCamera({0, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    // The update reorders mCloudInf itself, and the mesh follows that order. Farthest first lets
    // nearer, partly transparent clouds blend over those behind them.
    clouds->UpdateMesh(cam);
    EXPECT_EQ(clouds->mCloudInf[0].pos.x, 300);
    EXPECT_EQ(clouds->mCloudInf[1].pos.x, 100);
    EXPECT_EQ(clouds->mCloudInf[2].pos.x, 20);
    EXPECT_FLOAT_EQ(clouds->mCloudInf[0].distSquared, 300 * 300);
    const std::vector<engine::Vector3>& v =
        clouds->GetGameObject()->GetComponent<engine::MeshFilter>()->GetSharedMesh()->GetVertices();
    const CloudRotator::CloudInf& far = clouds->mCloudInf[0];
    // Width and height are half sizes: the edge from corner 0 to corner 1 runs 2 x width along the
    // camera's right, and the one to corner 3 runs 2 x height along its up.
    EXPECT_LT((v[1] - v[0] - engine::Vector3(0, 0, -2 * far.width)).Magnitude(), 1e-3f);
    EXPECT_LT((v[3] - v[0] - engine::Vector3(0, 2 * far.height, 0)).Magnitude(), 1e-3f);
    EXPECT_EQ(clouds->mCurCameraTrans.Get(), cam->GetTransform());
}

TEST_F(CloudRotatorTest, ARenderingCameraThatSeesTheLayerUpdatesIt) {
    CloudRotator* clouds = MakeLayer(4, {20, 4, 20});
    // The camera stands at z = -200 and is turned by 180 degrees, so it looks towards -z while the
    // layer is at the origin.
    engine::Camera* away = MakeCamera({0, 0, -200}, engine::Quaternion::Euler(0, 180, 0), true);
    rt.Frame(kFrame);
    EXPECT_FALSE(clouds->mCurCameraTrans);  // the layer is behind that camera
    engine::Camera* cam = MakeCamera({0, 0, -200}, engine::Quaternion::identity(), true);
    // With the first camera off, the one facing the layer is the sole camera left to render.
    away->SetEnabled(false);
    rt.Frame(kFrame);
    EXPECT_EQ(clouds->mCurCameraTrans.Get(), cam->GetTransform());
}

// The quads only feed a drawing back end: a frame turns them for the rendering camera when one is
// plugged in; without one the frame notes the camera and leaves the quads as they were.
TEST_F(CloudRotatorTest, FramesTurnTheQuadsOnlyForADrawingBackEnd) {
    // Drawing nothing is enough, because the layer reacts to a back end being plugged in, not to
    // what it renders.
    struct NoDraw : engine::RenderBackEnd {
        void Render(engine::Camera&) override {}
    } backEnd;
    CloudRotator* clouds = MakeLayer(1, {10, 10, 10});
    clouds->mCloudInf[0].pos = {0, 0, 0};
    // The cloud was moved after the mesh had been built. Updating without a camera writes an
    // unturned quad at the new place, the starting state for the checks below.
    clouds->UpdateMesh(nullptr);
    // Looking along +x from 100 m away: a turned quad spans z, an unturned one x.
    engine::Camera* cam = MakeCamera({-100, 0, 0}, engine::Quaternion::Euler(0, 90, 0), true);
    const engine::Mesh* mesh = clouds->GetGameObject()->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    const float width = clouds->mCloudInf[0].width;
    // The vertices are fetched again on each call, so the same expression measures the quad before
    // and after it is turned.
    auto span = [&] { return mesh->GetVertices()[1] - mesh->GetVertices()[0]; };
    rt.Frame(kFrame);
    EXPECT_EQ(clouds->mCurCameraTrans.Get(), cam->GetTransform());
    EXPECT_LT((span() - engine::Vector3(2 * width, 0, 0)).Magnitude(), 1e-4f);
    engine::Camera::SetRenderBackEnd(&backEnd);
    rt.Frame(kFrame);
    // The back end is a local object, so the camera class must let go of it before the test ends.
    engine::Camera::SetRenderBackEnd(nullptr);
    EXPECT_LT((span() - engine::Vector3(0, 0, -2 * width)).Magnitude(), 1e-3f);
}

}  // namespace

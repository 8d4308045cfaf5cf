// ShadowBlob: placed along the sun's ray on terrain and water, sized by distance, hidden beyond
// its range; a missing link or sun is logged once.
#include "framework/water/ShadowBlob.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Renderer.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

// Sets up the clock, a ground slab and the plane, but neither sun nor blob: the tests add those
// themselves, so that one can run without a sun and with an unlinked blob.
class ShadowBlobTest : public FrameworkTest {
protected:
    void SetUp() override {
        AddClock();
        // Ground on the terrain layer, its top at y = 0.
        ground = engine::GameObject::Create("Ground");
        ground->SetLayer(8);
        ground->GetTransform()->SetPosition({0, -5, 0});
        // Ten units thick and centred at y = -5, which puts the upper face at 0. Changing either
        // number moves the height the blob is expected at.
        ground->AddComponent<engine::BoxCollider>()->mSize = {5000, 10, 5000};
        plane = engine::GameObject::Create("Plane");
    }

    void MakeSun() {
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // shining straight down
        sun->AddComponent<engine::Light>()->mType = engine::LightType::Directional;
    }

    // The mesh filter and renderer go on before the blob component. With linked false, mBlobOffset
    // stays unset, which is the state the logging test begins from.
    ShadowBlob* MakeBlob(bool linked = true) {
        engine::GameObject* go = engine::GameObject::Create("Blob");
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* blob = go->AddComponent<ShadowBlob>();
        if (linked) blob->mBlobOffset.Reset(plane->GetTransform());
        return blob;
    }

    engine::Runtime rt;
    engine::GameObject* ground = nullptr;
    engine::GameObject* plane = nullptr;
};

// The scale is 1 up to a distance of 5 and grows evenly to 10 at 300. Halfway, at 152.5, that is 1
// + 9 * 147.5 / 295 = 5.5. At 400 the blob is out of range and its renderer is switched off.
TEST_F(ShadowBlobTest, SitsOnTheGroundUnderTheSunAndGrowsWithDistance) {
    MakeSun();
    ShadowBlob* blob = MakeBlob();
    auto* renderer = blob->GetGameObject()->GetComponent<engine::MeshRenderer>();
    struct Case {
        float height;  // aircraft height above the ground, metres
        bool shown;    // blob drawn
        float scale;   // expected uniform scale when shown
    };
    const Case cases[] = {{3, true, 1}, {5, true, 1}, {152.5f, true, 5.5f}, {300, true, 10}, {400, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        plane->GetTransform()->SetPosition({20, c.height, -30});
        rt.Frame(0.02f);
        EXPECT_EQ(renderer->GetEnabled(), c.shown);
        // Placement and size are checked only while the blob is drawn.
        if (!c.shown) continue;
        // With the sun overhead the blob shares the plane's x and z, and it sits 0.5 above the
        // ground.
        EXPECT_LT((blob->GetTransform()->GetPosition() - engine::Vector3(20, 0.5f, -30)).Magnitude(), 1e-3f);
        EXPECT_NEAR(blob->GetTransform()->GetLocalScale().x, c.scale, 1e-4f);
    }
    const engine::Mesh* quad = blob->GetGameObject()->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    ASSERT_NE(quad, nullptr);
    // The quad is one unit wide and lies flat, so the scale checked above is also its width in
    // world units.
    EXPECT_EQ(quad->GetVertices()[0], engine::Vector3(-0.5f, 0, 0.5f));
    EXPECT_EQ(quad->GetTriangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
}

// The very first frame must adopt the ground normal in full; only later changes are smoothed.
TEST_F(ShadowBlobTest, TakesTheSlopeAtOnceThenTheAircraftHeading) {
    MakeSun();
    ground->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 20));
    ShadowBlob* blob = MakeBlob();
    plane->GetTransform()->SetPositionAndRotation({0, 100, 0}, engine::Quaternion::Euler(0, 45, 0));
    rt.Frame(0.02f);
    // The slab's own up axis after the 20 degree tilt, which is the normal the sun's ray meets.
    const engine::Vector3 normal = engine::Quaternion::Euler(0, 0, 20) * engine::Vector3(0, 1, 0);
    EXPECT_LT((blob->GetTransform()->Up() - normal).Magnitude(), 1e-3f);

    // On flat ground the up axis turns toward the new normal gradually, on the game clock.
    ground->GetTransform()->SetRotation(engine::Quaternion::identity());
    rt.Frame(0.02f);
    const float first = engine::Vector3::Angle(blob->GetTransform()->Up(), {0, 1, 0});
    // One frame after the ground went flat the tilt must be strictly between the two slopes: at 20
    // nothing would have moved, near 0 the blob would have snapped.
    EXPECT_GT(first, 1);
    EXPECT_LT(first, 20);
    // Frames go on while the game clock stands still, so the angle must hold; smoothing on frame
    // time would keep turning here.
    ZennTime::PauseGameTime();
    rt.Frame(0.02f);
    EXPECT_NEAR(engine::Vector3::Angle(blob->GetTransform()->Up(), {0, 1, 0}), first, 1e-2f);
    ZennTime::ResumeGameTime();
    // 200 frames of 0.02 make 4 seconds, enough for the smoothing to settle.
    for (int i = 0; i < 200; ++i)
        rt.Frame(0.02f);
    EXPECT_LT(engine::Vector3::Angle(blob->GetTransform()->Up(), {0, 1, 0}), 0.01f);
    // Read once the blob lies flat, where its Euler y is simply the heading taken from the plane.
    EXPECT_NEAR(blob->GetTransform()->GetEulerAngles().y, 45, 1e-2f);
}

// Several frames are run for each fault, since a report repeated every frame would show only from
// the second one on.
TEST_F(ShadowBlobTest, AMissingLinkOrSunIsLoggedOnce) {
    engine::LogCapture log;
    ShadowBlob* blob = MakeBlob(false);
    for (int i = 0; i < 5; ++i)
        rt.Frame(0.02f);
    size_t lines = 0;
    // Counts entries by their text, so other messages logged in these frames do not matter.
    for (const auto& e : log.Entries())
        if (e.text.find("No airplane.") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);

    // Starts the count afresh, so the single warning expected below can only come from the second
    // part.
    log.Clear();
    // The same blob is linked only now, after its first report, so it must still be looking for
    // the link and then go on to miss the sun.
    blob->mBlobOffset.Reset(plane->GetTransform());  // linked, but no sun in the scene
    for (int i = 0; i < 5; ++i)
        rt.Frame(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Cannot find Sun Light for shadow."));
}

}  // namespace

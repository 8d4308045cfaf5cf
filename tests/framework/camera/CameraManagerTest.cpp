// The camera registry: registration and activation by name, helper and index in direct and
// master mode, the master's blend (short-arc rotation, pause, velocity), the global clip, clear and
// cull settings, losing cameras and registries (the quitting flag), and the small camera
// components around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "framework/camera/AboveGroundHelper.hpp"
#include "framework/camera/CamBase.hpp"
#include "framework/camera/CameraBlender.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/camera/CameraOffsets.hpp"
#include "framework/camera/CameraSwitcher.hpp"
#include "framework/core/ZennTime.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using Zenn::CameraManager;
using Transition = Zenn::CameraManager::Transition;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 0.125f;  // sums exactly in binary floating point, seconds

// Counts the enable handlers run on a camera object.
class EnableProbe : public engine::Component {
public:
    void OnEnable() override { ++enables; }
    int enables = 0;  // OnEnable calls so far
};

// A rig that puts its camera at mRigPos every late frame, as the real rigs do before the
// above-ground correction.
class TestRig : public CamBase {
public:
    // This overwrites whatever the correction left in the last frame, so a lift has to be made
    // anew each frame and cannot pile up.
    void LateUpdate() override { GetTransform()->SetPosition(mRigPos); }
    Vector3 mRigPos;  // where the rig wants the camera, world
};

// Compares component by component. A tolerance of 0 asks for equal values, which the tests use
// where a pose must be copied or left alone, not computed.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public FrameworkTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random draws the same in each run.
        engine::Random::InitState(11);
        AddClock();
    }

    // The registry; in master mode its object carries the master camera, a listener and an offset.
    static CameraManager* MakeRegistry(bool master, bool listener = true) {
        engine::GameObject* go = engine::GameObject::Create("Registry");
        // The object is inactive while it is put together, so the registry wakes with its mode set
        // and the camera, offset and listener already beside it.
        go->SetActive(false);
        if (master) {
            go->AddComponent<engine::Camera>();
            go->AddComponent<PerspectiveOffset>();
        }
        if (listener) go->AddComponent<engine::AudioListener>();
        auto* registry = go->AddComponent<CameraManager>();
        registry->mUseMasterCamera = master;
        go->SetActive(true);
        return registry;
    }

    // A camera object with a camera, a listener and a CameraHelper, woken after its settings.
    static CameraHelper* MakeCam(const std::string& name, Vector3 pos = {}, Quaternion rot = {},
                                 float fov = 60, bool activateOnAwake = false, int* activations = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The helper registers itself when it wakes, so its name, pose, settings and listener must
        // be in place before the object is switched on.
        go->SetActive(false);
        go->GetTransform()->SetPositionAndRotation(pos, rot);
        go->AddComponent<engine::Camera>()->SetFieldOfView(fov);
        go->AddComponent<engine::AudioListener>();
        auto* helper = go->AddComponent<CameraHelper>();
        helper->activateOnAwake = activateOnAwake;
        // The listener keeps the caller's pointer, so the counter must live as long as the camera
        // can still be activated. It is added before waking so that an activation on awake is
        // counted too.
        if (activations) helper->mOnActivate.AddListener([activations] { ++*activations; });
        go->SetActive(true);
        return helper;
    }

    // As a member it is built before SetUp runs, so the clock and the objects made by the helpers
    // above have a world to live in.
    engine::Runtime rt;
};

// ---- activation ----

TEST_F(CameraTest, DirectModeActivatesByNameAndRerunsTheEnableHandlers) {
    CameraManager* registry = MakeRegistry(false);
    // The counter goes up by one for each run of CamA's activation event.
    int activationsA = 0;
    CameraHelper* a = MakeCam("CamA", {}, {}, 60, false, &activationsA);
    CameraHelper* b = MakeCam("CamB");
    EXPECT_EQ(registry->NumCameras(), 2);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());  // waits to be activated
    EXPECT_EQ(CameraManager::instance()->Find("CamB"), b);

    EXPECT_EQ(registry->Activate("CamB", Transition::IMMEDIATE), b);
    EXPECT_EQ(registry->GetCurCamera(), b);
    EXPECT_TRUE(b->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(engine::Camera::Main(), b->Cam());
    EXPECT_FALSE(registry->GetComponent<engine::AudioListener>()->GetEnabled());  // the camera hears

    auto* probe = a->GetGameObject()->AddComponent<EnableProbe>();  // on an inactive object: not yet enabled
    EXPECT_EQ(registry->Activate("CamA", Transition::IMMEDIATE), a);
    EXPECT_EQ(engine::Camera::Main(), a->Cam());
    // Losing its place costs a camera only its camera component and its listener; the object stays
    // active.
    EXPECT_FALSE(b->Cam()->GetEnabled());
    EXPECT_FALSE(b->mAudioListener->GetEnabled());
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());  // its rig keeps running
    // The old camera keeps the tag, so the tag alone does not tell which camera is current.
    EXPECT_TRUE(b->GetGameObject()->CompareTag("MainCamera"));
    EXPECT_EQ(activationsA, 1);
    EXPECT_EQ(probe->enables, 1);

    // The same name again runs the whole activation again.
    registry->Activate("CamA", Transition::IMMEDIATE);
    EXPECT_EQ(activationsA, 2);
    // CamA was already active, yet its enable handlers ran a second time. Components on a camera
    // object must therefore bear being enabled again without a change of camera.
    EXPECT_EQ(probe->enables, 2);
}

TEST_F(CameraTest, UnknownOrUnregisteredCamerasAreLoggedAndChangeNothing) {
    CameraManager* registry = MakeRegistry(false);
    CameraHelper* a = MakeCam("CamA");
    CameraHelper* b = MakeCam("CamB");
    registry->Activate("CamA", Transition::IMMEDIATE);

    engine::LogCapture log;
    EXPECT_EQ(registry->Activate("camA", Transition::IMMEDIATE), nullptr);  // case-sensitive
    EXPECT_TRUE(log.Contains("  ERROR, could not find camera [camA]\n"));
    // The object lives on and the pointer stays valid, so the refusal below comes from the
    // registry's own list and not from a dead camera.
    registry->RemoveCamera(b);
    EXPECT_EQ(registry->Activate(b, Transition::IMMEDIATE), nullptr);
    EXPECT_TRUE(log.Contains("  ERROR, could not find camera [CamB]\n"));
    // Only one camera is left in the list, so index 7 is far outside it; the answer is null, not a
    // clamped or wrapped index.
    EXPECT_EQ(registry->Activate(7, Transition::IMMEDIATE), nullptr);
    // A failed request must not switch off the running camera on its way to finding out that the
    // new one is unknown.
    EXPECT_EQ(registry->GetCurCamera(), a);
    EXPECT_TRUE(a->Cam()->GetEnabled());
    EXPECT_EQ(registry->Activate(0, Transition::IMMEDIATE), a);
}

TEST_F(CameraTest, ActivateOnAwakeBecomesCurrentAtCreationAndAgainAtStart) {
    CameraManager* registry = MakeRegistry(false);
    int activations = 0;
    CameraHelper* cam = MakeCam("CamPreMission", {}, {}, 60, true, &activations);
    EXPECT_EQ(registry->GetCurCamera(), cam);
    // The first activation happens inside MakeCam, with no frame run yet.
    EXPECT_EQ(activations, 1);
    rt.Frame(kFrame);
    // The first frame activates the camera once more, so listeners of the activation event must
    // cope with hearing it twice.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(registry->NumCameras(), 1);  // registering again adds no duplicate
}

TEST_F(CameraTest, CycleCameraWrapsAndRefusesStrangers) {
    CameraManager* registry = MakeRegistry(false);
    CameraHelper* a = MakeCam("CamA");
    CameraHelper* b = MakeCam("CamB");
    CameraHelper* c = MakeCam("CamC");
    // A null camera means start from the beginning, so the first registered one is returned.
    EXPECT_EQ(registry->CycleCamera(nullptr, 0), a);
    EXPECT_EQ(registry->CycleCamera(a, 0), b);
    EXPECT_EQ(registry->CycleCamera(c, 0), a);
    registry->RemoveCamera(b);
    // A camera that is no longer registered is not treated like null: it has no successor, so the
    // answer is null instead of the first camera.
    EXPECT_EQ(registry->CycleCamera(b, 0), nullptr);
}

TEST_F(CameraTest, LosingTheCurrentCameraLeavesNoneAndTheLastOneWakesTheDefaultListener) {
    CameraManager* registry = MakeRegistry(false);
    CameraHelper* a = MakeCam("CamA");
    CameraHelper* b = MakeCam("CamB");
    registry->Activate("CamB", Transition::IMMEDIATE);
    auto* listener = registry->GetComponent<engine::AudioListener>();
    EXPECT_FALSE(listener->GetEnabled());

    // The destruction is immediate, so the registry must have forgotten the camera by the next
    // line, without a frame in between.
    engine::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(registry->GetCurCamera(), nullptr);
    EXPECT_EQ(registry->NumCameras(), 1);
    // There is no current camera now, but one is still registered, and that is enough to keep the
    // registry's own listener off.
    EXPECT_FALSE(listener->GetEnabled());
    engine::DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(registry->NumCameras(), 0);
    EXPECT_TRUE(listener->GetEnabled());
}

TEST_F(CameraTest, RollLockKeepsPitchAndHeading) {
    MakeRegistry(false);
    // Three different angles show that only the roll is dropped.
    CameraHelper* cam = MakeCam("CamA", {}, Quaternion::Euler(10, 20, 30));
    cam->mLockRotZ = true;
    cam->Activate();
    rt.Frame(kFrame);
    const Vector3 euler = cam->GetTransform()->GetLocalEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3f);
    EXPECT_NEAR(euler.y, 20, 1e-3f);
    // The roll may be reported as just under 360; DeltaAngle takes the short way round, so 359.999
    // counts as 0.001 from zero.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.z, 0), 0, 1e-3f);
}

// ---- the master camera ----

TEST_F(CameraTest, MasterImmediateLandsOnTheCameraInTheSameFrame) {
    CameraManager* registry = MakeRegistry(true);
    CameraHelper* a = MakeCam("CamA", {1, 2, 3}, Quaternion::Euler(0, 45, 0), 50);
    CameraHelper* b = MakeCam("CamB", {-5, 8, 40}, Quaternion::Euler(20, 100, 0), 35);
    registry->Activate("CamA", Transition::IMMEDIATE);
    // The master settles on CamA first, so the second activation has an old pose that it must drop
    // completely.
    rt.Frame(kFrame);
    registry->Activate("CamB", Transition::IMMEDIATE);
    EXPECT_FALSE(b->Cam()->GetEnabled());  // only a pose source
    EXPECT_FALSE(a->Cam()->GetEnabled());
    rt.Frame(kFrame);

    engine::Camera* master = registry->GetComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), master);
    ExpectNear(master->GetTransform()->GetPosition(), {-5, 8, 40}, 1e-4f, "position");
    EXPECT_NEAR(Quaternion::Angle(master->GetTransform()->GetRotation(), Quaternion::Euler(20, 100, 0)), 0,
                1e-2f);
    EXPECT_FLOAT_EQ(master->GetFieldOfView(), 35);
    // The jump took one frame of 0.125 s. Measured as motion, the step from x = 1 to x = -5 alone
    // would give -48 m/s, so an immediate switch must not count as movement.
    ExpectNear(registry->mCurVelocity, {}, 0, "a settled master measures no velocity");
}

TEST_F(CameraTest, MasterSmoothBlendStartsStillAndTurnsTheShortWay) {
    CameraManager* registry = MakeRegistry(true);
    // Headings 170 and 190 degrees: the short way passes through 180, the long way through 0.
    MakeCam("CamA", {0, 0, 0}, Quaternion::Euler(0, 170, 0), 40);
    // The distance of 10 and the change of view angle from 40 to 80 are chosen so that the blend
    // fraction can be read directly from position and field of view.
    MakeCam("CamB", {10, 0, 0}, Quaternion::Euler(0, 190, 0), 80);
    registry->Activate("CamA", Transition::IMMEDIATE);
    rt.Frame(kFrame);
    registry->Activate("CamB", Transition::SMOOTH);
    ExpectNear(registry->mPrevPosition, {0, 0, 0}, 0, "blend starts at the old camera");
    ExpectNear(registry->mPrevVelocity, {}, 0, "from a still pose");

    // These two mirror the state of the blend, a fraction going from 0 to 1 and its speed, both
    // starting at rest.
    float velocity = 0;
    float alpha = 0;
    engine::Camera* master = registry->GetComponent<engine::Camera>();
    for (int frame = 0; frame < 4; ++frame) {
        rt.Frame(kFrame);
        // SmoothDamp updates the velocity through its reference, so it must be called exactly once
        // per frame, with the same 1 s smooth time and step as the registry, or the two drift
        // apart.
        alpha = engine::Mathf::SmoothDamp(alpha, 1.0f, velocity, 1.0f, kFrame);
        EXPECT_FLOAT_EQ(registry->mAlpha, alpha);
        ExpectNear(master->GetTransform()->GetPosition(), {10 * alpha, 0, 0}, 1e-4f, "position blend");
        // At a fraction of 0.5, for example, the view angle would be 40 + 40 x 0.5 = 60 degrees.
        EXPECT_NEAR(master->GetFieldOfView(), 40 + 40 * alpha, 1e-3f);
        const float heading = master->GetTransform()->GetRotation().EulerAngles().y;
        // The long way round would leave the range of 170 to 190 degrees at once, so two limits
        // are enough to tell the directions apart.
        EXPECT_GE(heading, 170 - 1e-2f);
        EXPECT_LE(heading, 190 + 1e-2f);
    }
    EXPECT_GT(registry->mCurVelocity.x, 0);  // moving toward CamB, metres per game second

    // Ten seconds are ten smooth times, after which the remaining distance is far below the
    // tolerance.
    for (int frame = 0; frame < 80; ++frame)
        rt.Frame(kFrame);  // 10 s: settled
    ExpectNear(master->GetTransform()->GetPosition(), {10, 0, 0}, 1e-3f, "arrived");
}

TEST_F(CameraTest, PausedGameHoldsTheBlendAndKeepsTheVelocity) {
    CameraManager* registry = MakeRegistry(true);
    MakeCam("CamA", {0, 0, 0});
    MakeCam("CamB", {0, 0, 20});
    registry->Activate("CamA", Transition::IMMEDIATE);
    rt.Frame(kFrame);
    registry->Activate("CamB", Transition::SMOOTH);
    // Two frames into the blend the position, fraction and velocity are all away from zero, so
    // holding them can be told from never having started.
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    ZennTime::PauseGameTime();
    rt.Frame(kFrame);  // the engine's scale follows from the next frame on
    // The values to compare are taken after the frame in which the pause was asked for, since that
    // frame may still move the blend.
    const float alpha = registry->mAlpha;
    const Vector3 position = registry->mCurPosition;
    const Vector3 velocity = registry->mCurVelocity;
    EXPECT_GT(velocity.z, 0);
    for (int frame = 0; frame < 3; ++frame)
        rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(registry->mAlpha, alpha);
    ExpectNear(registry->mCurPosition, position, 0, "held");
    // A paused frame has no duration to divide a distance by, so the last measured velocity has to
    // stay as it was.
    ExpectNear(registry->mCurVelocity, velocity, 0, "velocity kept");
    // The blend must still be unfinished here; a finished one would stand still without a pause as
    // well.
    EXPECT_LT(alpha, 1);
}

TEST_F(CameraTest, GlobalClipClearAndCullSettingsReachTheRenderingCamera) {
    const struct {
        const char* name;
        bool master;     // master mode
        bool useGlobal;  // every global flag set
    } cases[] = {
        {"master, global", true, true},
        {"master, from the camera", true, false},
        {"direct, global", false, true},
        {"direct, camera's own", false, false},
    };
    for (const auto& c : cases) {
        // A runtime of its own gives each case an empty world, so the registry and camera of one
        // case are gone before the next begins.
        engine::Runtime local;
        CameraManager* registry = MakeRegistry(c.master);
        registry->mUseGlobalClipPlanes = registry->mUseGlobalClearFlags = c.useGlobal;
        registry->mUseGlobalLayerCullDistances = c.useGlobal;
        registry->mGlobalNearClip = 2;
        registry->mGlobalFarClip = 3000;
        registry->mGlobalClearFlags = static_cast<int>(engine::CameraClearFlags::SolidColor);
        // The global table sets layer 8 and the camera's own table sets layer 3, so the two checks
        // below show which table is in use and that they are not merged.
        registry->mGlobalLayerCullDistances[8] = 500;
        CameraHelper* cam = MakeCam("CamA");
        cam->Cam()->SetNearClipPlane(0.5f);
        cam->Cam()->SetFarClipPlane(800);
        cam->Cam()->SetClearFlags(engine::CameraClearFlags::Depth);
        std::vector<float> own(32, 0.0f);
        own[3] = 42;
        cam->Cam()->SetLayerCullDistances(own);
        // In master mode the registry's camera does the rendering, so it gets the same table by
        // hand. The expected 42 then does not depend on a copy from CamA.
        if (c.master) registry->GetComponent<engine::Camera>()->SetLayerCullDistances(own);
        cam->mPerspectiveOffset = cam->GetGameObject()->AddComponent<PerspectiveOffset>();
        cam->mPerspectiveOffset->x = 0.25f;

        // No frame follows, so the settings checked below must have reached the rendering camera
        // by the time Activate returns.
        registry->Activate("CamA", Transition::IMMEDIATE);
        engine::Camera* rendering = c.master ? registry->GetComponent<engine::Camera>() : cam->Cam();
        EXPECT_EQ(engine::Camera::Main(), rendering) << c.name;
        EXPECT_FLOAT_EQ(rendering->GetNearClipPlane(), c.useGlobal ? 2.0f : 0.5f) << c.name;
        EXPECT_FLOAT_EQ(rendering->GetFarClipPlane(), c.useGlobal ? 3000.0f : 800.0f) << c.name;
        EXPECT_EQ(rendering->GetClearFlags(),
                  c.useGlobal ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Depth)
            << c.name;
        EXPECT_FLOAT_EQ(rendering->GetLayerCullDistances()[8], c.useGlobal ? 500.0f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(rendering->GetLayerCullDistances()[3], c.useGlobal ? 0.0f : 42.0f) << c.name;
        if (c.master) {
            // The offset was set on CamA only; in master mode it has to be carried over to the
            // component on the registry's object, whose camera renders.
            EXPECT_FLOAT_EQ(registry->GetComponent<PerspectiveOffset>()->x, 0.25f) << c.name;
        }
    }
}

// ---- registries coming and going ----

TEST_F(CameraTest, DestroyingARegistryIsNotQuittingTheApplication) {
    CameraManager* first = MakeRegistry(false);
    MakeCam("CamA");
    // The destruction of a registry also happens when an application ends, so the flag must follow
    // the quit request and not the destruction.
    engine::DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(CameraManager::gAppQuitting);

    // A camera made now still finds a registry: one is made in the persistent scene.
    CameraHelper* cam = MakeCam("CamB");
    CameraManager* created = CameraManager::instance();
    // A fatal check, because the lines after it dereference the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject()->GetName(), "CameraManager (created at runtime)");
    EXPECT_TRUE(created->GetGameObject()->GetScene()->IsPersistent());
    // A registry made at runtime works in direct mode, where CamB renders for itself.
    EXPECT_FALSE(created->mUseMasterCamera);
    // CamB was made before this test asked for the new registry, yet it is already listed, so the
    // waking helper has registered with it.
    EXPECT_EQ(created->Find("CamB"), cam);
    EXPECT_EQ(created->Activate("CamB", Transition::IMMEDIATE), cam);
}

TEST_F(CameraTest, QuittingStopsRegistrationUntilTheNextRun) {
    CameraManager* registry = MakeRegistry(false);
    CameraHelper* cam = MakeCam("CamA");
    // From here on the registry ignores changes, so that objects torn down in no particular order
    // neither alter it nor bring a new one to life.
    rt.RequestQuit();
    registry->RemoveCamera(cam);  // ignored: the application is quitting
    EXPECT_EQ(registry->NumCameras(), 1);
    engine::DestroyImmediate(registry->GetGameObject());
    EXPECT_TRUE(CameraManager::gAppQuitting);
    // In the normal case a request without a registry makes one, as the test above shows; while
    // quitting the answer is null, and callers must be ready for that.
    EXPECT_EQ(CameraManager::instance(), nullptr);
    engine::DestroyImmediate(cam->GetGameObject());  // no registry is made to forget it

    {
        // A flag left over from the earlier quit would keep the registry at null for the rest of
        // the process, so a second runtime has to start with a clean state.
        engine::Runtime next;
        EXPECT_NE(CameraManager::instance(), nullptr);
        EXPECT_FALSE(CameraManager::gAppQuitting);
    }
}

// ---- the components around the registry ----

TEST_F(CameraTest, CameraSwitcherCyclesAndIgnoresAnEmptyList) {
    CameraManager* registry = MakeRegistry(false);
    auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<CameraSwitcher>();
    rt.Frame(kFrame);
    {
        engine::LogCapture log;
        // With nothing to cycle through, the switcher refuses to become active and says so once.
        switcher->Activate();
        EXPECT_FALSE(switcher->mActive);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        // A frame with the still empty list checks that updating does not index into it.
        rt.Frame(kFrame);
    }

    CameraHelper* a = MakeCam("CamA");
    CameraHelper* b = MakeCam("CamB");
    switcher->SetCameras({a, b});
    // Equal limits take the chance out of the interval: each camera is shown for 0.5 s, which is
    // four frames.
    switcher->minTime = switcher->maxTime = 0.5f;
    switcher->Activate();
    // The first camera is shown at once, without waiting for an interval to pass.
    EXPECT_EQ(registry->GetCurCamera(), a);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 12; ++frame) {  // 1.5 s
        rt.Frame(kFrame);
        seen.push_back(registry->GetCurCamera()->GetGameObject()->GetName());
    }
    // The switches fall on frames 4, 8 and 12. Names are noted after the frame, so CamA is seen
    // only three times at first, and CamB begins in the fourth entry.
    const std::vector<std::string> expected = {"CamA", "CamA", "CamA", "CamB", "CamB", "CamB",
                                               "CamB", "CamA", "CamA", "CamA", "CamA", "CamB"};
    EXPECT_EQ(seen, expected);
    switcher->Deactivate();
    rt.RunFrames(8, kFrame);
    EXPECT_EQ(registry->GetCurCamera(), b);
}

class AboveGroundTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        registry = MakeRegistry(false);
        // The call is virtual, so a derived fixture can supply other ground. This works because it
        // is made from SetUp and not from a constructor.
        PlaceSurfaces();
        target = engine::GameObject::Create("Target")->GetTransform();
        target->SetPosition({0, 0, 50});

        other = MakeCam("CamOther");
        engine::GameObject* go = engine::GameObject::Create("CamPlayer");
        go->SetActive(false);
        go->AddComponent<engine::Camera>();
        rig = go->AddComponent<TestRig>();
        // The camera is turned toward this point again after a lift, so it must be set for the
        // direction check.
        rig->mTarget = target;
        // By default the rig wants the camera at y = 5, below the surface that spans 9.75 to
        // 10.25.
        rig->mRigPos = {0, 5, 0};
        go->AddComponent<AboveGroundHelper>();
        player = go->AddComponent<CameraHelper>();
        go->SetActive(true);
    }

    // A thin surface on the terrain layer from y = 9.75 to 10.25.
    virtual void PlaceSurfaces() {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(8);
        ground->GetTransform()->SetPosition({0, 10, 0});
        // The box is 0.5 thick around y = 10 and wide enough that the camera and its target are
        // both well inside its edges.
        ground->AddComponent<engine::BoxCollider>()->mSize = {1000, 0.5f, 1000};
    }

    Vector3 CamPos() const { return player->GetTransform()->GetPosition(); }

    CameraManager* registry = nullptr;
    engine::Transform* target = nullptr;
    CameraHelper* other = nullptr;
    CameraHelper* player = nullptr;
    TestRig* rig = nullptr;
};

TEST_F(AboveGroundTest, ACameraThatIsNotCurrentIsLeftToItsRig) {
    registry->Activate("CamOther", Transition::IMMEDIATE);
    // Another camera is current, so the player's object is switched on by hand; otherwise its rig
    // would not run and the test would prove nothing.
    player->GetGameObject()->SetActive(true);
    rt.RunFrames(4, kFrame);
    // The camera remains under the surface, exactly where the rig put it, because the lift applies
    // only to the current camera.
    ExpectNear(CamPos(), {0, 5, 0}, 0, "rig position");
}

TEST_F(AboveGroundTest, ABuriedCameraRisesAboveTheSurfaceAndRejoinsItsRigOverFiveSeconds) {
    registry->Activate("CamPlayer", Transition::IMMEDIATE);
    rt.RunFrames(40, kFrame);  // 5 s, ten smooth times
    // The height is the top of the surface plus the clearance: 10.25 + 1.5 = 11.75. The rig's x
    // and z are kept.
    ExpectNear(CamPos(), {0, 10.25f + 1.5f, 0}, 1e-2f, "1.5 m above the surface above it");
    // The line of sight is computed from the lifted place, so a camera that kept the direction
    // from y = 5 would fail.
    const Vector3 look = (target->GetPosition() - CamPos()).Normalized();
    ExpectNear(player->GetTransform()->Forward(), look, 1e-3f, "looks at the rig's target");

    rig->mRigPos = {0, 30, 0};  // the rig's path comes out above the surface
    // The return starts from the lifted position, so it is copied before the next frame changes
    // it.
    const Vector3 lifted = CamPos();
    rt.Frame(kFrame);
    // One frame of UI time out of five seconds.
    const float a = kFrame / 5;
    // The return is linear: from 11.75 toward 30 one frame covers 18.25 x 0.025, about 0.46, which
    // gives a height near 12.21.
    ExpectNear(CamPos(), lifted + (Vector3(0, 30, 0) - lifted) * a, 1e-3f, "first step back");
    rt.RunFrames(39, kFrame);  // 5 s of UI time in all
    ExpectNear(CamPos(), {0, 30, 0}, 1e-3f, "back on the rig's path");
    // With the return over, the position must equal the rig's exactly, which shows that no blend
    // is still being applied.
    rt.Frame(kFrame);
    ExpectNear(CamPos(), {0, 30, 0}, 0, "left to the rig");
}

// The range's heightfield terrain (its shipped template) and a sea body on the water layer as the
// range places it: a box from y = -2 to -1 off the island's south-east shore.
class RangeAboveGroundTest : public AboveGroundTest {
protected:
    void PlaceSurfaces() override {
        // The content root has to be set before the template is asked for, as the template is
        // looked up by a relative name.
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::GameObject* terrain = engine::Resources::LoadTemplate("Scenery/RangeTerrain");
        // A fatal check ends only this function. SetUp carries on without the terrain, and gtest
        // then leaves out the test body because of the failure.
        ASSERT_NE(terrain, nullptr);
        engine::Instantiate(terrain);
        engine::GameObject* sea = engine::GameObject::Create("Sea");
        sea->SetLayer(4);
        sea->GetTransform()->SetPosition({0, -1.5f, 6250});
        // The box reaches from z = 2500 to z = 10000, so the cases at z = 6000 lie within the sea
        // and those at z = 0 are clear of it.
        sea->AddComponent<engine::BoxCollider>()->mSize = {20000, 1, 7500};
    }
};

TEST_F(RangeAboveGroundTest, ACameraUnderTheTerrainOrTheSeaIsLiftedAboveIt) {
    struct Case {
        const char* name;
        Vector3 rig;  // where the rig puts the camera, world
        float y;      // where the camera settles, world height
    };
    // Lifted cameras end 1.5 m above the surface: -40 + 39.95 + 1.5 = 1.45 over the island and -1
    // + 1.5 = 0.5 over the sea. The last two are already above and keep the rig's height.
    const Case cases[] = {
        // The island's top is 39.95 m above the terrain's base at -40 m.
        {"under the island", {0, -10, 0}, -0.05f + 1.5f},
        {"inside the sea", {0, -1.5f, 6000}, -1 + 1.5f},
        {"under the sea floor", {0, -30, 6000}, -1 + 1.5f},
        {"above the island", {0, 50, 0}, 50},
        {"above the sea", {0, 3, 6000}, 3},
    };
    registry->Activate("CamPlayer", Transition::IMMEDIATE);
    // The cases share one camera and run in order, so each starts where the one before it ended,
    // including any return that follows a lift.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->mRigPos = c.rig;
        rt.RunFrames(80, kFrame);  // 10 s: settles, or rejoins the rig's path after a lift
        // Only the height may differ from the rig's place; x and z are taken from the case.
        ExpectNear(CamPos(), {c.rig.x, c.y, c.rig.z}, 1e-2f, "settled");
    }
}

TEST_F(CameraTest, PerspectiveOffsetSlidesTheWindowWithoutResizingIt) {
    engine::GameObject* go = engine::GameObject::Create("Lens");
    auto* cam = go->AddComponent<engine::Camera>();
    auto* offset = go->AddComponent<PerspectiveOffset>();
    rt.Frame(kFrame);
    // The matrix without an offset is the reference that the shifted one is compared with; its m02
    // of 0 means a window centred on the axis.
    const engine::Matrix4x4 lens = cam->GetProjectionMatrix();
    EXPECT_FLOAT_EQ(lens.m02, 0);

    offset->x = 0.1f;
    offset->y = -0.05f;
    rt.Frame(kFrame);
    const engine::Matrix4x4 p = cam->GetProjectionMatrix();
    const float n = cam->GetNearClipPlane();
    // In a perspective matrix m00 is 2n / w and m11 is 2n / h, so the size of the window at the
    // near plane follows from the reference matrix.
    const float w = 2 * n / lens.m00, h = 2 * n / lens.m11;
    // Both scale terms must stay the same: moving the left and right edges by the same amount
    // leaves their distance unchanged.
    EXPECT_NEAR(p.m00, lens.m00, 1e-4f);
    EXPECT_NEAR(p.m11, lens.m11, 1e-4f);
    // A shift of x moves the centre term by 2x / w, here with a minus sign. The same holds for y,
    // where the offset of -0.05 makes the term positive.
    EXPECT_NEAR(p.m02, -2 * 0.1f / w, 1e-4f);
    EXPECT_NEAR(p.m12, 2 * 0.05f / h, 1e-4f);
    EXPECT_NEAR(p.m22, lens.m22, 1e-4f);
    EXPECT_NEAR(p.m23, lens.m23, 1e-3f);
    // This row keeps the usual perspective divide by depth; a shift of the window must not touch
    // it.
    EXPECT_FLOAT_EQ(p.m32, -1);
    EXPECT_FLOAT_EQ(p.m33, 0);
}

TEST_F(CameraTest, ViewportOffsetRendersFromOneUnitUpTheCamerasOwnAxis) {
    engine::GameObject* go = engine::GameObject::Create("Eye");
    // The roll of 30 degrees makes the camera's own up differ from the world's, so an offset along
    // the wrong one would miss the centre.
    go->GetTransform()->SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(0, 90, 30));
    auto* cam = go->AddComponent<engine::Camera>();
    go->AddComponent<ViewportOffset>();
    rt.Frame(kFrame);
    engine::Transform* t = go->GetTransform();
    // The point lies one unit up and ten ahead of the object. Seen from the object itself it would
    // be above the middle of the picture; seen from the raised viewpoint it is straight ahead.
    const Vector3 seen = cam->WorldToScreenPoint(t->GetPosition() + t->Up() + t->Forward() * 10);
    const engine::Rect px = cam->GetPixelRect();
    EXPECT_NEAR(seen.x, px.x + px.width / 2, 1e-2f);
    EXPECT_NEAR(seen.y, px.y + px.height / 2, 1e-2f);
    EXPECT_NEAR(seen.z, 10, 1e-3f);
    ExpectNear(t->GetPosition(), {3, 4, 5}, 0, "the object stays put");
}

TEST_F(CameraTest, CameraBlenderBlendsBetweenItsSources) {
    engine::GameObject* go = engine::GameObject::Create("Blender");
    auto* own = go->AddComponent<engine::Camera>();
    auto* blender = go->AddComponent<Zenn::CameraBlender>();
    // Makes a source with its camera, under a parent or, with null, at the top level. The camera
    // is added first, so the source finds it when it wakes.
    auto makeSource = [&](const char* name, Vector3 pos, engine::GameObject* parent) {
        engine::GameObject* s = engine::GameObject::Create(name, parent);
        s->GetTransform()->SetPosition(pos);
        s->AddComponent<engine::Camera>();
        return s->AddComponent<Zenn::CameraBlenderSource>();
    };
    // Sources placed under the blender are gathered (their cameras switched off)...
    Zenn::CameraBlenderSource* child = makeSource("Child", {}, go);
    // The camera is off before GatherCameras has been called, so adding the source component is
    // what switches it off.
    EXPECT_FALSE(child->mCamera->GetEnabled());
    blender->GatherCameras();
    ASSERT_EQ(blender->mCameras.size(), 1u);
    EXPECT_EQ(blender->mCameras[0].Get(), child);
    engine::DestroyImmediate(child->GetGameObject());

    // ...and sources anywhere can be blended between.
    Zenn::CameraBlenderSource* nearSource = makeSource("Near", {0, 0, 0}, nullptr);
    Zenn::CameraBlenderSource* farSource = makeSource("Far", {0, 0, 10}, nullptr);
    // Reset takes the first source without a blend, so a single frame must put the blender exactly
    // on it.
    blender->Reset(nearSource);
    rt.Frame(kFrame);
    ExpectNear(own->GetTransform()->GetPosition(), {0, 0, 0}, 0, "on the first source");
    blender->TransitionTo(farSource);
    float velocity = 0;
    // The expected fraction for one frame of the blend, started from rest at 0. The sources are 10
    // apart on z, so the position is 10 times that fraction.
    const float alpha = engine::Mathf::SmoothDamp(0.0f, 1.0f, velocity, blender->mBlendTime, kFrame);
    rt.Frame(kFrame);
    ExpectNear(own->GetTransform()->GetPosition(), {0, 0, 10 * alpha}, 1e-4f, "blending");
    // Ten more seconds let the blend run out before the arrival is checked.
    rt.RunFrames(80, kFrame);
    ExpectNear(own->GetTransform()->GetPosition(), {0, 0, 10}, 1e-3f, "arrived");
}

}  // namespace

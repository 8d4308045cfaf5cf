// Collision effects from spawn to their return to the pool: the visualizer's tint, sound,
// particles and sphere, and the pool staying consistent whatever happens to the effect's parent.
#include "framework/interact/InterActEffect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/base/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "framework/interact/InterActContactVisualizer.hpp"
#include "framework/interact/InterActManager.hpp"
#include "framework/interact/InterActMaterial.hpp"
#include "tests/framework/support/InterActTestSupport.hpp"

namespace {

using engine::Vector3;
using Zenn::InterActEffect;
using Zenn::InterActEffectInfo;
using Zenn::InterActManager;
using Zenn::InterActMaterial;

// Fixture for one kind of collision, a bomb hitting terrain. A test builds a template with
// Template, puts it in the manager's table with Row, then calls Impact to queue a contact and get
// the spawned effect back. Later frames are run by hand through rt, so time advances in steps of
// kFrame.
class InterActEffectTest : public InterActTestBase {
protected:
    static constexpr float kFrame = 0.1f;  // seconds per frame

    InterActEffectTest() {
        mManager = Make("Effects", Vector3())->AddComponent<InterActManager>();
        // Bomb and ground sit on different layers, 0 and 8, because the manager by default refuses
        // a contact between agents of the same layer, and Impact would then spawn nothing.
        mBomb = Agent("Bomb", InterActMaterial::GENERIC_BOMB, Vector3(0, 1, 0), 0);
        mGround = Agent("Ground", InterActMaterial::GENERIC_TERRAIN, Vector3(), 8);
        rt.Frame(kFrame);  // the manager starts (and empties its queue) in its first frame
    }

    InterActMaterial* Agent(const char* name, int material, const Vector3& position, int layer) {
        auto* agent = Make(name, position, layer)->AddComponent<InterActMaterial>();
        agent->mMaterial = material;
        return agent;
    }
    // An effect template built in code: sound, particles, a sphere and a tinted flash.
    engine::GameObject* Template(float sphereLifespan, bool withSounds) {
        engine::GameObject* root = Make("Burst", Vector3());
        // Deactivated before the components are added, so the template stays inert while a test
        // adjusts its fields; copies spawned later carry those changes.
        root->SetActive(false);
        auto* effect = root->AddComponent<InterActEffect>();
        auto* source = root->AddComponent<engine::AudioSource>();
        source->mPlayOnAwake = false;
        auto* particles = root->AddComponent<engine::ParticleSystem>();
        particles->mPlayOnAwake = false;
        // Continuous emission is off, so particles seen in a test come from the visualizer's
        // burst. Their 0.5 s lifetime keeps an effect out of the pool for about five frames,
        // longer than the 0.2 s to 0.4 s spheres.
        particles->mEmissionEnabled = false;
        particles->mStartLifetime = 0.5f;
        auto* sphere = engine::GameObject::Create("Sphere", root);
        sphere->AddComponent<engine::MeshRenderer>();
        auto* flash = engine::GameObject::Create("Flash", root)->AddComponent<engine::MeshRenderer>();
        auto* v = root->AddComponent<InterActContactVisualizer>();
        v->mSphereEnable = true;
        // The size runs linearly from 1 to 5 over the lifespan: with 0.4 s, the sphere measures 1
        // + 4 * 0.1 / 0.4 = 2 after one frame.
        v->mSphereLifespan = sphereLifespan;
        v->mSphereSizeStart = 1;
        v->mSphereSizeEnd = 5;
        v->mSphere.Reset(sphere->GetTransform());
        if (withSounds) v->mSounds.emplace_back(engine::Assets::Load<engine::AudioClip>("Sounds/UiClick"));
        // Volume rises from 0 at 10 m/s to 1 at 110 m/s, so an impact at 50 m/s with a clip gets
        // (50 - 10) / 100 = 0.4.
        v->mMinorVel = 10;
        v->mMaxVel = 110;
        v->mAudioSource.Reset(source);
        v->mParticleSystem.Reset(particles);
        v->mMeshRenderer.Reset(flash);
        v->mNumParticles = 5;
        v->mInterActEffect.Reset(effect);
        return root;
    }
    void Row(engine::GameObject* prefab, const engine::Color& color = engine::Color::red(),
             int attachTo = 0) {
        InterActEffectInfo row;
        row.mMaterialA = InterActMaterial::GENERIC_BOMB;
        row.mMaterialB = InterActMaterial::GENERIC_TERRAIN;
        row.mPrefab.Reset(prefab);
        row.mColor = color;
        row.mAttachTo = attachTo;
        // Assigning a one-element list drops the earlier row, so a second call changes what the
        // next impact spawns while effects already out keep their colour.
        mManager->mInterActEffects = {row};
    }
    // Queues the bomb's impact and runs the frame that spawns its effect; returns that effect.
    InterActEffect* Impact(float speed, InterActMaterial* ground = nullptr) {
        ground = ground ? ground : mGround;
        // The last argument is the relative velocity, straight down, so its length equals `speed`.
        // A refused contact is recorded as a failure but does not stop the helper, which is one
        // reason callers check the result for null.
        EXPECT_TRUE(mManager->AddInterAction(mBomb, ground, Vector3(0, 1, 0), Vector3(), Vector3(0, 0.5f, 0),
                                             Vector3(0, -speed, 0)));
        rt.Frame(kFrame);
        // An effect may hang under the manager or under an agent, so the search walks down from
        // the roots of all scenes. The pool check leaves out templates and returned instances, and
        // mSeen leaves out effects of earlier impacts that are still running.
        for (engine::Scene* scene : rt.GetScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (InterActEffect* e : root->GetComponentsInChildren<InterActEffect>())
                    if (Pool().IsSpawned(e->GetGameObject()) && e->mHasEffectInfo &&
                        !mSeen.count(e->GetInstanceID()))
                        return mSeen.insert(e->GetInstanceID()), e;
        return nullptr;
    }
    engine::ObjectPool& Pool() { return engine::ObjectPools::Get("InteractPool"); }

    InterActManager* mManager = nullptr;
    InterActMaterial* mBomb = nullptr;
    InterActMaterial* mGround = nullptr;
    // Holds instance ids, which a pooled object keeps when it is reused. A test that expects a
    // reused instance has to clear the set first, or Impact skips it and returns null.
    std::set<int64_t> mSeen;  // effects already handed out by Impact during the current spawn
};

TEST_F(InterActEffectTest, ShippedEffectStaysUntilSphereSoundAndParticlesAreDoneThenReturnsToThePool) {
    ASSERT_TRUE(mManager->LoadFromString(
        R"([{"materiala": 2, "materialb": 3, "prefabname": "Effects/ExplosionSmall",
             "color.r": 1, "color.g": 0.5, "color.b": 0, "color.a": 1}])"));
    // The table text gives the template by name; this call turns the name into the mPrefab that
    // spawning needs.
    mManager->PreloadPrefabs();
    InterActEffect* effect = Impact(100);
    ASSERT_NE(effect, nullptr);
    // A Ref turns false once its object is destroyed, so the checks after the loop can tell a
    // pooled object from a destroyed one.
    engine::Ref<engine::GameObject> go(effect->GetGameObject());
    auto* v = go->GetComponent<InterActContactVisualizer>();
    engine::AudioSource* source = v->mAudioSource.Get();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->mVolume, 0.5f) << "100 m/s of the 0..200 range";
    EXPECT_GT(v->mParticleSystem->GetParticleCount(), 0);
    EXPECT_EQ(v->mMeshRenderer->GetMaterial()->GetMainColor(), engine::Color(1, 0.5f, 0, 1));
    const float clipLength = source->GetClip()->GetLength();
    const float lastParticle = v->mParticleSystem->mStartLifetime;

    double spawnedFor = 0;
    // The 10 s cap makes an effect that never returns show up as a failed check below instead of a
    // hang.
    while (Pool().IsSpawned(go.Get()) && spawnedFor < 10) {
        rt.Frame(kFrame);
        spawnedFor += kFrame;
        // Two frames of slack: the sphere first updates one frame after the spawn, and its timer
        // has to drop below zero, which marks the sphere as finished.
        if (spawnedFor > v->mSphereLifespan + 2 * kFrame) {
            EXPECT_LT(v->mSphereTimer, 0.0f) << "the sphere is over long before the sound";
        }
    }
    ASSERT_TRUE(go) << "back in the pool, not destroyed";
    // The 1e-4 absorbs the rounding from adding up kFrame. The longer of sound and particles
    // decides the end, so both lower bounds hold, and the upper bound allows three frames of slack
    // on top.
    EXPECT_GE(spawnedFor, clipLength - 1e-4);
    EXPECT_GE(spawnedFor, lastParticle - 1e-4);
    EXPECT_LE(spawnedFor, std::max(clipLength, lastParticle) + 3 * kFrame);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(Pool().FreeCount(), 1u);
    EXPECT_EQ(go->GetTransform()->GetParent()->GetGameObject()->GetName(), "Pool InteractPool");

    // The next impact reuses the instance and runs the whole effect again.
    mSeen.clear();
    InterActEffect* again = Impact(300);
    ASSERT_EQ(again ? again->GetGameObject() : nullptr, go.Get());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->mVolume, 1.0f) << "clamped at full volume";
    EXPECT_GT(v->mParticleSystem->GetParticleCount(), 0);
    EXPECT_GT(v->mSphereTimer, 0.0f);
}

TEST_F(InterActEffectTest, RowColourGoesOnTheRenderersOwnMaterialCopy) {
    auto shared = std::make_unique<engine::Material>();
    shared->SetName("Flash");
    shared->SetMainColor(engine::Color::white());
    engine::GameObject* prefab = Template(0.2f, false);
    prefab->GetComponent<InterActContactVisualizer>()->mMaterial.Reset(shared.get());
    Row(prefab, engine::Color::red());
    InterActEffect* first = Impact(50);
    ASSERT_NE(first, nullptr);
    Row(prefab, engine::Color::blue());
    InterActMaterial* otherGround = Agent("Ground2", InterActMaterial::GENERIC_TERRAIN, Vector3(), 9);
    // The first effect is one frame old and its particles last 0.5 s, so it is still out and the
    // pool has to supply a second instance. mSeen keeps Impact from returning the first one again.
    InterActEffect* second = Impact(50, otherGround);
    ASSERT_NE(second, nullptr);
    engine::MeshRenderer* a = first->GetComponent<InterActContactVisualizer>()->mMeshRenderer.Get();
    engine::MeshRenderer* b = second->GetComponent<InterActContactVisualizer>()->mMeshRenderer.Get();
    // References inside the template must lead to the copy's own children. If both copies shared
    // one renderer, the second colour would overwrite the first.
    ASSERT_NE(a, b);
    EXPECT_EQ(a->GetMaterial()->GetMainColor(), engine::Color::red());
    EXPECT_EQ(b->GetMaterial()->GetMainColor(), engine::Color::blue());
    EXPECT_EQ(a->GetMaterial()->GetName(), "Flash (Instance)");
    EXPECT_EQ(shared->GetMainColor(), engine::Color::white()) << "the shared material is untouched";

    // A reused instance tints the copy it already has instead of making another.
    const engine::Material* copy = a->GetMaterial();
    rt.RunFrames(10, kFrame);
    ASSERT_EQ(Pool().SpawnedCount(), 0u);
    mSeen.clear();
    InterActEffect* reused = Impact(50);
    ASSERT_NE(reused, nullptr);
    // Two instances are free at this point and `copy` belongs to the first, so the check also
    // depends on the pool handing out that one before the other.
    EXPECT_EQ(reused->GetComponent<InterActContactVisualizer>()->mMeshRenderer->GetMaterial(), copy);
}

TEST_F(InterActEffectTest, SoundVolumeGrowsWithImpactSpeedAndNeedsAClip) {
    auto& v = *Make("Probe", Vector3())->AddComponent<InterActContactVisualizer>();
    struct Case {
        float minor, max, speed, volume;
    };
    // In order: halfway, (60 - 10) / 100; above the range, clamped; below the minor speed; an
    // empty and a reversed range, where dividing by max - minor makes no sense and a speed above
    // the minor one gives full volume; and last, exactly the minor speed, which is silent.
    for (const Case& c : {Case{10, 110, 60, 0.5f}, Case{10, 110, 500, 1}, Case{10, 110, 5, 0},
                          Case{10, 10, 20, 1}, Case{10, 5, 20, 1}, Case{10, 10, 10, 0}}) {
        v.mMinorVel = c.minor;
        v.mMaxVel = c.max;
        EXPECT_FLOAT_EQ(v.VolumeForSpeed(c.speed), c.volume) << c.minor << " " << c.max << " " << c.speed;
    }

    // An empty sound list, or an impact at or below the minor speed, plays nothing.
    engine::LogCapture log;
    Row(Template(0.2f, false));
    // At 80 m/s the volume would be 0.7, so the silence here comes from the empty sound list
    // alone.
    InterActEffect* silent = Impact(80);
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->GetComponent<engine::AudioSource>()->IsPlaying());
    Row(Template(0.2f, true));
    InterActMaterial* otherGround = Agent("Ground2", InterActMaterial::GENERIC_TERRAIN, Vector3(), 9);
    // This template has a clip, but 10 m/s equals mMinorVel, which gives volume 0, and the source
    // is not started at all.
    InterActEffect* slow = Impact(10, otherGround);
    ASSERT_NE(slow, nullptr);
    EXPECT_FALSE(slow->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_GT(slow->GetComponent<engine::ParticleSystem>()->GetParticleCount(), 0) << "particles still burst";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(InterActEffectTest, SphereGrowsOverItsLifespanAndALifespanOfZeroEndsAtOnce) {
    engine::GameObject* prefab = Template(0.4f, false);
    // Shorter than one frame, so the sphere alone decides when the effect ends.
    prefab->GetComponent<engine::ParticleSystem>()->mStartLifetime = 0.05f;
    Row(prefab);
    InterActEffect* effect = Impact(50);
    ASSERT_NE(effect, nullptr);
    auto* v = effect->GetComponent<InterActContactVisualizer>();
    engine::Transform* sphere = v->mSphere.Get();
    // Spawned during Update, the effect first updates in the next frame: 0.1 s of 0.4 s, then 0.2 s.
    rt.Frame(kFrame);
    EXPECT_NEAR(sphere->GetLocalScale().x, 2, 1e-4f);
    rt.Frame(kFrame);
    EXPECT_NEAR(sphere->GetLocalScale().x, 3, 1e-4f);

    mSeen.clear();
    rt.RunFrames(10, kFrame);
    ASSERT_EQ(Pool().SpawnedCount(), 0u);
    // Progress is elapsed time over lifespan, so a lifespan of 0 needs its own path: a plain
    // division would give an infinite or NaN scale.
    engine::GameObject* zero = Template(0, false);
    zero->GetComponent<engine::ParticleSystem>()->mStartLifetime = 0.05f;
    Row(zero);
    InterActEffect* instant = Impact(50);
    ASSERT_NE(instant, nullptr);
    rt.Frame(kFrame);
    // Reading through `instant` after the effect has ended works because the pool keeps returned
    // instances alive.
    const Vector3 scale = instant->GetComponent<InterActContactVisualizer>()->mSphere->GetLocalScale();
    EXPECT_TRUE(std::isfinite(scale.x));
    EXPECT_EQ(scale.x, 5.0f) << "shown at its end size";
    EXPECT_EQ(Pool().SpawnedCount(), 0u) << "and over in its first frame";
}

TEST_F(InterActEffectTest, ParentDyingWithItsEffectLeavesThePoolConsistent) {
    engine::GameObject* prefab = Template(0.3f, false);
    Row(prefab, engine::Color::red(), InterActEffectInfo::B);
    InterActEffect* effect = Impact(50);
    ASSERT_NE(effect, nullptr);
    engine::Ref<engine::GameObject> go(effect->GetGameObject());
    EXPECT_EQ(go->GetTransform()->GetParent(), mGround->GetTransform());
    // Ground and children are gone when this call returns, with no frame in between, so the pool's
    // counts have to be right immediately.
    engine::DestroyImmediate(mGround->GetGameObject());
    EXPECT_FALSE(go) << "the effect goes with its parent";
    EXPECT_EQ(Pool().SpawnedCount(), 0u);
    // A dead instance must count as neither spawned nor free; left among the free ones, it could
    // be handed out for the next impact.
    EXPECT_EQ(Pool().FreeCount(), 0u);

    // The pool makes a fresh instance for the next impact, and that one comes back as usual.
    InterActMaterial* ground = Agent("NewGround", InterActMaterial::GENERIC_TERRAIN, Vector3(), 8);
    // mGround dangles after the destruction above, so the new ground is passed in instead of
    // relying on Impact's default.
    InterActEffect* next = Impact(50, ground);
    ASSERT_NE(next, nullptr);
    engine::Ref<engine::GameObject> nextGo(next->GetGameObject());
    rt.RunFrames(10, kFrame);
    EXPECT_TRUE(nextGo);
    EXPECT_FALSE(Pool().IsSpawned(nextGo.Get()));
    EXPECT_EQ(Pool().FreeCount(), 1u);
}

TEST_F(InterActEffectTest, EffectOutsideThePoolDestroysItselfAndFollowsASetParent) {
    engine::GameObject* placed = Template(0.2f, false);
    engine::Ref<engine::GameObject> ref(placed);
    auto* effect = placed->GetComponent<InterActEffect>();
    engine::GameObject* target = Make("Target", Vector3(1, 0, 0));
    // Placed before SetParent, so the offset becomes (1, 2, 0) - (1, 0, 0) = (0, 2, 0). When the
    // target moves to (7, 0, 7), the effect ends up at (7, 2, 7).
    placed->GetTransform()->SetPosition(Vector3(1, 2, 0));
    effect->SetParent(target->GetTransform());
    placed->SetActive(true);
    EXPECT_EQ(effect->mPosOffset, Vector3(0, 2, 0));
    target->GetTransform()->SetPosition(Vector3(7, 0, 7));
    rt.Frame(kFrame);
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(7, 2, 7));
    auto* v = placed->GetComponent<InterActContactVisualizer>();
    EXPECT_FALSE(v->mMeshRenderer->HasInstanceMaterial(0)) << "no row: no tint";
    // One second outlasts the 0.2 s sphere and the 0.5 s particles. After it `placed` is a stale
    // pointer, which is why the check goes through `ref`.
    rt.RunFrames(10, kFrame);
    EXPECT_FALSE(ref) << "not from the pool: destroyed when done";
}

}  // namespace

// The kamikaze (shipped template Targets/Kamikaze): the dive at its target and the detonation on a
// naval target (message, blast under the world's dynamic-object root stamped KAMEKAZI), the gun
// hit that shoots it down (context and score messages, tumbling under gravity, still explosive),
// hits that do nothing, and the safe path without body or blast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/targets/Kamekazi.hpp"
#include "framework/core/Classify.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "framework/world/WorldManager.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.02f;  // frame length handed to the runtime, seconds

struct Sent {
    std::string key;                       // message key
    engine::GameObject* object = nullptr;  // the kamikaze, context object or scored target
    Vector3 pos;                           // context position
    float life = -1;                       // context life
};

class KamikazeTest : public FrameworkTest {
protected:
    KamikazeTest() {
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        engine::Physics::ResetSettings();
        engine::Random::InitState(3);
        GameObject::Create("Clock")->AddComponent<ZennTime>();
        GameObject* owner = GameObject::Create("Recorder");
        auto& d = engine::MessageDispatcher::Instance();
        d.AddListener(MsgKamekaziDestroyed::gMsg, owner, 1, [this](const engine::Message& m) {
            mSent.push_back({std::string(m.key), m.As<MsgKamekaziDestroyed>()->mKamekazi.Get(), {}, -1});
        });
        d.AddListener(MsgNewContext::gMsg, owner, 1, [this](const engine::Message& m) {
            const auto* c = m.As<MsgNewContext>();
            mSent.push_back({std::string(m.key), c->mTargetObj.Get(), c->mPos, c->mLife});
        });
        d.AddListener(MsgTargetScoreHit::gMsg, owner, 1, [this](const engine::Message& m) {
            mSent.push_back({std::string(m.key), m.As<MsgTargetScoreHit>()->mTarget.Get(), {}, -1});
        });
    }
    ~KamikazeTest() override { engine::MessageDispatcher::Instance().Clear(); }

    void Run(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kDt)); n > 0; --n)
            mRuntime.Frame(kDt);
    }
    // Runs until "KAMEKAZI_DESTROYED" arrives or the time is up; true when it arrived.
    bool RunUntilDetonation(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kDt)); n > 0; --n) {
            mRuntime.Frame(kDt);
            for (const Sent& s : mSent)
                if (s.key == MsgKamekaziDestroyed::gMsg) return true;
        }
        return false;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> k;
        for (const Sent& s : mSent)
            k.push_back(s.key);
        return k;
    }
    // An instance of the shipped template at pos, diving at target (or flying as placed).
    Kamekazi* Spawn(Vector3 pos, GameObject* target) {
        GameObject* tmpl = engine::Resources::LoadTemplate("Targets/Kamikaze");
        EXPECT_NE(tmpl, nullptr);
        if (!tmpl) return nullptr;
        GameObject* go = engine::Instantiate(tmpl, pos, engine::Quaternion::identity(), nullptr);
        auto* k = go->GetComponent<Kamekazi>();
        k->mTarget = target;
        return k;
    }
    static GameObject* Box(const char* name, Vector3 pos, Vector3 size, const char* tag, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->mSize = size;
        return go;
    }
    // The blast objects under the current world's dynamic-object root.
    static std::vector<DamageDoer*> Blasts() {
        std::vector<DamageDoer*> out;
        engine::Transform* root = Zenn::WorldManager::Instance()->DynamicObjectRoot();
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* dd = root->GetChild(i)->GetGameObject()->GetComponent<DamageDoer>()) out.push_back(dd);
        return out;
    }

    engine::Runtime mRuntime;
    std::vector<Sent> mSent;
};

// It turns toward the target raised by mYAdjust, flies straight at mInitSpeed without gravity and
// goes off on the naval target: message, blast of type KAMEKAZI without owner, object gone.
TEST_F(KamikazeTest, DivesAtItsTargetAndDetonates) {
    GameObject* ship = Box("Ship", {0, 0, 600}, {20, 10, 100}, "NavalTarget");
    Kamekazi* k = Spawn({0, 200, 0}, ship);
    ASSERT_NE(k, nullptr);
    engine::Ref<GameObject> ref(k->GetGameObject());
    mRuntime.Frame(kDt);
    const Vector3 aim = (Vector3(0, 10, 600) - Vector3(0, 200, 0)).Normalized();
    EXPECT_LT(Vector3::Distance(k->GetTransform()->Forward(), aim), 1e-4f);
    const engine::Rigidbody* rb = k->mRb.Get();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->GetIsKinematic());
    EXPECT_FALSE(rb->GetUseGravity());
    EXPECT_LT(Vector3::Distance(rb->GetVelocity(), aim * k->mInitSpeed), 1e-2f);

    ASSERT_TRUE(RunUntilDetonation(10));
    EXPECT_EQ(Keys(), std::vector<std::string>{"KAMEKAZI_DESTROYED"});
    EXPECT_FALSE(ref);
    const std::vector<DamageDoer*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->mProjectileType, ProjectileType::KAMEKAZI);
    EXPECT_FALSE(blasts[0]->mOwner);
    // It went off where its 4 m trigger sphere met the deck (y = 5): centre at y = 9 on its line.
    const Vector3 at = blasts[0]->GetTransform()->GetPosition();
    EXPECT_NEAR(at.z, 600 * 191 / 190.0f, 4);
    EXPECT_NEAR(at.x, 0, 1e-3f);
}

// The blast carries the kamikaze's own classification and the kamikaze as projectile; it goes off
// once. Without a body and a blast it still sends its message and disappears.
TEST_F(KamikazeTest, DetonationStampsTheBlastOnceAndHasASafePathWithoutBodyOrBlast) {
    Kamekazi* k = Spawn({5, 50, 5}, nullptr);
    ASSERT_NE(k, nullptr);
    mRuntime.Frame(kDt);
    k->Detonate();
    k->Detonate();
    const std::vector<DamageDoer*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->mClassify.Get(), k->GetComponent<Classify>());
    EXPECT_EQ(blasts[0]->mProjectile.Get(), k->GetGameObject());
    EXPECT_EQ(blasts[0]->GetTransform()->GetPosition(), k->GetTransform()->GetPosition());
    EXPECT_EQ(Keys(), std::vector<std::string>{"KAMEKAZI_DESTROYED"});

    mSent.clear();
    GameObject* bare = GameObject::Create("Bare");
    auto* plain = bare->AddComponent<Kamekazi>();
    engine::Ref<GameObject> ref(bare);
    mRuntime.Frame(kDt);
    plain->DamageReport(DamageInfo{0.5f, 10, {}, {}, ProjectileType::BULLET});  // no taker, no body
    EXPECT_TRUE(plain->mDamaged);
    plain->Detonate();
    mRuntime.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{"PLYR_NEW_CONTEXT", "TRGT_HIT_BY_PLAYER", "KAMEKAZI_DESTROYED"}));
}

// One gun hit is fatal; a kill by anything else shoots it down without the score; a non-fatal hit
// of another kind does nothing.
TEST_F(KamikazeTest, HitsShootItDownOrDoNothing) {
    struct Case {
        const char* name;
        ProjectileType type;                // kind of the hit
        float damage;                       // hit points of the hit
        bool shotDown;                      // expected
        std::vector<std::string> messages;  // expected, in order
    };
    const Case cases[] = {
        {"bullet", ProjectileType::BULLET, 1, true, {"PLYR_NEW_CONTEXT", "TRGT_HIT_BY_PLAYER"}},
        {"cannon", ProjectileType::CANNON, 1, true, {"PLYR_NEW_CONTEXT", "TRGT_HIT_BY_PLAYER"}},
        {"rocket, not fatal", ProjectileType::ROCKET, 10, false, {}},
        {"rocket, fatal", ProjectileType::ROCKET, 1000, true, {"PLYR_NEW_CONTEXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSent.clear();
        Kamekazi* k = Spawn({0, 100, 0}, nullptr);
        ASSERT_NE(k, nullptr);
        mRuntime.Frame(kDt);
        k->mDamageTaker->DoDamage(c.damage, nullptr, nullptr, c.type, false);
        EXPECT_EQ(k->mDamaged, c.shotDown);
        EXPECT_EQ(Keys(), c.messages);
        if (!mSent.empty()) {
            EXPECT_EQ(mSent[0].object, k->GetGameObject());
            EXPECT_EQ(mSent[0].pos, Vector3::zero());
            EXPECT_EQ(mSent[0].life, 0);
        }
        EXPECT_EQ(k->mRb->GetUseGravity(), c.shotDown);
        engine::DestroyImmediate(k->GetGameObject());
    }
}

// Shot down, it tumbles and falls; a second gun hit adds nothing; it still detonates on terrain.
TEST_F(KamikazeTest, ShotDownKamikazeIgnoresFurtherHitsAndStillDetonates) {
    Box("Ground", {0, -50, 0}, {4000, 10, 4000}, "Untagged", 8);
    Kamekazi* k = Spawn({0, 0, 0}, nullptr);
    ASSERT_NE(k, nullptr);
    mRuntime.Frame(kDt);
    k->mDamageTaker->DoDamage(1, nullptr, nullptr, ProjectileType::BULLET, false);
    ASSERT_TRUE(k->mDamaged);
    Run(0.5f);
    EXPECT_GT(k->mRb->GetAngularVelocity().Magnitude(), 0.1f);
    EXPECT_LT(k->mRb->GetVelocity().y, -1);
    mSent.clear();
    k->mDamageTaker->DoDamage(1, nullptr, nullptr, ProjectileType::BULLET, false);
    EXPECT_TRUE(mSent.empty());
    ASSERT_TRUE(RunUntilDetonation(10));
    EXPECT_EQ(Keys(), std::vector<std::string>{"KAMEKAZI_DESTROYED"});
}

}  // namespace

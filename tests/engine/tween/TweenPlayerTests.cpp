// TweenPlayer, the play-on-enable component, and path tweens: it plays its tween when enabled,
// pauses when disabled, restarts when enabled again, fires its completion event each time, and
// walks paths at constant speed with a hook for position and direction.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenPlayer.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/engine/support/EngineTest.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;  // frame length, seconds

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TweenPlayerTest : public EngineTest {
protected:
    void SetUp() override { Tweens::SetTimeScale(1); }
    void TearDown() override {
        Tweens::KillAll();
        EngineTest::TearDown();
    }

    // An inactive object with a player, configured by `setup`, then activated.
    TweenPlayer* Make(const std::function<void(TweenPlayer&)>& setup) {
        GameObject* go = GameObject::Create("Animated");
        go->SetActive(false);
        TweenPlayer* p = go->AddComponent<TweenPlayer>();
        setup(*p);
        go->SetActive(true);
        return p;
    }

    Runtime rt;
};

}  // namespace

TEST_F(TweenPlayerTest, PlaysOnEnablePausesOnDisableAndReportsCompletion) {
    int completes = 0;
    TweenPlayer* p = Make([](TweenPlayer& p) {
        p.mKind = TweenPlayer::Kind::LocalMove;
        p.mTo = {10, 0, 0};
        p.mDuration = 1;
        p.mEase = Ease::Linear;
    });
    p->mOnComplete.AddListener([&] { ++completes; });
    Transform* t = p->GetTransform();
    EXPECT_TRUE(p->IsPlaying());
    rt.RunFrames(4, kDt);
    ExpectNear(t->GetLocalPosition(), {4, 0, 0});

    p->SetEnabled(false);
    rt.RunFrames(3, kDt);
    ExpectNear(t->GetLocalPosition(), {4, 0, 0});
    EXPECT_FALSE(p->IsPlaying());

    p->SetEnabled(true);  // restarts from the start value found when it first started
    ExpectNear(t->GetLocalPosition(), {0, 0, 0});
    rt.RunFrames(10, kDt);
    ExpectNear(t->GetLocalPosition(), {10, 0, 0});
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(p->GetTween().IsComplete());  // kept for replay

    p->Restart();
    rt.RunFrames(10, kDt);
    EXPECT_EQ(completes, 2);
    p->Rewind();
    ExpectNear(t->GetLocalPosition(), {0, 0, 0});

    // Destroying the player kills its tween.
    Tween tween = p->GetTween();
    DestroyImmediate(p->GetGameObject());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPlayerTest, ValueAndCustomTweensAndNoAutoPlay) {
    TweenPlayer* v = Make([](TweenPlayer& p) {
        p.mKind = TweenPlayer::Kind::Value;
        p.mFrom = {1, 0, 0};
        p.mTo = {0, 0, 0};
        p.mDuration = 0.5f;
        p.mDelay = 0.2f;
        p.mEase = Ease::Linear;
    });
    ExpectNear(v->Value(), {1, 0, 0});
    rt.RunFrames(4, kDt);  // 0.2 s delay, then 0.2 s of 0.5
    ExpectNear(v->Value(), {0.6f, 0, 0});

    float alpha = 1;
    int completes = 0;
    TweenPlayer* c = Make([&](TweenPlayer& p) {
        p.mAutoPlay = false;
        p.SetCustomTween(
            [&] { return Tweens::FromTo<float>([&](const float& a) { alpha = a; }, 1.0f, 0.0f, 0.2f); });
        p.mOnComplete.AddListener([&] { ++completes; });
    });
    rt.RunFrames(3, kDt);
    EXPECT_EQ(alpha, 1);  // not played
    c->Play();
    rt.RunFrames(3, kDt);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenPlayerTest, PathWalksAtConstantSpeedWithItsHook) {
    std::vector<std::pair<Vector3, Vector3>> seen;
    TweenPlayer* p = Make([&](TweenPlayer& p) {
        p.mKind = TweenPlayer::Kind::Path;
        p.mPathType = PathType::Linear;
        p.mPoints = {{0, 0, 0}, {10, 0, 0}, {10, 30, 0}};  // 40 units long
        p.mDuration = 4;
        p.mEase = Ease::Linear;
        p.mOrientToPath = true;
        p.AddPathListener([&](const Vector3& pos, const Vector3& dir) { seen.emplace_back(pos, dir); });
    });
    rt.RunFrames(5, kDt);  // 0.5 s: 5 units along the first leg
    ASSERT_EQ(seen.size(), 5u);
    ExpectNear(seen.back().first, {5, 0, 0});
    ExpectNear(seen.back().second, {1, 0, 0});
    ExpectNear(p->GetTransform()->GetLocalPosition(), {5, 0, 0});
    ExpectNear(p->GetTransform()->GetLocalRotation() * Vector3::forward(), {1, 0, 0});
    rt.RunFrames(15, kDt);  // 2 s: 10 units up the second leg
    ExpectNear(seen.back().first, {10, 10, 0});
    ExpectNear(seen.back().second, {0, 1, 0});
    rt.RunFrames(30, kDt);
    ExpectNear(seen.back().first, {10, 30, 0});
}

TEST(PathCurveTest, CurvesGoThroughTheirPointsAtConstantSpeed) {
    // A symmetric arch: by symmetry the half-length point is the apex, heading along +x.
    const PathCurve arch({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, PathType::CatmullRom);
    ExpectNear(arch.Evaluate(0), {0, 0, 0});
    ExpectNear(arch.Evaluate(1), {10, 0, 0});
    ExpectNear(arch.Evaluate(0.5f), {5, 5, 0}, 1e-3f);
    ExpectNear(arch.Direction(0.5f), {1, 0, 0}, 1e-3f);
    EXPECT_GT(arch.Length(), 2 * std::sqrt(50.0f));  // longer than the chords
    // Equal steps of t cover equal lengths.
    float prev = 0;
    std::vector<float> steps;
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        steps.push_back(Vector3::Distance(arch.Evaluate(t), arch.Evaluate(prev)));
        prev = t;
    }
    for (float s : steps)
        EXPECT_NEAR(s, steps.front(), 0.02f * arch.Length() / 8);
    // Degenerate paths.
    EXPECT_EQ(PathCurve({}, PathType::Linear).Evaluate(0.5f), Vector3::zero());
    EXPECT_EQ(PathCurve({{1, 2, 3}}, PathType::CatmullRom).Evaluate(0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(PathCurve({{1, 2, 3}, {1, 2, 3}}, PathType::Linear).Direction(0.5f), Vector3::zero());
}

// The tween engine on the UI clock: it advances by the unscaled, capped frame delta times its
// global scale (so it runs while the world is paused), plays delays and loops, follows play,
// pause, rewind, restart, complete and kill, dies with its target, and stays consistent when
// callbacks create and kill tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/engine/support/EngineTest.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;  // frame length, seconds

class Holder : public Component {
public:
    float mValue = 0;  // the tweened field
};

class TweenTest : public EngineTest {
protected:
    void SetUp() override { Tweens::SetTimeScale(1); }
    void TearDown() override {
        Tweens::KillAll();
        Tweens::SetTimeScale(1);
        EngineTest::TearDown();
    }

    // A linear float tween of `value` from its current value to `end`.
    Tween Linear(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                 duration)
            .SetEase(Ease::Linear);
    }

    Runtime rt;
    float value = 0;
};

}  // namespace

TEST_F(TweenTest, AdvancesOnTheUnscaledClockTimesTheGlobalScale) {
    struct Case {
        const char* name;
        float worldScale;  // engine time scale (the game clock)
        float tweenScale;  // Tweens::TimeScale (the UI clock's scale)
        float frameDt;     // unscaled frame delta, seconds
        int frames;        // frames run
        float expected;    // value of a 0 -> 10 linear tween over 1 s
    };
    const Case cases[] = {
        {"real time", 1, 1, kDt, 3, 3},
        {"world paused: tweens run on", 0, 1, kDt, 3, 3},
        {"world slowed: no effect", 0.25f, 1, kDt, 3, 3},
        {"global scale halves tween time", 1, 0.5f, kDt, 3, 1.5f},
        {"global scale 0 freezes tweens", 1, 0, kDt, 3, 0},
        {"long frames are capped at the maximum delta", 1, 1, 1.0f, 1, 10.0f / 3.0f},
        {"a refused negative scale freezes", 1, -2, kDt, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        value = 0;
        Time::SetTimeScale(c.worldScale);
        Tweens::SetTimeScale(c.tweenScale);
        Tween t = Linear(10, 1);
        local.RunFrames(c.frames, c.frameDt);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_TRUE(t.IsPlaying());
    }
}

TEST_F(TweenTest, DelayComesFirstAndTheStartIsReadWhenItEnds) {
    int updates = 0;
    int completes = 0;
    Tween t = Linear(10, 0.5f).SetDelay(0.2f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    rt.Frame(kDt);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.IsPlaying());  // playing while it waits
    value = 5;                   // changed during the delay: the tween starts from here
    rt.Frame(kDt);               // the delay ends exactly; no tween time left this frame
    EXPECT_EQ(value, 5);
    rt.Frame(kDt);
    EXPECT_NEAR(value, 6, 1e-5f);
    rt.RunFrames(4, kDt);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 6);       // every frame after the delay, the completing one included
    EXPECT_FALSE(t.IsActive());  // auto-killed
    rt.RunFrames(3, kDt);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.25 s frame of a 0 -> 1 linear tween over 0.5 s
        int completes;
    };
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}, 1},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}, 1},
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, 1},
        {"forever", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::KillAll();
        value = 0;
        int completes = 0;
        Linear(1, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            rt.Frame(0.25f);
            EXPECT_NEAR(value, c.values[i], 1e-5f) << "frame " << i;
        }
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, PlayPauseRewindRestartCompleteAndKill) {
    int completes = 0;
    Tween t = Linear(10, 1).SetDelay(0.1f).SetAutoKill(false).OnComplete([&] { ++completes; });
    rt.RunFrames(3, kDt);  // 0.1 delay + 0.2
    EXPECT_NEAR(value, 2, 1e-5f);

    t.Pause();
    rt.RunFrames(3, kDt);
    EXPECT_NEAR(value, 2, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    rt.Frame(kDt);
    EXPECT_NEAR(value, 3, 1e-5f);

    t.Rewind();  // back to the start value, paused, delay to play again
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    rt.Frame(kDt);
    EXPECT_EQ(value, 0);

    t.Restart();
    rt.Frame(kDt);  // the delay again
    EXPECT_EQ(value, 0);
    rt.Frame(kDt);
    EXPECT_NEAR(value, 1, 1e-5f);
    t.Restart(false);  // without the delay
    rt.Frame(kDt);
    EXPECT_NEAR(value, 1, 1e-5f);

    t.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // auto-kill is off
    t.Play();                   // a complete tween stays complete
    EXPECT_FALSE(t.IsPlaying());
    t.Complete();
    EXPECT_EQ(completes, 1);

    // Kill calls no completion; Kill(true) completes first.
    Tween a = Linear(20, 1).OnComplete([&] { ++completes; });
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completes, 1);
    Tween b = Linear(30, 1).OnComplete([&] { ++completes; });
    b.Kill(true);
    EXPECT_EQ(value, 30);
    EXPECT_EQ(completes, 2);
    // Calls on a dead handle are ignored.
    b.Play();
    b.Complete();
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, FieldTweensDieWithTheirOwner) {
    GameObject* go = GameObject::Create("Panel");
    Holder* h = go->AddComponent<Holder>();
    int completes = 0;
    Tween t = Tweens::To(h, &h->mValue, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween other = Tweens::To(h, &h->mValue, 2.0f, 1.0f).SetDelay(10);  // waits: writes nothing here
    rt.RunFrames(2, kDt);
    EXPECT_NEAR(h->mValue, 0.2f, 1e-5f);
    Destroy(go);  // at the end of this frame
    rt.Frame(kDt);
    rt.Frame(kDt);  // the field is gone: the tween must not write it (the sanitizers watch)
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::Count(), 0);

    // Kill by target, and a field tween without its owner is refused.
    GameObject* go2 = GameObject::Create("Panel2");
    Holder* h2 = go2->AddComponent<Holder>();
    Tweens::To(h2, &h2->mValue, 1.0f, 1.0f);
    Tweens::To(h2, &h2->mValue, 1.0f, 1.0f);
    Linear(1, 1);
    EXPECT_EQ(Tweens::Kill(h2), 2);
    EXPECT_EQ(Tweens::Count(), 1);
    LogCapture log;
    EXPECT_FALSE(Tweens::To<float>(nullptr, &h2->mValue, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringThePass) {
    std::vector<std::string> log;
    float second = 0;
    Tween follower;
    Linear(1, 0.1f).OnComplete([&] {
        log.push_back("first complete");
        // Made inside the pass: it first moves in the next frame.
        follower = Tweens::To<float>([&] { return second; }, [&](const float& v) { second = v; }, 1.0f, 0.2f)
                       .SetEase(Ease::Linear)
                       .OnComplete([&] { log.push_back("follower complete"); });
    });
    Tween victim = Linear(5, 1).OnUpdate([&] { log.push_back("victim update"); });
    Linear(0, 1).OnUpdate([&] {
        victim.Kill();
        log.push_back("killer update");
    });
    rt.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"first complete", "victim update", "killer update"}));
    EXPECT_EQ(second, 0);  // not moved in the pass that created it
    EXPECT_FALSE(victim.IsActive());
    log.clear();
    rt.Frame(kDt);
    EXPECT_NEAR(second, 0.5f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"killer update"}));
    rt.Frame(kDt);
    EXPECT_EQ(log.back(), "follower complete");
    // A tween killing itself in its own callback.
    Tween self;
    int calls = 0;
    self = Linear(1, 1).OnUpdate([&] {
        ++calls;
        self.Kill();
    });
    rt.RunFrames(3, kDt);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TweensDieWithTheirRuntime) {
    float v = 0;
    int completes = 0;
    {
        Runtime local;
        Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).OnComplete([&] {
            ++completes;
        });
        local.Frame(kDt);
        EXPECT_EQ(Tweens::Count(), 1);
    }
    EXPECT_EQ(Tweens::Count(), 0);  // killed without callbacks
    EXPECT_EQ(completes, 0);
}

TEST(EaseTest, EndsAreExactAndCurvesHaveTheirShape) {
    const Ease all[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad,
                        Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InSine,
                        Ease::OutSine,   Ease::InOutSine,  Ease::InExpo,       Ease::OutExpo,
                        Ease::InOutExpo, Ease::InBack,     Ease::OutBack,      Ease::InOutBack,
                        Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
                        Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -1), 0.0f);  // progress is clamped
        EXPECT_EQ(EaseValue(e, 2), 1.0f);
    }
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo, Ease::InOutBack,
                   Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
    struct Point {
        Ease ease;
        float t;
        float value;
    };
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InSine, 0.5f, 1 - 0.70710678f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-5f) << static_cast<int>(p.ease);
    // Back pulls below 0 and overshoots past 1; Elastic rings past 1.
    float minIn = 1, maxOut = 0, maxElastic = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        minIn = std::min(minIn, EaseValue(Ease::InBack, t));
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, EaseValue(Ease::OutElastic, t));
    }
    EXPECT_LT(minIn, -0.09f);
    EXPECT_GT(maxOut, 1.09f);
    EXPECT_GT(maxElastic, 1.3f);
}

// The game's clock drives the tween engine's one global scale: what ZennTime writes as the UI
// scale is what the tween engine reads, so tweens keep the UI clock's pace while the world pauses.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/core/TweenClock.hpp"
#include "framework/core/ZennTime.hpp"

TEST(TweenClockTest, UiClockScaleIsTheTweenEnginesScale) {
    engine::Runtime rt;
    engine::GameObject::Create("Clock")->AddComponent<ZennTime>();
    float v = 0;
    engine::Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear);
    rt.Frame(0.1f);  // the clock starts at scale 1
    EXPECT_NEAR(v, 0.1f, 1e-5f);

    ZennTime::PauseGameTime();
    ZennTime::timeScaleUi = 0.5f;
    rt.Frame(0.1f);  // the clock writes 0.5 in Update; tweens read it later in the same frame
    EXPECT_EQ(engine::Tweens::TimeScale(), 0.5f);
    EXPECT_EQ(TweenClock::GetTimeScale(), 0.5f);
    EXPECT_NEAR(v, 0.15f, 1e-5f);  // the world is paused, tweens run at the UI pace

    TweenClock::SetTimeScale(2);
    EXPECT_EQ(engine::Tweens::TimeScale(), 2.0f);
    engine::Tweens::KillAll();
    engine::Tweens::SetTimeScale(1);
}

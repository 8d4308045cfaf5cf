// The rolling number: roll-up and roll-down timing on the UI clock with their announcements and a
// single stop event, the pre-delay, rolls that are no-ops, the text format, SetValue during a roll
// and values beyond a float's exact range.
#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/TickerText.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

class TickerTest : public WidgetTest {
protected:
    static constexpr float kTick = 0.0625f;  // seconds per frame here: a roll-up lasts 4 frames

    void SetUp() override {
        WidgetTest::SetUp();
        label = LabelNode("Points");
        ticker = label->GetGameObject()->AddComponent<TickerText>();
        ticker->mOnRollUpStart.AddListener([this] { events.push_back("up"); });
        ticker->mOnRollDownStart.AddListener([this] { events.push_back("down"); });
        ticker->mOnRollStop.AddListener([this] { events.push_back("stop"); });
        ticker->SetValue(100);
    }
    // The label's text after each of `count` frames.
    std::vector<std::string> Run(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            Frames(1, kTick);
            out.push_back(label->text);
        }
        return out;
    }

    engine::TextLabel* label = nullptr;
    TickerText* ticker = nullptr;
    std::vector<std::string> events;
};

using Texts = std::vector<std::string>;
using Events = std::vector<std::string>;

TEST_F(TickerTest, RollsUpOverTheRollUpTimeAndStopsOnce) {
    ticker->RollTo(500, -1, -1);
    EXPECT_EQ(label->text, "100");
    EXPECT_EQ(Run(6), (Texts{"200", "300", "400", "500", "500", "500"}));
    EXPECT_EQ(events, (Events{"up", "stop"}));
    EXPECT_EQ(ticker->mTarget, 500);
}

TEST_F(TickerTest, RollsDownOverTheRollDownTime) {
    ticker->SetValue(500);
    ticker->RollTo(100, -1, -1);
    // 0.17 s: frames at t = 0.0625 / 0.17, 0.125 / 0.17 and then past the end.
    EXPECT_EQ(Run(4), (Texts{"352", "205", "100", "100"}));
    EXPECT_EQ(events, (Events{"down", "stop"}));
}

TEST_F(TickerTest, WaitsThePreDelayBeforeAnnouncing) {
    ticker->mDelay = 0.5f;
    ticker->RollTo(500, -1, 0.125f);  // the override wins over mDelay
    EXPECT_EQ(Run(2), (Texts{"100", "100"})) << "the frame that ends the pre-delay does nothing else";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Run(1), (Texts{"200"}));
    EXPECT_EQ(events, (Events{"up"}));
}

TEST_F(TickerTest, RollToWhatIsShownAndTargetedDoesNothing) {
    ticker->RollTo(100, -1, -1);
    Run(6);
    EXPECT_TRUE(events.empty());
    // A start value of 0 or more is shown first; here it makes the roll real.
    ticker->RollTo(100, 40, -1);
    EXPECT_EQ(label->text, "40");
    EXPECT_EQ(Run(4).back(), "100");
    EXPECT_EQ(events, (Events{"up", "stop"}));
}

TEST_F(TickerTest, SetValueDuringARollFreezesTheNumberButTheEventsStillFire) {
    ticker->RollTo(500, -1, -1);
    Run(1);
    ticker->SetValue(42);
    EXPECT_EQ(Run(5), (Texts{"42", "42", "42", "42", "42"}));
    EXPECT_EQ(events, (Events{"up", "stop"}));
}

TEST_F(TickerTest, FormatsWithPrefixSeparatorsAndSuffix) {
    ticker->mPrefix = "$";
    ticker->mSuffix = " pts";
    ticker->SetValue(12345);
    EXPECT_EQ(label->text, "$12,345 pts");
    ticker->SetValue(-1234567);
    EXPECT_EQ(label->text, "$-1,234,567 pts");
}

TEST_F(TickerTest, CountsExactlyBeyondAFloatsRange) {
    ticker->SetValue(16777217);  // 2^24 + 1: not a float
    EXPECT_EQ(label->text, "16,777,217");
    ticker->RollTo(2000000001, 2000000000, -1);
    EXPECT_EQ(Run(5).back(), "2,000,000,001");
    EXPECT_EQ(ticker->mCurrent, 2000000001.0);
    ticker->RollTo(2000000000, -1, -1);
    EXPECT_EQ(Run(4).back(), "2,000,000,000");
}

TEST_F(WidgetTest, TickerWithoutLabelRollsSilently) {
    auto* ticker = Node("Bare")->AddComponent<TickerText>();
    int stops = 0;
    ticker->mOnRollStop.AddListener([&] { ++stops; });
    ticker->RollTo(10, 0, -1);
    Frames(4);
    EXPECT_EQ(ticker->mCurrent, 10);
    EXPECT_EQ(stops, 1);
}

}  // namespace

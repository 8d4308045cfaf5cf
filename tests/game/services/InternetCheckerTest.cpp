// The connectivity watcher against loopback listeners of the test's own: the first answer
// announces "INTERNET_ON", a lost network "INTERNET_OFF" once, pings 10 s of game time apart while
// online and 5 s while offline (paused time does not count), and a ping whose answer never comes
// ends as a failure instead of stopping the checks.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlatformQueue.hpp"
#include "engine/platform/PlatformSettings.hpp"
#include "engine/platform/ReachabilityPing.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "game/services/InternetChecker.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/engine/support/LoopbackPort.hpp"

namespace {

std::vector<std::string> gHeard;  // connectivity messages, in order
void OnOn(const engine::Message&) {
    gHeard.push_back("ON");
}
void OnOff(const engine::Message&) {
    gHeard.push_back("OFF");
}

class InternetCheckerTest : public PlatformTest {
protected:
    InternetCheckerTest() {
        gHeard.clear();
        engine::MessageDispatcher::Instance().AddListener(MsgLiteralKeys::INTERNET_ON, &OnOn);
        engine::MessageDispatcher::Instance().AddListener(MsgLiteralKeys::INTERNET_OFF, &OnOff);
        engine::PlatformSettings::Current().pingTimeoutSeconds = 0.3;
        checker = engine::GameObject::Create("Checker")->AddComponent<InternetChecker>();
    }
    // Frames of 0.1 s of game time; real time is given to a running ping's worker.
    void Step() {
        if (checker->CurrentPing()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (mDropAnswers) engine::PlatformQueue::Clear();
        mRuntime.Frame(0.1f);
        if (checker->CurrentPing() && !mPingRunning) pingStarts.push_back(engine::Time::TimeSinceStart());
        if (!checker->CurrentPing() && mPingRunning) pingEnds.push_back(engine::Time::TimeSinceStart());
        mPingRunning = checker->CurrentPing() != nullptr;
    }
    // Runs until the next check has ended (at most 2000 frames).
    void NextCheck() {
        const size_t starts = pingStarts.size();
        for (int i = 0; i < 2000 && !(pingStarts.size() > starts && !mPingRunning); ++i)
            Step();
        ASSERT_GT(pingStarts.size(), starts) << "no check started";
        ASSERT_FALSE(mPingRunning) << "the check never ended";
    }
    void Target(const std::string& address) { engine::PlatformSettings::Current().pingAddress = address; }

    InternetChecker* checker = nullptr;
    std::vector<double> pingStarts;  // game time at which each ping was seen running
    std::vector<double> pingEnds;    // game time at which each ping was seen ended
    bool mPingRunning = false;
    bool mDropAnswers = false;  // throw every answer away before the frame pumps it
};

TEST_F(InternetCheckerTest, ChangesAreAnnouncedOnceAtTheirIntervals) {
    LoopbackPort up;
    std::string refused;
    {
        const LoopbackPort closed;
        refused = closed.Address();
    }
    Target(up.Address());
    EXPECT_FALSE(checker->HasInternet());
    NextCheck();
    EXPECT_NEAR(pingStarts.back(), 10.0, 0.15);
    EXPECT_TRUE(checker->HasInternet());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"ON"}));
    NextCheck();
    EXPECT_EQ(gHeard.size(), 1u);  // still online: nothing to announce

    Target(refused);
    NextCheck();
    EXPECT_FALSE(checker->HasInternet());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"ON", "OFF"}));
    NextCheck();
    EXPECT_EQ(gHeard.size(), 2u);  // a failure while offline says nothing
    Target(up.Address());
    NextCheck();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"ON", "OFF", "ON"}));

    // Gaps from the end of one check to the start of the next: 10 s online, 5 s offline (however
    // long the pings themselves take on a loaded machine).
    ASSERT_EQ(pingStarts.size(), 5u);
    ASSERT_EQ(pingEnds.size(), 5u);
    EXPECT_NEAR(pingStarts[1] - pingEnds[0], 10.0, 0.25);  // online
    EXPECT_NEAR(pingStarts[2] - pingEnds[1], 10.0, 0.25);  // online (this one fails)
    EXPECT_NEAR(pingStarts[3] - pingEnds[2], 5.0, 0.25);   // offline
    EXPECT_NEAR(pingStarts[4] - pingEnds[3], 5.0, 0.25);   // offline (this one answers)

    // Paused game time does not bring the next check closer.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 200; ++i)
        Step();
    EXPECT_EQ(pingStarts.size(), 5u);
    engine::Time::SetTimeScale(1);
}

TEST_F(InternetCheckerTest, APingThatNeverAnswersCountsAsAFailure) {
    LoopbackPort up;
    Target(up.Address());
    NextCheck();
    ASSERT_TRUE(checker->HasInternet());

    LoopbackPort stalled(0);
    stalled.Fill();
    Target(stalled.Address());
    // Every worker answer is thrown away, as if it never came: the ping still ends on its time-out.
    mDropAnswers = true;
    NextCheck();
    mDropAnswers = false;
    EXPECT_FALSE(checker->HasInternet());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"ON", "OFF"}));
    EXPECT_FLOAT_EQ(checker->mTimer, checker->mIntervalOff);
    // The checks go on.
    Target(up.Address());
    NextCheck();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"ON", "OFF", "ON"}));
}

}  // namespace

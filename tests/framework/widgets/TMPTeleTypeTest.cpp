// The teletype reveal on the UI clock: characters per frame for several paces (time equal to the
// delay is carried, not spent), the end one step past the last character, the pre-delay, a delay
// of 0 or less showing everything at once, and Restart while running.
#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/TMPTeleType.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

class TeleTypeTest : public WidgetTest {
protected:
    TMPTeleType* Make(const std::string& text, float delay, float preDelay = 0) {
        engine::GameObject* go = DormantNode("Message");
        label = go->AddComponent<engine::TextLabel>();
        label->text = text;
        tele = go->AddComponent<TMPTeleType>();
        tele->mDelay = delay;
        tele->mPreDelay = preDelay;
        go->SetActive(true);
        return tele;
    }
    // maxVisibleCharacters after each of `count` frames of kFrame (0.125 s).
    std::vector<int> Visible(int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            Frames(1);
            out.push_back(label->maxVisibleCharacters);
        }
        return out;
    }
    engine::TextLabel* label = nullptr;
    TMPTeleType* tele = nullptr;
};

TEST_F(TeleTypeTest, RevealsAtItsPaceAndCarriesTheRest) {
    struct Case {
        const char* name;
        float delay;                // seconds per character; frames are 0.125 s
        std::vector<int> expected;  // visible characters after each frame
    };
    const Case cases[] = {
        {"half a frame: one, then two a frame", 0.0625f, {1, 3, 5, 7}},
        {"exactly a frame: the first frame carries", 0.125f, {0, 1, 2, 3}},
        {"two frames", 0.25f, {0, 0, 1, 1, 2}},
        {"no pace shows everything", 0.0f, {22}},  // one past the last, as a finished reveal
        {"a negative pace too", -1.0f, {22}},
    };
    for (const Case& c : cases) {
        Make("A fairly long message", c.delay);  // 21 characters
        EXPECT_EQ(label->maxVisibleCharacters, 0) << c.name;
        EXPECT_EQ(Visible(static_cast<int>(c.expected.size())), c.expected) << c.name;
        if (c.delay <= 0) {
            EXPECT_FALSE(tele->mRunning) << c.name;
            EXPECT_EQ(label->GetVisibleText(), "A fairly long message") << c.name;
        }
        tele->GetGameObject()->SetActive(false);
    }
}

TEST_F(TeleTypeTest, EndsOneStepPastTheLastCharacter) {
    Make("Hi", 0.0625f);
    EXPECT_EQ(Visible(2), (std::vector<int>{1, 3}));
    EXPECT_FALSE(tele->mRunning);
    EXPECT_EQ(Visible(2), (std::vector<int>{3, 3})) << "nothing more once stopped";
}

TEST_F(TeleTypeTest, WaitsItsPreDelay) {
    Make("Hello", 0.0625f, 0.25f);
    EXPECT_EQ(Visible(4), (std::vector<int>{0, 0, 1, 3}));
}

TEST_F(TeleTypeTest, RestartWhileRunningStartsOverWithoutThePreDelay) {
    Make("Hello there", 0.0625f, 0.125f);
    EXPECT_EQ(Visible(3), (std::vector<int>{0, 1, 3}));
    tele->Restart();
    EXPECT_EQ(Visible(2), (std::vector<int>{1, 3}));
}

TEST_F(TeleTypeTest, WaitsForALabelWithCharacters) {
    Make("", 0.0625f);
    Visible(3);
    EXPECT_TRUE(tele->mRunning);
    label->text = "Go";
    EXPECT_EQ(Visible(2), (std::vector<int>{1, 3}));
}

}  // namespace

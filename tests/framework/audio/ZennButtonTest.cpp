/*
 * Drives a button through direct pointer calls and checks the selection state it reaches and the
 * clips it starts. MakeButton prepares a button with four clips and an empty log, with or without
 * an event system; that choice decides whether entering the button highlights it or selects it,
 * and so which transitions are heard. Sounds() empties the log on each call, so every check covers
 * just the actions since the one before.
 */
#include "framework/audio/ZennButton.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/support/AudioTest.hpp"

namespace {

using State = engine::Selectable::SelectionState;

class ZennButtonTest : public FrameworkAudioTest {
protected:
    ZennButton* MakeButton(bool withEventSystem) {
        if (withEventSystem) {
            auto* es = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            // With no pointer feed, the pointer events come from the tests' own calls.
            es->SetPointerFeed(nullptr);
        }
        auto* go = engine::GameObject::Create("Button");
        // Kept inactive until the clips and the volume are set, so the button is first enabled
        // fully configured.
        go->SetActive(false);
        auto* button = go->AddComponent<ZennButton>();
        button->mClipHighlight = Clip("Sounds/UiHighlight");
        button->mClipPress = Clip("Sounds/UiPress");
        button->mClipRelease = Clip("Sounds/UiRelease");
        button->mClipClick = Clip("Sounds/UiClick");
        button->mVolClick = 0.5f;
        go->SetActive(true);
        rt.Frame(kFrame);  // Start: last state seen, event system looked up
        engine::SoundLog::Clear();
        return button;
    }
    // Clip names of the sounds started since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        // Keeps the part after the slash: "Sounds/UiClick" becomes "UiClick". A path without a
        // slash comes through whole, because npos + 1 wraps to 0.
        for (const engine::SoundEvent& e : engine::SoundLog::Entries())
            out.push_back(e.clip.substr(e.clip.find('/') + 1));
        engine::SoundLog::Clear();
        return out;
    }
    engine::PointerEventData pointer;
};

struct Step {
    const char* what;
    std::function<void(ZennButton*, engine::PointerEventData&)> act;
    State state;                      // state seen afterwards
    std::vector<std::string> sounds;  // clips started by the step
};

TEST_F(ZennButtonTest, StateChangesSoundByTheTable) {
    auto enter = [](ZennButton* b, engine::PointerEventData& p) { b->OnPointerEnter(p); };
    auto exit = [](ZennButton* b, engine::PointerEventData& p) { b->OnPointerExit(p); };
    auto down = [](ZennButton* b, engine::PointerEventData& p) { b->OnPointerDown(p); };
    auto up = [](ZennButton* b, engine::PointerEventData& p) { b->OnPointerUp(p); };
    // The steps share one button and each starts from the state the previous one left, so they
    // cannot be reordered or removed singly. In the fifth step the pointer is pressed without
    // having entered, which is why the release after it leads to Normal and not to Highlighted.
    const Step steps[] = {
        {"Normal to Highlighted", enter, State::Highlighted, {"UiHighlight"}},
        {"Highlighted to Pressed", down, State::Pressed, {"UiPress"}},
        {"Pressed to Highlighted", up, State::Highlighted, {"UiRelease"}},
        {"Highlighted to Normal", exit, State::Normal, {}},
        {"Normal straight to Pressed", down, State::Pressed, {"UiPress"}},
        {"Pressed to Normal", up, State::Normal, {"UiRelease"}},
        {"Normal to Disabled",
         [](ZennButton* b, engine::PointerEventData&) { b->SetInteractable(false); },
         State::Disabled,
         {}},
        {"Disabled to Normal",
         [](ZennButton* b, engine::PointerEventData&) { b->SetInteractable(true); },
         State::Normal,
         {}},
    };
    // Without an event system, entering cannot select the button, so the Highlighted state can be
    // reached.
    ZennButton* button = MakeButton(false);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(button, pointer);
        // No frame is run between the action and the checks, so the state and the sound must both
        // follow within the call itself.
        EXPECT_EQ(button->mCurrentSelectionState, s.state);
        EXPECT_EQ(Sounds(), s.sounds);
    }
}

TEST_F(ZennButtonTest, EnteringSelectsSoPressAndReleasePassThroughSelected) {
    ZennButton* button = MakeButton(true);
    // The static reference is filled in during the frame that MakeButton runs, and the next lines
    // dereference it.
    ASSERT_NE(ZennButton::gEventSystem.Get(), nullptr);
    button->OnPointerEnter(pointer);
    EXPECT_EQ(ZennButton::gEventSystem->currentSelectedGameObject(), button->GetGameObject());
    EXPECT_EQ(button->mCurrentSelectionState, State::Selected);
    button->OnPointerDown(pointer);
    EXPECT_EQ(button->mCurrentSelectionState, State::Pressed);
    button->OnPointerUp(pointer);
    EXPECT_EQ(button->mCurrentSelectionState, State::Selected);
    EXPECT_TRUE(Sounds().empty())
        << "Normal to Selected, Selected to Pressed and Pressed to Selected are silent";
}

TEST_F(ZennButtonTest, ClickAndSubmitPlayTheClickClipThenClick) {
    ZennButton* button = MakeButton(true);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->OnPointerClick(pointer);
    EXPECT_EQ(clicks, 1);
    // The volume has to be read before Sounds() is called, since that empties the log. The size
    // check protects the index.
    ASSERT_EQ(engine::SoundLog::Entries().size(), 1u);
    EXPECT_FLOAT_EQ(engine::SoundLog::Entries()[0].volume, 0.5f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UiClick"});
    // A submit reaches the selected button; its press flash runs Selected-Pressed-Selected, silent.
    button->Select();
    ASSERT_TRUE(ZennButton::gEventSystem->Submit());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UiClick"});

    // Without a clip only the sound is dropped; the onClick listeners must still run.
    button->mClipClick.Reset();
    button->OnPointerClick(pointer);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(Sounds().empty()) << "no clip, no sound";
}

}  // namespace

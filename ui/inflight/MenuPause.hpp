#pragma once
// MenuPause: pushed over the in-flight HUD. It freezes the world (the scale in force is kept and
// brought back on resume), shows the mission's title with its star objectives, or in a scramble the
// silver scored so far with its bonuses, and offers resume, restart, abort or return to base, and
// the settings (the options over this screen, which return to it).
#include <array>
#include <vector>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

class MenuPause : public MenuBaseGame {
public:
    static constexpr int kStars = 4;

    engine::Ref<engine::GameObject> mTxtAbortMessage;
    engine::Ref<engine::GameObject> mBtnRestart;
    engine::Ref<engine::GameObject> mBtnAbort;
    engine::Ref<engine::GameObject> mBtnReturnToBase;
    engine::Ref<engine::GameObject> mMissionObjPanel;
    engine::Ref<engine::GameObject> mMissionObjButtons;
    engine::Ref<engine::GameObject> mScrambleObjPanel;
    engine::Ref<engine::GameObject> mScrambleObjButtons;
    engine::Ref<engine::TextLabel> mScrambleRankPct;
    engine::Ref<engine::TextLabel> mScrambleRankValue;
    engine::Ref<engine::TextLabel> mScrambleBonusPct;
    engine::Ref<engine::TextLabel> mScrambleBonusValue;
    engine::Ref<engine::TextLabel> mScrambleSilverEarned;
    engine::Ref<engine::TextLabel> mScrambleDescription;
    engine::Ref<engine::TextLabel> mScrambleRankText;
    std::vector<engine::Ref<engine::GameObject>> mStars;
    std::vector<engine::Ref<engine::TextLabel>> mTxtObjectives;
    engine::Ref<engine::GameObject> mPanelToRemove;  // toggled by the C key in developer mode
    engine::Ref<engine::TextLabel> mTxtTitle;
    engine::Ref<engine::TextLabel> mTxtScrambleTitle;

    void OnResume();
    void OnRestart();
    void OnMenu();
    void OnSettings();

    void OpenComplete() override;
    void Update() override;

private:
    void ShowScramblePanel();
    void ShowMissionPanel();
    void CreateTitle();
};

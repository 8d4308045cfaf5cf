#pragma once
// MenuScrambleAward: shown at the end of the results chain when the flight's stars unlocked a
// scramble mission: the scramble with the highest star requirement the player has reached (the
// earlier one of equal requirements), with its title and thumbnail. Without any scramble mission
// in the catalogue it goes on to the main menu in its first frame.
#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine
class MissionInfo;
class MissionInfoList;

class MenuScrambleAward : public MenuBaseGame {
public:
    static constexpr const char* kMissionsResource = "Databases/Missions";

    engine::Ref<engine::GameObject> mScrambleParent;  // not read
    engine::Ref<engine::TextLabel> mScrambleName;
    engine::Ref<engine::Image> mScrambleThumbnail;
    MissionInfoList* mMissionInfoList = nullptr;

    // The scramble shown for a star total; null when the list has none.
    static const MissionInfo* ChooseScramble(const MissionInfoList& list, int32_t totalStars);

    void OnContinue();
    void Awake() override;
    void OpenInitiate() override;
    // Leaves for the main menu in the first frame after an opening that found no scramble (a
    // screen does not replace itself while it is being pushed).
    void Update() override;

private:
    bool mLeaveForMain = false;
};

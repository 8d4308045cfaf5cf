#pragma once
// MenuMedals: every achievement of the catalogue as a tile (picture, name, lock while not earned),
// and the description of the selected one. The tiles are built once, when the screen first starts;
// each opening refreshes their locks from the profile.
#include <vector>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine
class AchievementInfoList;
class UiMedalItem;
class ZennScrollRect2;

class MenuMedals : public MenuBaseGame {
public:
    static constexpr const char* kCatalogue = "Databases/Achievements";

    engine::Ref<engine::TextLabel> mTxtDescription;     // the selected medal's description
    engine::Ref<UiMedalItem> mItemTemplate;             // template of one tile
    engine::Ref<engine::RectTransform> mContentRoot;    // parent of the tiles
    engine::Ref<ZennScrollRect2> mScrollRect2;          // the paged view
    const AchievementInfoList* mAchInfoList = nullptr;  // the achievements catalogue
    std::vector<engine::Ref<UiMedalItem>> mMedalList;   // the tiles, in catalogue order

    // Back and OK: pop and push "MenuMain".
    void OnBack();
    void OnOk();
    // A tile's button: only that tile framed; the description of its achievement.
    void OnMedalSelected(UiMedalItem* tile);

    void Start() override;
    void OpenInitiate() override;
    void CloseComplete() override;

private:
    void RefreshLocks();
};

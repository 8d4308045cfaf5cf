#pragma once
// MenuAchievementAward: the overlay that announces newly earned achievements. Opened once at
// start-up outside the menu stack, it stays open for the whole run over every screen, in flight or
// in the menus. Each "ACH_SHOW" joins a queue of at most mMaxPending waiting announcements (later
// ones are dropped); whenever the banner is hidden the oldest waiting one is shown: the medal's
// picture and its name in the profile's language, then the banner's animation plays and ends in
// OnAwardComplete, which hides it. The overlay never takes touches: they reach the screen below.
#include <deque>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class GameObject;
class Image;
class TextLabel;
struct Message;
}  // namespace engine
class AchievementInfo;

class MenuAchievementAward : public MenuBaseGame {
public:
    static constexpr const char* kMedalsSheet = "UI/Medals";  // the sheet of every medal picture

    int mMaxPending = 6;                                      // most announcements kept waiting
    engine::Ref<engine::Image> mRankImage;                    // the medal picture of the banner
    engine::Ref<engine::GameObject> mAward;                   // the banner; active while one is shown
    std::deque<const AchievementInfo*> mPendingAchievements;  // waiting, oldest first
    engine::Ref<engine::TextLabel> mAchName;                  // the achievement's name
    std::vector<engine::Sprite> mAchSprites;                  // every sprite of the medals sheet

    // "ACH_SHOW": queues the payload's achievement unless mMaxPending are waiting.
    void OnShowAch(const engine::Message& message);
    // Shows one achievement on the banner and activates it (its animation starts).
    void ShowAward(const AchievementInfo& info);
    // Bound to the end of the banner's animation: hides the banner.
    void OnAwardComplete();
    // The medal sprite of the loaded sheet with that name; null when none.
    const engine::Sprite* FindSpriteByName(const std::string& name) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Input on, but the overlay's canvas never catches pointers.
    void ActivateInput() override;
};

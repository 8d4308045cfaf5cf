#pragma once
// MenuMain: the hub of the front end. Every opening decides whether the backend sync screen runs
// (pushed on top: no sync date yet, a profile sync due after an app-version change, or a device
// time past the start of the day after the last sync; otherwise profile pushes to the backend are
// allowed at once), shows the first-visit tutorial hints, counts the visit and shows each
// social-follow button in its plain or followed look. Its buttons replace it with the mission list
// (the daily reward first when one is due), the scramble list, special operations, the medals or
// free flight; the social buttons grant their catalogue reward once (the unlock pays an item's
// awards only while it is not owned) and open the network's page; the exit button asks before
// quitting.
#include <cstdint>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/services/GameServices.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class Button;
class GameObject;
class InputField;
class TextLabel;
}  // namespace engine
class CanvasGroupFader;
class PurchasablesInfoList;

class MenuMain : public MenuBaseGame {
public:
    static constexpr uint32_t PURCH_FACEBOOK = 99003000;  // social-follow reward items
    static constexpr uint32_t PURCH_INSTAGRAM = 99004000;
    static constexpr uint32_t PURCH_DISCORD = 99005000;
    static constexpr int TUTORIAL_PLAY_VISIT = 0;      // visit that shows the play hint
    static constexpr int TUTORIAL_SCRAMBLE_VISIT = 6;  // visit that shows the scramble hint

    // ---- editor links ----
    engine::Ref<engine::Button> mBtnInterstitial;           // not used by the screen
    engine::Ref<engine::Button> mBtnRewards;                // not used by the screen
    engine::Ref<engine::GameObject> mBtnExit;               // not used by the screen
    engine::Ref<engine::TextLabel> mTxtDailyReward;         // not used by the screen
    engine::Ref<engine::InputField> mTxtFriendCode;         // not used by the screen
    engine::Ref<engine::InputField> mTxtFriendCode2;        // not used by the screen
    engine::Ref<engine::GameObject> mExitConfirmationBox;   // the quit confirmation panel
    engine::Ref<CanvasGroupFader> mDialogTutorialPlay;      // first-visit hint
    engine::Ref<CanvasGroupFader> mDialogTutorialScramble;  // seventh-visit hint
    engine::Ref<engine::GameObject> mBtnFacebook;           // the social-follow buttons
    engine::Ref<engine::GameObject> mBtnInstagram;
    engine::Ref<engine::GameObject> mBtnDiscord;
    engine::Ref<engine::GameObject> mBtnFacebookOwned;  // their already-followed look
    engine::Ref<engine::GameObject> mBtnInstagramOwned;
    engine::Ref<engine::GameObject> mBtnDiscordOwned;
    // Settings: the pages the social buttons open.
    std::string mUrlFacebook;
    std::string mUrlInstagram;
    std::string mUrlDiscord;

    // ---- run-time state ----
    PurchasablesInfoList* mPurchaseableInfoList = nullptr;  // the purchasables catalogue (taken on wake)

    void Awake() override;
    void OpenInitiate() override;
    void OpenComplete() override;

    // The sync decision (pushes "MenuSyncDatabases" or allows backend pushes).
    void HandleNeedSyncDatabases();
    // Whether the sync screen must run: no (or an unreadable) sync date, a profile sync due, or
    // now later than the start of the calendar day after the last sync (local time).
    static bool SyncIsDue(const std::string& lastSyncDate, GameServices::DeviceTime now,
                          bool needsProfileSync);

    // Routing buttons (each replaces the main menu).
    void OnMissions();
    void OnScramble();
    void OnSpecialOps();
    void OnMedals();
    void OnFreeFlight();
    // Quitting.
    void OnExitButton();
    void OnCancelExit();
    void ShowExitConfirmation(bool flag);
    void OnExit();
    // Social-follow buttons.
    void OnPurchaseFacebook();
    void OnPurchaseInstagram();
    void OnPurchaseDiscord();

private:
    void Replace(const std::string& name);
    void Follow(uint32_t uuid, engine::GameObject* button, engine::GameObject* owned, const std::string& url);
    void ShowSocialLook(uint32_t uuid, engine::GameObject* button, engine::GameObject* owned);
};

#pragma once
// ReferAFriend: the refer-a-friend panel. The player creates a four-letter referral code, mails it
// to a friend, enters a friend's code and asks whether anyone used the player's code; the backend
// decides (GameServices) and its answers come back as game messages, shown in the panel's message
// box. The controller pays the gold ("REFER_GOLD", GameLogic::HandleReferGold); the panel closes.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class InputField;
class TextLabel;
struct Message;
}  // namespace engine
class GameLogic;

class ReferAFriend : public engine::Component {
public:
    // Terms of the panel's texts.
    static constexpr const char* MSG_TITLE_BADCODE = "INVALID_CODE";
    static constexpr const char* MSG_TITLE_NOREFER = "NO_REFERRALS_FOUND";
    static constexpr const char* MSG_TITLE_SUCCESS = "SUCCESS";
    static constexpr const char* MSG_TITLE_PROCESS = "PROCESSING1";
    static constexpr const char* MSG_MAIN_NOREFER = "NO_REFERRALS";
    static constexpr const char* MSG_MAIN_NOCREATE = "CODE_PROBLEM";
    static constexpr const char* MSG_MAIN_BADCODE = "CODE_NOT_VALID";
    static constexpr const char* MSG_MAIN_YOURCODE = "YOUR_CODE";
    static constexpr const char* MSG_MAIN_GOTGOLD = "100_GOLD";
    static constexpr const char* MSG_MAIN_PROCESS = "PROCESSING2";

    // Referral codes: CODE_LENGTH letters of CODE_ALPHABET (A to Z without O).
    static constexpr const char* CODE_ALPHABET = "ABCDEFGHIJKLMNPQRSTUVWXYZ";
    static constexpr int CODE_LENGTH = 4;

    engine::Ref<engine::InputField> mTxtFriendCode;        // shows the player's newly created code
    engine::Ref<engine::InputField> mTxtFriendCode2;       // where the player types a friend's code
    engine::Ref<engine::GameObject> mPanelReferBox;        // the panel's main box
    engine::Ref<engine::GameObject> mTxtReferAccepted;     // note: a friend's code was accepted already
    engine::Ref<engine::TextLabel> mTxtTitle;              // message box title
    engine::Ref<engine::TextLabel> mTxtMessage;            // message box text
    engine::Ref<engine::GameObject> mPanelMessageBox;      // the message box
    engine::Ref<engine::GameObject> mAcceptFriendSection;  // the section for entering a friend's code
    engine::Ref<GameLogic> mGame;                          // the controller (found when the panel wakes)
    std::string mDownloadLink = "https://example.com/nimbo/download";  // the game's download link (setting)

    // A new code: CODE_LENGTH letters drawn uniformly and independently.
    static std::string NewReferralCode();
    // Percent-encoding of every byte outside A-Z a-z 0-9 - _ . ~ (for mail addresses).
    static std::string UrlEncode(const std::string& text);
    // The invite mail's "mailto:" address carrying the player's own code.
    std::string InviteMailUrl() const;

    // Buttons.
    void OnRequestReferralCode();
    void OnCheckReferralCode();
    void OnCheckReferralUsed();
    void OnReferAFriendEmail();
    // Answers.
    void OnResponseGenCode(const engine::Message& msg);
    void OnResponseUsedCode(const engine::Message& msg);
    void OnResponseCheckReferer(const engine::Message& msg);
    void OnGoldReceived(const engine::Message& msg);
    // Shows the gold note; not subscribed to anything.
    void OnResponseGold(const engine::Message& msg);

    // Lifecycle hooks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProcessing();
    // Sets both labels (terms in the current language) and shows the message box.
    void ShowMessage(const char* titleTerm, const char* textTerm);
};

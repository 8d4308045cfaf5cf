/*
 * Drives the panel from two sides. Buttons put the processing texts into the labels and pass a
 * request to the backend client without waiting; the answers arrive later as messages, and
 * ResponseOf reduces them to a number that the handlers map to a text. Subscriptions last from
 * OnEnable to OnDisable, so an answer that comes while the panel is closed is not shown. The panel
 * keeps the player's own code only in mTxtFriendCode, from which the invite mail reads it.
 */
#include "game/services/ReferAFriend.hpp"

#include <cctype>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/profile/Profile.hpp"
#include "game/services/GameServices.hpp"

using engine::Log;

namespace {

// The invite mail, already URL-encoded around the link and the code.
constexpr const char* kMailSubject = "Let's%20play%20Pelmora!";
// Adjacent literals are joined as they stand, and both joins fall inside an escape: "both%" and
// "20get" make "both%20get". Keep the pieces in this order with nothing between. Each %0D%0A is a
// line break, so the pair leaves a blank line before the download sentence.
constexpr const char* kMailBodyStart =
    "I'm%20playing%20Pelmora.%20%20If%20you%20download%20and%20play%20the%20game%20also,%20we'll%20both%"
    "20get%20a%"
    "20gift%20of%20in-game%20currency.%0D%0A%0D%0ADownload%20";
constexpr const char* kMailBodyCode =
    "%0D%0A%0D%0AAfter%20you%20download%20the%20game%2C%20tap%20on%20%22Refer%20A%20Friend%22%20and%20enter%"
    "20this%"
    "20code%3A%20";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Tries the three answer types in turn, so the handlers can all test a plain number; a message of
// another type gives 0.
int32_t ResponseOf(const engine::Message& msg) {
    if (const auto* m = msg.As<MsgRequestReferralGenCodeResponse>()) return m->response;
    if (const auto* m = msg.As<MsgRequestReferralUsedCodeResponse>()) return m->response;
    if (const auto* m = msg.As<MsgRequestReferralCheckResponse>()) return m->response;
    return 0;
}

}  // namespace

std::string ReferAFriend::NewReferralCode() {
    const std::string_view alphabet = CODE_ALPHABET;
    std::string code;
    // CODE_ALPHABET has 25 letters, so the index runs from 0 to 24 and four draws give 25 * 25 *
    // 25 * 25 = 390,625 possible codes.
    for (int i = 0; i < CODE_LENGTH; ++i)
        code.push_back(
            alphabet[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alphabet.size())))]);
    return code;
}

std::string ReferAFriend::UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // char may be signed: a byte from 0x80 up would then be negative, which isalnum does not
        // accept and which would spoil the table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High four bits first, then the low four: ':' is 0x3A, giving digits 3 and 10,
            // written "%3A". A character of several UTF-8 bytes becomes one escape per byte.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::string ReferAFriend::InviteMailUrl() const {
    const engine::InputField* own = mTxtFriendCode.Get();
    const std::string code = own ? own->GetText() : std::string();
    // Only the link and the code are encoded here: encoding the constants again would turn their
    // "%20" into "%2520".
    return std::string("mailto:?subject=") + kMailSubject + "&body=" + kMailBodyStart +
           UrlEncode(mDownloadLink) + kMailBodyCode + UrlEncode(code);
}

void ReferAFriend::Awake() {
    if (!mGame) mGame = GameLogic::Instance();
}

void ReferAFriend::OnEnable() {
    MsgRequestReferralGenCodeResponse::Add(this, &ReferAFriend::OnResponseGenCode);
    MsgRequestReferralUsedCodeResponse::Add(this, &ReferAFriend::OnResponseUsedCode);
    MsgRequestReferralCheckResponse::Add(this, &ReferAFriend::OnResponseCheckReferer);
    MsgReferGold::Add(this, &ReferAFriend::OnGoldReceived);
    SetActive(mPanelReferBox, true);
    GameLogic* game = mGame.Get();
    // Without a controller this is false, so the section for entering a code is shown. The two
    // objects below are switched only here, so a referral accepted while the panel is open shows
    // at the next enable.
    const bool accepted = game && game->GetProfile().mGotFriendReferral;
    SetActive(mAcceptFriendSection, !accepted);
    SetActive(mTxtReferAccepted, accepted);
}

// Mirrors OnEnable: a handler added there needs its Remove here. Hiding the message box keeps an
// old message from showing at the next opening.
void ReferAFriend::OnDisable() {
    MsgRequestReferralGenCodeResponse::Remove(this, &ReferAFriend::OnResponseGenCode);
    MsgRequestReferralUsedCodeResponse::Remove(this, &ReferAFriend::OnResponseUsedCode);
    MsgRequestReferralCheckResponse::Remove(this, &ReferAFriend::OnResponseCheckReferer);
    MsgReferGold::Remove(this, &ReferAFriend::OnGoldReceived);
    SetActive(mPanelReferBox, false);
    SetActive(mPanelMessageBox, false);
}

// Changes the texts only; unlike ShowMessage it does not open the message box.
void ReferAFriend::ShowProcessing() {
    if (engine::TextLabel* title = mTxtTitle.Get())
        title->SetText(engine::Localization::Get(MSG_TITLE_PROCESS));
    if (engine::TextLabel* text = mTxtMessage.Get())
        text->SetText(engine::Localization::Get(MSG_MAIN_PROCESS));
}

void ReferAFriend::ShowMessage(const char* titleTerm, const char* textTerm) {
    if (engine::TextLabel* title = mTxtTitle.Get()) title->SetText(engine::Localization::Get(titleTerm));
    if (engine::TextLabel* text = mTxtMessage.Get()) text->SetText(engine::Localization::Get(textTerm));
    SetActive(mPanelMessageBox, true);
}

void ReferAFriend::OnRequestReferralCode() {
    ShowProcessing();
    const std::string code = NewReferralCode();
    if (GameServices* services = GameServices::Instance())
        services->RequestReferralCode(code);
    else
        Log::Warning("ReferAFriend: no backend client; the code was not registered");
    // Shown without waiting for the backend's answer; InviteMailUrl takes the code from here.
    if (engine::InputField* field = mTxtFriendCode.Get()) field->SetText(code);
}

void ReferAFriend::OnCheckReferralCode() {
    ShowProcessing();
    std::string code;
    if (engine::InputField* field = mTxtFriendCode2.Get()) {
        code = field->GetText();
        field->SetText("");
    }
    // Codes are made of capitals, so a typed "abcd" is sent as "ABCD".
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (GameServices* services = GameServices::Instance())
        services->CheckReferralCode(code);
    else
        Log::Warning("ReferAFriend: no backend client; the code was not checked");
}

void ReferAFriend::OnCheckReferralUsed() {
    ShowProcessing();
    if (GameServices* services = GameServices::Instance())
        services->CheckReferralUsed();
    else
        Log::Warning("ReferAFriend: no backend client; the code use was not checked");
}

void ReferAFriend::OnReferAFriendEmail() {
    engine::UrlOpener::Open(InviteMailUrl());
}

void ReferAFriend::OnResponseGenCode(const engine::Message& msg) {
    if (ResponseOf(msg) == GameServices::REFER_GENCODE_FAILED)
        ShowMessage(MSG_TITLE_BADCODE, MSG_MAIN_NOCREATE);
}

void ReferAFriend::OnResponseUsedCode(const engine::Message& msg) {
    // The result -2 selects the YOUR_CODE text and -1 CODE_NOT_VALID. A result without a case
    // changes nothing here; OnGoldReceived is what closes the panel.
    switch (ResponseOf(msg)) {
        case -2:
            ShowMessage(MSG_TITLE_BADCODE, MSG_MAIN_YOURCODE);
            break;
        case -1:
            ShowMessage(MSG_TITLE_BADCODE, MSG_MAIN_BADCODE);
            break;
        case GameServices::REFER_SERVICE_ERROR:
            ShowMessage(MSG_TITLE_BADCODE, MSG_MAIN_NOCREATE);
            break;
        default:
            break;
    }
}

// Here -1 selects the text for no referrals found, while in OnResponseUsedCode the same number
// stands for an invalid code, so the two switches cannot be merged.
void ReferAFriend::OnResponseCheckReferer(const engine::Message& msg) {
    switch (ResponseOf(msg)) {
        case -1:
            ShowMessage(MSG_TITLE_NOREFER, MSG_MAIN_NOREFER);
            break;
        case GameServices::REFER_SERVICE_ERROR:
            ShowMessage(MSG_TITLE_BADCODE, MSG_MAIN_NOCREATE);
            break;
        default:
            break;
    }
}

void ReferAFriend::OnGoldReceived(const engine::Message&) {
    SetActive(mPanelMessageBox, false);
    if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
}

void ReferAFriend::OnResponseGold(const engine::Message&) {
    ShowMessage(MSG_TITLE_SUCCESS, MSG_MAIN_GOTGOLD);
}

// Only the button handlers are registered by name; the answer handlers are reached through the
// subscriptions made in OnEnable.
ENGINE_REGISTER_COMPONENT(ReferAFriend) {
    type.ENGINE_FIELD(mTxtFriendCode)
        .ENGINE_FIELD(mTxtFriendCode2)
        .ENGINE_FIELD(mPanelReferBox)
        .ENGINE_FIELD(mTxtReferAccepted)
        .ENGINE_FIELD(mTxtTitle)
        .ENGINE_FIELD(mTxtMessage)
        .ENGINE_FIELD(mPanelMessageBox)
        .ENGINE_FIELD(mAcceptFriendSection)
        .ENGINE_FIELD(mGame)
        .ENGINE_FIELD(mDownloadLink)
        .Method("OnRequestReferralCode", &ReferAFriend::OnRequestReferralCode)
        .Method("OnCheckReferralCode", &ReferAFriend::OnCheckReferralCode)
        .Method("OnCheckReferralUsed", &ReferAFriend::OnCheckReferralUsed)
        .Method("OnReferAFriendEmail", &ReferAFriend::OnReferAFriendEmail);
}

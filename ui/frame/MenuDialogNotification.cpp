/*
 * Fills a reusable notice with texts and decides which screen follows when it closes. A caller
 * pushes the dialog first and then uses the setters, as ShowSilverShort does. Titles and messages
 * are plain strings that must survive the labels' own localization, while the button text remains
 * a term. OnOK and OnCancel then work on the menu stack, with mNextMenu choosing between a plain
 * close and a change of screen.
 */
#include "ui/frame/MenuDialogNotification.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/text/Localization.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/util/FloatExtension.hpp"
#include "ui/frame/LayoutCheck.hpp"
#include "ui/frame/LocalizedText.hpp"
#include "ui/frame/ScreenNames.hpp"

ENGINE_REGISTER_COMPONENT(MenuDialogNotification) {
    type.Base<MenuBaseGame>();
    type.ENGINE_FIELD(mTxtTitle).ENGINE_FIELD(mTxtButton).ENGINE_FIELD(mTxtMessage).ENGINE_FIELD(mNextMenu);
    type.Method("SetTitle", &MenuDialogNotification::SetTitle)
        .Method("SetText", &MenuDialogNotification::SetText)
        .Method("SetButtonText", &MenuDialogNotification::SetButtonText)
        .Method("SetNextMenu", &MenuDialogNotification::SetNextMenu)
        .Method("OnOK", &MenuDialogNotification::OnOK)
        .Method("OnCancel", &MenuDialogNotification::OnCancel);
}

static const bool kDialogLinks =
    LayoutCheck::RequireLinks("MenuDialogNotification", {"mTxtTitle", "mTxtButton", "mTxtMessage"});

namespace {

// Writes a plain text into a label, switching off the label's term so that it stays.
void SetPlain(engine::TextLabel* label, const std::string& text) {
    if (!label) return;
    // If it stayed enabled, LocalizedText would write its term over this text on the next enable
    // or language change.
    if (auto* term = label->GetComponent<LocalizedText>()) term->SetEnabled(false);
    label->SetText(text);
}

}  // namespace

void MenuDialogNotification::SetTitle(const std::string& text) {
    SetPlain(mTxtTitle.Get(), text);
}

void MenuDialogNotification::SetText(const std::string& text) {
    SetPlain(mTxtMessage.Get(), text);
}

void MenuDialogNotification::SetButtonText(const std::string& term) {
    engine::TextLabel* label = mTxtButton.Get();
    if (!label) return;
    if (auto* localized = label->GetComponent<LocalizedText>()) {
        // The term is set before enabling, because OnEnable refreshes the label from mTerm.
        localized->mTerm = term;
        localized->SetEnabled(true);
    }
    // Still needed after the branch above: the label may have no LocalizedText, or one that was
    // already enabled and so gets no new OnEnable.
    label->SetText(engine::Localization::Get(term));
}

void MenuDialogNotification::OnOK() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // The first Pop takes off this dialog and the second the screen it covered, so the next screen
    // takes that one's place. Swapping the order would remove the wrong screen.
    manager->Pop();
    if (!mNextMenu.empty()) {
        manager->Pop();
        manager->Push(mNextMenu);
    }
}

void MenuDialogNotification::OnCancel() {
    if (MenuManager* manager = MenuManager::Instance()) manager->Pop();
}

// The number stands between two localized parts, and the markup encloses only the number.
std::string MenuDialogNotification::SilverShortMessage(int shortfall) {
    return engine::Localization::Get("NeedSilver") + " <b><color=white><size=24>" +
           FloatExtension::ToStrCommas(shortfall) + "</size></color></b> " +
           engine::Localization::Get("NeedSilver2");
}

MenuDialogNotification* MenuDialogNotification::ShowSilverShort(int shortfall) {
    auto* dialog = PushScreenAs<MenuDialogNotification>(ScreenNames::MenuDialogNotification);
    // Null when there is no menu manager, the push gave no root, or the root holds another kind of
    // screen.
    if (!dialog) return nullptr;
    dialog->SetText(SilverShortMessage(shortfall));
    dialog->SetButtonText("Scramble");
    dialog->SetNextMenu(ScreenNames::MenuScramble);
    return dialog;
}

#pragma once
// MenuDialogNotification: the one-button notice pushed over a screen. OK pops it and, when a next
// screen is set, replaces the screen below with that one; Cancel only pops it. The screen object is
// reused, so its texts and mNextMenu keep their last values until a caller sets them again.
//
// The silver-short notice (ShowSilverShort) is how every shop screen answers a purchase that is
// short of silver: OK leads to the scramble list, where silver is earned; Cancel returns unchanged.
#include <string>

#include "engine/core/Ref.hpp"
#include "ui/frame/MenuBaseGame.hpp"

namespace engine {
class TextLabel;
}

class MenuDialogNotification : public MenuBaseGame {
public:
    engine::Ref<engine::TextLabel> mTxtTitle;    // the title
    engine::Ref<engine::TextLabel> mTxtButton;   // the OK button's label
    engine::Ref<engine::TextLabel> mTxtMessage;  // the message
    std::string mNextMenu;                       // screen pushed after OK; empty = none

    // The texts as given (a term key on the layout no longer replaces them).
    void SetTitle(const std::string& text);
    void SetText(const std::string& text);
    // The OK label shows the term's text (also after a change of language).
    void SetButtonText(const std::string& term);
    void SetNextMenu(const std::string& name) { mNextMenu = name; }

    // Pop; with a next screen, Pop again and Push it.
    void OnOK();
    // Pop only.
    void OnCancel();

    // The message of the silver-short notice for a shortfall.
    static std::string SilverShortMessage(int shortfall);
    // Pushes the notice with that message, the button term "Scramble" and "MenuScramble" as the
    // next screen; the title keeps its layout text. The dialog pushed, or null.
    static MenuDialogNotification* ShowSilverShort(int shortfall);
};

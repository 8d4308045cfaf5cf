#pragma once
// LocalizedText: a static text of a layout given as a term key. The label on the same object shows
// the term's text in the current language (the key itself when the table lacks it) whenever the
// object becomes enabled (the screen opens) and after every change of language.
#include <string>

#include "engine/core/Component.hpp"

class LocalizedText : public engine::Component {
public:
    std::string mTerm;  // the term key (content/localization/<Language>.json)

    // Writes the term's text into the label (nothing without a label).
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int mListener = -1;  // the localization listener's id
};

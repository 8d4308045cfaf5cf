#pragma once
// TMPTeleType: reveals its label one character at a time, like a teletype (the HUD's mission
// message, the pre-mission description), on the UI clock. After the pre-delay, one character is
// added each time more than mDelay seconds have gathered; time left over is carried to the next
// frame. The reveal ends once every character shows. A delay of 0 or less shows the whole text in
// the first revealing frame (there is no per-character pace to follow).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}

class TMPTeleType : public engine::Component {
public:
    float mDelay = 0;                     // seconds (UI clock) per character; 0 or less: all at once
    float mPreDelay = 0;                  // seconds (UI clock) before the first character
    engine::Ref<engine::TextLabel> mTmp;  // the label revealed (on the own object)
    bool mRunning = false;                // a reveal is running
    int mNumVisible = 0;                  // characters revealed so far
    float mTimer = 0;                     // set to mDelay at each restart; nothing else reads it
    float mPreDelayTimer = 0;             // seconds left of the pre-delay
    float mRemainder = 0;                 // seconds carried into the next frame

    // Starts the reveal again from no character. A running reveal goes on from zero characters
    // without repeating its pre-delay. Nothing happens without a label.
    void Restart();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::string mCountedText;  // the text whose characters mCount counts
    bool mCountedRich = true;  // its markup setting
    int mCountedSheet = -1;    // the style sheet's version it was counted with
    int mCount = -1;           // characters of mCountedText; -1 until counted
};

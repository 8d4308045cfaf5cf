#include "framework/widgets/TMPTeleType.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(TMPTeleType) {
    type.ENGINE_FIELD(mDelay).ENGINE_FIELD(mPreDelay).Method("Restart", &TMPTeleType::Restart);
}

void TMPTeleType::Awake() {
    if (!mTmp) mTmp.Reset(GetComponent<engine::TextLabel>());
}

void TMPTeleType::OnEnable() {
    Restart();
}

void TMPTeleType::Start() {
    Restart();
}

void TMPTeleType::Restart() {
    engine::TextLabel* label = mTmp.Get();
    if (!label) return;
    mNumVisible = 0;
    mRemainder = 0;
    if (mRunning) return;
    mRunning = true;
    mTimer = mDelay;
    mPreDelayTimer = mPreDelay;
    label->maxVisibleCharacters = 0;
}

void TMPTeleType::LateUpdate() {
    engine::TextLabel* label = mTmp.Get();
    if (!mRunning || !label) return;
    // The count of a text is taken once: asking the label lays it out afresh (its rect included)
    // whenever the visible count has changed, which it does every frame of a reveal.
    const int sheet = engine::TextStyleSheet::Version();
    if (mCountedText != label->text || mCountedRich != label->richText || mCountedSheet != sheet ||
        mCount < 0) {
        mCountedText = label->text;
        mCountedRich = label->richText;
        mCountedSheet = sheet;
        mCount = label->characterCount();
    }
    const int count = mCount;
    if (count == 0) return;
    const float dt = ZennTime::deltaUiTime;  // UI clock: the reveal goes on while the world is paused
    if (mPreDelayTimer > 0) {
        mPreDelayTimer -= dt;
        return;
    }
    float acc = dt + mRemainder;
    if (mDelay <= 0) {
        // No pace: everything shows now, and the reveal ends as it does after its last character.
        mNumVisible = count + 1;
        acc = 0;
    } else {
        // Stops counting once past the last character, so a tiny delay cannot spin here.
        while (acc > mDelay && mNumVisible <= count) {
            acc -= mDelay;
            ++mNumVisible;
        }
    }
    mRemainder = acc;
    if (mNumVisible > count) mRunning = false;
    label->maxVisibleCharacters = mNumVisible;
}

/*
 * Formats whole numbers and plain text into the HUD's labels. Altitude and speed keep the last
 * value and return early on a repeat, which spares rebuilding the string.
 */
#include "ui/hud/instruments/HudReadouts.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"

ENGINE_REGISTER_COMPONENT(HudAltitude) {
    type.ENGINE_FIELD(mText).Method("SetAltitude", &HudAltitude::SetAltitude);
}
ENGINE_REGISTER_COMPONENT(HudSpeed) {
    type.ENGINE_FIELD(mText).Method("SetSpeed", &HudSpeed::SetSpeed);
}
ENGINE_REGISTER_COMPONENT(HudCompass) {
    type.ENGINE_FIELD(mText);
}
ENGINE_REGISTER_COMPONENT(HudCountdown) {
    type.ENGINE_FIELD(mTxtNumber).Method("SetMessage", &HudCountdown::SetMessage);
}

void HudAltitude::SetAltitude(int a) {
    if (a == mAltitude) return;
    mAltitude = a;
    if (engine::TextLabel* t = mText.Get()) t->text = std::to_string(a) + " ft";
}

void HudSpeed::Start() {
    // Unless a speed came earlier, the stored value is INT_MIN, so 0 passes the repeat test and is
    // written.
    SetSpeed(0);
}

void HudSpeed::SetSpeed(int s) {
    if (s == mAirspeed) return;
    mAirspeed = s;
    if (engine::TextLabel* t = mText.Get()) t->text = std::to_string(s) + " kts";
}

void HudCountdown::SetMessage(const std::string& msg) {
    // No last text is kept, so each call writes the label.
    if (engine::TextLabel* t = mTxtNumber.Get()) t->text = msg;
}

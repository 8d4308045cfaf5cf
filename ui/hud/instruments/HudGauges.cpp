/*
 * Feeds health and points into the bar, label and ticker widgets. The health maximum has to be set
 * first, since updates are dropped until then.
 */
#include "ui/hud/instruments/HudGauges.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/util/FloatExtension.hpp"
#include "framework/widgets/TickerText.hpp"
#include "framework/widgets/UiVuMeter.hpp"

ENGINE_REGISTER_COMPONENT(HudHealthIndicator) {
    type.ENGINE_FIELD(mHealthBar)
        .ENGINE_FIELD(mTxtHealthNum)
        .Method("UpdateHealth", &HudHealthIndicator::UpdateHealth);
}
ENGINE_REGISTER_COMPONENT(HudPoints) {
    type.ENGINE_FIELD(mRollup).ENGINE_FIELD(mPoints).Method("SetPoints", &HudPoints::SetPoints);
}

void HudHealthIndicator::UpdateHealth(float curHealth) {
    if (mMaxHealth == 0) return;
    // The bar takes a fraction and the label hit points: 75 of 150 sends 0.5 and prints 75.
    if (UiVuMeter* bar = mHealthBar.Get()) bar->SetTarget(curHealth / mMaxHealth);
    if (engine::TextLabel* t = mTxtHealthNum.Get()) t->text = FloatExtension::ToStrCommas(curHealth);
}

void HudPoints::SetPoints(int points) {
    if (TickerText* r = mRollup.Get()) r->RollTo(points);
}

int HudPoints::GetPoints() const {
    const TickerText* r = mRollup.Get();
    // This reads the roll's target, not the digits in motion, so a new value is returned before
    // the roll has finished; without a ticker it is 0.
    return r ? static_cast<int>(r->mTarget) : 0;
}

void HudPoints::SetActive(bool flag) {
    GetGameObject()->SetActive(flag);
}

/*
 * Passes texts, prices and visibility from the calling screen on to the linked labels and groups.
 * The setters keep no state of their own and do not depend on each other, so they can be called in
 * any order.
 */
#include "framework/widgets/ConfirmationBox.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/util/FloatExtension.hpp"

ENGINE_REGISTER_COMPONENT(ConfirmationBox) {
    type.ENGINE_FIELD(mTitle)
        .ENGINE_FIELD(mDescription)
        .ENGINE_FIELD(mPriceSilverAmt)
        .ENGINE_FIELD(mPriceGoldAmt)
        .ENGINE_FIELD(mGrpSilver)
        .ENGINE_FIELD(mGrpGold)
        .Method("SetTitle", &ConfirmationBox::SetTitle)
        .Method("SetDescription", &ConfirmationBox::SetDescription)
        .Method("SetSilverPrice", &ConfirmationBox::SetSilverPrice)
        .Method("SetGoldPrice", &ConfirmationBox::SetGoldPrice)
        .Method("ShowSilver", &ConfirmationBox::ShowSilver)
        .Method("ShowGold", &ConfirmationBox::ShowGold);
}

namespace {
// An empty label reference is skipped, so a panel without one of the labels can still be given its
// text.
void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->SetText(text);
}
void SetGroup(const engine::Ref<engine::GameObject>& group, bool show) {
    if (engine::GameObject* g = group.Get()) g->SetActive(show);
}
}  // namespace

void ConfirmationBox::SetTitle(const std::string& text) {
    SetLabel(mTitle, text);
}

void ConfirmationBox::SetDescription(const std::string& text) {
    SetLabel(mDescription, text);
}

void ConfirmationBox::SetSilverPrice(int price) {
    // The price is formatted before it reaches the label, so 12500 shows as 12,500.
    SetLabel(mPriceSilverAmt, FloatExtension::ToStrCommas(price));
}

void ConfirmationBox::SetGoldPrice(int price) {
    SetLabel(mPriceGoldAmt, FloatExtension::ToStrCommas(price));
}

// Leaves the gold group as it is: a screen that swaps currencies has to call ShowGold(false) as
// well.
void ConfirmationBox::ShowSilver(bool show) {
    SetGroup(mGrpSilver, show);
}

void ConfirmationBox::ShowGold(bool show) {
    SetGroup(mGrpGold, show);
}

void ConfirmationBox::SetColor(engine::Color) {}

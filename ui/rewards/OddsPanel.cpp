/*
 * Fills two parallel columns of labels from the purchasables catalogue when the panel wakes, using
 * the category that the ad reward screen defines, and hides the panel on close.
 */
#include "ui/rewards/OddsPanel.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/catalogue/PurchasablesInfoList.hpp"
#include "ui/rewards/MenuAdReward.hpp"

ENGINE_REGISTER_COMPONENT(OddsPanel) {
    type.ENGINE_FIELD(mTextValues).ENGINE_FIELD(mPctValues);
    type.Method("OnClose", &OddsPanel::OnClose);
}

void OddsPanel::Awake() {
    mPurchDatabase = PurchasablesInfoList::CreateFromResource("Databases/Purchasable");
    if (!mPurchDatabase) return;
    const std::vector<const PurchasablesInfo*> items =
        mPurchDatabase->FindItemsByCat(MenuAdReward::kCategory);
    // Item i goes to label i of both columns. Each column has its own bound, so prizes beyond its
    // length are not shown and surplus labels keep their text.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < mTextValues.size())
            if (engine::TextLabel* label = mTextValues[i].Get()) label->SetText(items[i]->mNameE);
        if (i < mPctValues.size())
            if (engine::TextLabel* label = mPctValues[i].Get())
                label->SetText(std::to_string(items[i]->mDropContribution) + "%");
    }
}

void OddsPanel::OnClose() {
    GetGameObject()->SetActive(false);
}

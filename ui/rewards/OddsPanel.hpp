#pragma once
// OddsPanel: the prize wheel's odds: each wheel prize's English name and its weight in percent.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TextLabel;
}
class PurchasablesInfoList;

class OddsPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextLabel>> mTextValues;
    std::vector<engine::Ref<engine::TextLabel>> mPctValues;
    const PurchasablesInfoList* mPurchDatabase = nullptr;

    // Hides the panel's own object.
    void OnClose();

    void Awake() override;
};

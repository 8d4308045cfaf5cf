#pragma once
// ConfirmationBox: the purchase confirmation panel of the shop screens: a title, a description and
// a silver or a gold price (thousands separators), each price group shown or hidden by the screen.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class TextLabel;
}

class ConfirmationBox : public engine::Component {
public:
    engine::Ref<engine::TextLabel> mTitle;           // the title label
    engine::Ref<engine::TextLabel> mDescription;     // the description label
    engine::Ref<engine::TextLabel> mPriceSilverAmt;  // the silver price label
    engine::Ref<engine::TextLabel> mPriceGoldAmt;    // the gold price label
    engine::Ref<engine::GameObject> mGrpSilver;      // the silver price group; optional
    engine::Ref<engine::GameObject> mGrpGold;        // the gold price group; optional

    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void SetSilverPrice(int price);
    void SetGoldPrice(int price);
    void ShowSilver(bool show);
    void ShowGold(bool show);
    // Kept for the screens that call it; the panel has no tint of its own.
    void SetColor(engine::Color color);
};

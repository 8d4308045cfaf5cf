/*
 * Reads the loading tips in five languages and returns the text of one random tip in the language
 * asked for.
 */
#include "game/catalogue/TipInfoList.hpp"

#include "engine/math/Random.hpp"

void TipInfo::Read(CatalogueRecordReader& r) {
    r.ReadLanguages("tips", "", mTip, mTipF, mTipI, mTipG, mTipS);
}

bool TipInfoList::ReadItems(const engine::Json& array, std::vector<TipInfo>& out, std::string& error) {
    return catalogue_detail::ReadEveryItem(array, out, error);
}

std::string TipInfoList::GetItemRandom(int lang) const {
    // Checked before the draw, because an empty list has no index to pick.
    if (mItems.empty()) return {};
    // One record holds all translations of a tip, so the draw does not depend on the language; an
    // unknown lang still uses up a draw.
    const TipInfo& tip = mItems[static_cast<size_t>(engine::Random::Range(0, GetNumItems()))];
    switch (lang) {
        case 0:
            return tip.mTip;
        case 1:
            return tip.mTipF;
        case 2:
            return tip.mTipI;
        case 3:
            return tip.mTipG;
        case 4:
            return tip.mTipS;
        default:
            return {};
    }
}

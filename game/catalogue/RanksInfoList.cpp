/*
 * Reads the rank table and finds the rank that a star total has reached; the search relies on
 * thresholds that rise in file order.
 */
#include "game/catalogue/RanksInfoList.hpp"

void RanksInfo::Read(CatalogueRecordReader& r) {
    r("rankid", mRankId);
    r.ReadLanguages("rank", "", mRank, mRankF, mRankI, mRankG, mRankS);
    r("minimumstars", mStarThreshold);
    r("silveraward", mSilverAward);
    r("dropsaward", mDropsAward);
    r("multiplier", mMultiplier);
}

bool RanksInfoList::ReadItems(const engine::Json& array, std::vector<RanksInfo>& out, std::string& error) {
    return catalogue_detail::ReadEveryItem(array, out, error);
}

const RanksInfo* RanksInfoList::FindRankByStars(int stars) const {
    if (mItems.empty()) return nullptr;
    for (size_t i = 0; i < mItems.size(); ++i) {
        // With thresholds 0, 10 and 25, 12 stars stop at index 2 and give index 1. The i == 0 case
        // avoids index -1.
        if (mItems[i].mStarThreshold > stars) return &mItems[i == 0 ? 0 : i - 1];
    }
    return &mItems.back();
}

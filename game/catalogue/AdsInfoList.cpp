/*
 * Maps the keys of an ad record to its fields and reads the array through the shared reader, which
 * stops at the first bad record.
 */
#include "game/catalogue/AdsInfoList.hpp"

void AdsInfo::Read(CatalogueRecordReader& r) {
    r("uuid", mUUID);
    r("name", mName);
    r("iosid", mIosId);
    r("googleid", mGoogleId);
    r("silveraward", mSilverAward);
    r("dropsaward", mDropsAward);
    r("bonuspct", mPctBonus);
}

bool AdsInfoList::ReadItems(const engine::Json& array, std::vector<AdsInfo>& out, std::string& error) {
    return catalogue_detail::ReadEveryItem(array, out, error);
}

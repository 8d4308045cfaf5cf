/*
 * Reads aircraft records, puts them in display order and attaches or drops their thumbnail
 * sprites. Sorting happens inside ReadItems, on the array still being built, so records are in
 * order before they are installed. Thumbnails are not part of reading: after a replacement the new
 * records have none until LoadThumbnails runs.
 */
#include "game/catalogue/AircraftInfoList.hpp"

#include <algorithm>

#include "framework/util/SpriteHelpers.hpp"

void AircraftInfo::Read(CatalogueRecordReader& r) {
    r("uuid", mUUID);
    r("name", mName);
    r("description", mDescription);
    r("bundlename", mBundle);
    r("version", mVersion);
    r("sortorder", mSortOrder);
    r("prefabname", mPrefabName);
    r("prefablocked", mPrefabLocked);
    r("thumb", mThumbName);
    r("thumbsheet", mThumbSheetName);
    r("aircrafttype", mAircraftType);
    r("hitpoints", mHitPoints);
    r("armor", mArmor);
    r("statspeed", mStatSpeed);
    r("statarmor", mStatArmor);
    r("stathandling", mStatHandling);
    r("stata2a", mStatA2A);
    r("stata2g", mStatA2G);
    r("camdist", mCamDist);
    // The test keeps an unset bundle name empty; "jet" becomes "jet_android".
    if (!mBundle.empty()) mBundle += "_android";
}

bool AircraftInfoList::ReadItems(const engine::Json& array, std::vector<AircraftInfo>& out,
                                 std::string& error) {
    if (!catalogue_detail::ReadEveryItem(array, out, error)) return false;
    // Sort orders 2, 1, 2 come back as the 1, then both 2s in file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const AircraftInfo& a, const AircraftInfo& b) { return a.CompareTo(b) < 0; });
    return true;
}

const AircraftInfo* AircraftInfoList::GetItemFromUuid(uint32_t uuid) const {
    for (const AircraftInfo& item : mItems) {
        if (item.mUUID == uuid) return &item;
    }
    return nullptr;
}

void AircraftInfoList::LoadThumbnails() {
    for (AircraftInfo& item : mItems) {
        if (item.mThumbSheetName.empty() || item.mThumbName.empty()) {
            item.mThumbnail.reset();  // the record names no thumbnail
            continue;
        }
        item.mThumbnail =
            Zenn::SpriteHelpers::LoadFromSheetResource(item.mThumbSheetName.c_str(), item.mThumbName.c_str());
    }
}

void AircraftInfoList::FreeThumbnails() {
    // Covers the current records; sprites in arrays replaced earlier stay with those arrays.
    for (AircraftInfo& item : mItems)
        item.mThumbnail.reset();
}

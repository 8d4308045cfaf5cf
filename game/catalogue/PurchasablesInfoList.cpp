/*
 * Maps purchasable records to fields and answers lookups by id and by category over the loaded
 * list. ReadItems takes only the enabled records and then checks the crate drop weights, so a
 * table that would leave a crate category with nothing to draw from is refused before use. The
 * lookups scan mItems from front to back and hand out pointers into it, so nothing is copied.
 */
#include "game/catalogue/PurchasablesInfoList.hpp"

#include <string>

void PurchasablesInfo::Read(CatalogueRecordReader& r) {
    r("uuid", mUUID);
    r("parent", mParentUUID);
    r("sortorder", mSortOrder);
    r("owned", mOwned);
    r.ReadLanguages("name", "e", mNameE, mNameF, mNameI, mNameG, mNameS);
    r.ReadLanguages("shortname", "e", mShortNameE, mShortNameF, mShortNameI, mShortNameG, mShortNameS);
    r("cat", mCategory);
    r.ReadLanguages("description", "e", mDescriptionE, mDescriptionF, mDescriptionI, mDescriptionG,
                    mDescriptionS);
    r("resource", mResource);
    r("gold", mGold);
    r("silver", mSilver);
    r("childuuids", mChildUuids);
    r("consumable", mConsumable);
    r("float1", mFloat1);
    r("dropspritesheet", mDropSpriteSheet);
    r("dropsprite", mDropSprite);
    r("dropcat", mDropCategory);
    r("dropcontribution", mDropContribution);
    r("awardsilver", mAwardSilver);
    r("awardgold", mAwardGold);
    r("awarddrops", mAwardDrops);
}

bool PurchasablesInfoList::ReadItems(const engine::Json& array, std::vector<PurchasablesInfo>& out,
                                     std::string& error) {
    if (!catalogue_detail::ReadEnabledItems(array, out, error)) return false;
    // The crate draw picks by weight within each prize category; a category whose weights sum to
    // zero or less has nothing to weigh, so such a table is refused as a whole.
    for (int32_t category = 1; category <= 3; ++category) {
        // A category without items is accepted; only one that has items must have a positive sum.
        // Weights 5 and -5 sum to 0 and are refused.
        bool present = false;
        // The 64-bit sum keeps many large 32-bit weights from overflowing.
        int64_t total = 0;
        for (const PurchasablesInfo& item : out) {
            if (item.mDropCategory != category) continue;
            present = true;
            total += item.mDropContribution;
        }
        if (present && total <= 0) {
            error = "the drop weights of crate category " + std::to_string(category) + " sum to " +
                    std::to_string(total);
            // Records were already read at this point, so they are dropped: a failed weight check
            // leaves no partial list.
            out.clear();
            return false;
        }
    }
    return true;
}

const PurchasablesInfo* PurchasablesInfoList::FindItemByUuid(uint32_t itemUuid) const {
    for (const PurchasablesInfo& item : mItems) {
        if (item.mUUID == itemUuid) return &item;
    }
    return nullptr;
}

// The pointers refer to elements of mItems and hold only while that vector is unchanged.
std::vector<const PurchasablesInfo*> PurchasablesInfoList::FindItemsByCat(int category) const {
    std::vector<const PurchasablesInfo*> found;
    for (const PurchasablesInfo& item : mItems) {
        if (item.mCategory == category) found.push_back(&item);
    }
    return found;
}

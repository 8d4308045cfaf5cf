/*
 * Maps achievement records from their JSON keys to fields and looks them up by id; one bad record
 * fails the whole array.
 */
#include "game/catalogue/AchievementInfoList.hpp"

void AchievementInfo::Read(CatalogueRecordReader& r) {
    r("id", mId);
    // The empty suffix makes the English key plain "name", while French is read from "namef".
    r.ReadLanguages("name", "", mName, mNameF, mNameI, mNameG, mNameS);
    r("type", mAchType);
    r.ReadLanguages("description", "", mDescription, mDescriptionF, mDescriptionI, mDescriptionG,
                    mDescriptionS);
    r("spritesheet", mSpriteSheet);
    r("sprite", mSprite);
    r("intvalue1", mIntValue1);
    r("intvalue2", mIntValue2);
    r("strvalue", mStrValue);
}

bool AchievementInfoList::ReadItems(const engine::Json& array, std::vector<AchievementInfo>& out,
                                    std::string& error) {
    return catalogue_detail::ReadEveryItem(array, out, error);
}

const AchievementInfo* AchievementInfoList::GetItemById(int id) const {
    for (const AchievementInfo& item : mItems) {
        if (item.mId == id) return &item;
    }
    // A non-null result does not prove a match; compare its mId.
    return mItems.empty() ? nullptr : &mItems.front();
}

#pragma once
// AchievementInfoList: the medals ("Databases/Achievements"), one record per array element in
// array order. Built in only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class AchievementInfo {
public:
    int32_t mId = 0;            // achievement id; the profile records earned achievements by it
    std::string mName;          // medal name, English
    std::string mNameF;         // medal name, French
    std::string mNameI;         // medal name, Italian
    std::string mNameG;         // medal name, German
    std::string mNameS;         // medal name, Spanish
    int32_t mAchType = 0;       // which statistic the achievement tests
    std::string mDescription;   // medal text, English
    std::string mDescriptionF;  // medal text, French
    std::string mDescriptionI;  // medal text, Italian
    std::string mDescriptionG;  // medal text, German
    std::string mDescriptionS;  // medal text, Spanish
    std::string mSpriteSheet;   // sprite-sheet resource of the medal picture
    std::string mSprite;        // sprite name in that sheet
    int32_t mIntValue1 = 0;     // threshold of the test
    int32_t mIntValue2 = 0;     // kept, not used by the tests
    std::string mStrValue;      // kept, not used by the tests

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class AchievementInfoList : public CatalogueList<AchievementInfoList, AchievementInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "achievements";

    // The first record with that id; the first record of the list when none has it (null only
    // for an empty list).
    const AchievementInfo* GetItemById(int id) const;

    static bool ReadItems(const engine::Json& array, std::vector<AchievementInfo>& out, std::string& error);

private:
    friend CatalogueList;
    AchievementInfoList() = default;
};

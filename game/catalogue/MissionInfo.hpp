#pragma once
// MissionInfo: one mission of the missions catalogue ("Databases/Missions"): its scenes and
// bundle, unlock rules, five star objectives and rewards. Texts come in five languages (English,
// French, Italian, German, Spanish: the order of the profile's language setting).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CatalogueRecordReader;

class MissionInfo {
public:
    // What kind of mission a record is.
    enum MissionType : int32_t {
        NORMAL = 0,      // campaign mission
        SPECIAL = 1,     // special mission
        GOLD = 2,        // gold mission
        SCRAMBLE = 3,    // scramble list: targets respawn and score points
        COMINGSOON = 4,  // placeholder entry that cannot be selected
        FREEFLIGHT = 5,  // free flight
        SPECIALOPS = 6,  // special-operations list
    };

    // One star objective (star k = 1..5 reads the keys "s<k>name" .. "s<k>sec").
    class StarInfo {
    public:
        std::string mName;              // objective text, English
        std::string mNameF;             // objective text, French
        std::string mNameI;             // objective text, Italian
        std::string mNameG;             // objective text, German
        std::string mNameS;             // objective text, Spanish
        int32_t mSilverInitial = 0;     // silver for earning the star the first time
        int32_t mSilverSubsequent = 0;  // silver for earning it again later
    };

    static constexpr int NUM_STARS = 5;  // star objectives per mission

    bool mEnabled = false;          // only enabled records are in the list
    std::string mUUID;              // mission id; its column key in the mission-planes table
    std::string mName;              // title, English
    std::string mNameF;             // title, French
    std::string mNameI;             // title, Italian
    std::string mNameG;             // title, German
    std::string mNameS;             // title, Spanish
    std::string mDescription;       // briefing, English
    std::string mDescriptionF;      // briefing, French
    std::string mDescriptionI;      // briefing, Italian
    std::string mDescriptionG;      // briefing, German
    std::string mDescriptionS;      // briefing, Spanish
    int32_t mType = NORMAL;         // a MissionType value
    int32_t mStarReq = 0;           // total stars needed before the mission unlocks
    std::vector<int32_t> mCatReq;   // purchasable categories required of the aircraft (empty = none)
    uint32_t mPurchasableUuid = 0;  // when non-zero, the item that unlocks the mission when owned
    std::string
        mUnlockableUuid;      // when longer than one character, the mission whose first star unlocks this one
    std::string mStartPoint;  // start-point name; kept, not used by the game
    std::string mBundle;      // asset bundle of the mission's scenes, "_android" appended when set
    uint32_t mVersion = 0;    // version of that bundle
    std::string mScene0;      // scenes loaded additively in this order when present
    std::string mScene1;
    std::string mScene2;
    std::string mMissionHD;    // optional high-detail mission scene
    std::string mWorldHD;      // optional high-detail world scene
    std::string mRegionName;   // region name, English
    std::string mRegionNameF;  // region name, French
    std::string mRegionNameI;  // region name, Italian
    std::string mRegionNameG;  // region name, German
    std::string mRegionNameS;  // region name, Spanish
    int32_t mRegion = 0;       // region number
    int32_t mSeq = 0;          // position within its region (scramble missions: their number)
    std::string mSpriteSheet;  // sprite-sheet resource of the mission thumbnail
    int32_t mGold = 0;         // gold paid the first time all stars are earned
    std::array<StarInfo, NUM_STARS> mStarInfo;  // the star objectives; index 0..4 is star 1..5

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

#pragma once
// AircraftInfoList: the aircraft catalogue ("Databases/Aircraft"), replaceable by a cached or
// downloaded copy. Records come back sorted by ascending sort order (records of equal sort order
// keep their file order), the order of the hangar carousel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "game/catalogue/CatalogueList.hpp"

class AircraftInfo {
public:
    uint32_t mUUID = 0;           // aircraft id, equal to its purchasable id (13,nnn,000)
    std::string mName;            // display name
    std::string mNameF;           // French name (not in the catalogue; stays empty)
    std::string mNameI;           // Italian name (stays empty)
    std::string mNameG;           // German name (stays empty)
    std::string mNameS;           // Spanish name (stays empty)
    std::string mDescription;     // description
    std::string mDescriptionF;    // French description (stays empty)
    std::string mDescriptionI;    // Italian description (stays empty)
    std::string mDescriptionG;    // German description (stays empty)
    std::string mDescriptionS;    // Spanish description (stays empty)
    std::string mBundle;          // asset bundle of the aircraft's objects, "_android" appended when set
    uint32_t mVersion = 0;        // version of that bundle
    int32_t mSortOrder = 0;       // order in the list and the hangar carousel
    std::string mPrefabName;      // object template of the flyable aircraft
    std::string mPrefabLocked;    // object template shown in the hangar while not owned
    std::string mThumbName;       // sprite name of the thumbnail
    std::string mThumbSheetName;  // sprite-sheet resource holding the thumbnail
    std::optional<engine::Sprite> mThumbnail;  // filled by LoadThumbnails, cleared by FreeThumbnails
    int32_t mAircraftType = 0;                 // type number; picks the selection screen's item background
    int32_t mHitPoints = 0;                    // base and total hit points of the player aircraft
    int32_t mArmor = 0;                        // armour of the player aircraft
    int32_t mStatSpeed = 0;                    // display rating 0..10
    int32_t mStatArmor = 0;                    // display rating 0..10
    int32_t mStatHandling = 0;                 // display rating 0..10
    int32_t mStatA2A = 0;                      // display rating 0..10, air to air
    int32_t mStatA2G = 0;                      // display rating 0..10, air to ground
    int32_t mCamDist = 0;                      // camera distance; kept, not used by the game

    // -1, 0 or 1 as this record's sort order is below, equal to or above the other's.
    int CompareTo(const AircraftInfo& other) const {
        return mSortOrder < other.mSortOrder ? -1 : (mSortOrder > other.mSortOrder ? 1 : 0);
    }

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class AircraftInfoList : public CatalogueList<AircraftInfoList, AircraftInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "aircraft";
    using CatalogueList::CreateFromJson;
    using CatalogueList::Validate;

    // The first aircraft with that id, or null.
    const AircraftInfo* GetItemFromUuid(uint32_t uuid) const;
    // Looks up every record's thumbnail sprite in its sheet (none when the record names none or
    // the sheet lacks it).
    void LoadThumbnails();
    // Clears every record's thumbnail.
    void FreeThumbnails();

    static bool ReadItems(const engine::Json& array, std::vector<AircraftInfo>& out, std::string& error);

private:
    friend CatalogueList;
    AircraftInfoList() = default;
};

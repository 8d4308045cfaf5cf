#pragma once
// MissionPlanesInfoList: which aircraft may fly which mission ("Databases/MissionPlanes"). The
// table is a JSON array of rows, one per aircraft; the first two keys of a row are bookkeeping
// ("guid" is the aircraft id) and every later key is a mission uuid whose value 1 allows the
// aircraft (any other value, or a missing key, forbids it). The columns are the keys of the first
// row in text order, and every row is read by key position against them; keys a row has beyond
// the first row's are ignored (with a warning).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class MissionPlanesInfo {
public:
    std::string mMission;           // mission uuid (as in the missions catalogue)
    std::vector<uint32_t> mPlanes;  // ids of the aircraft allowed, in row order of the table
};

class MissionPlanesInfoList : public CatalogueList<MissionPlanesInfoList, MissionPlanesInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "mission planes";

    // The allowed aircraft of the first column named missionUuid (exact, case-sensitive), or null
    // when the table has no column for it.
    const std::vector<uint32_t>* GetPlanesInMission(std::string_view missionUuid) const;

    static bool ReadItems(const engine::Json& array, std::vector<MissionPlanesInfo>& out, std::string& error);

private:
    friend CatalogueList;
    MissionPlanesInfoList() = default;
};

#pragma once
// MissionInfoList: the missions catalogue ("Databases/Missions"), replaceable by a cached or
// downloaded copy. Only enabled records enter the list, with the carried "enabled" flag of the
// purchasables catalogue, so a disabled mission is absent from every lookup.
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"
#include "game/catalogue/MissionInfo.hpp"

class MissionInfoList : public CatalogueList<MissionInfoList, MissionInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "missions";
    using CatalogueList::CreateFromJson;
    using CatalogueList::Validate;

    // The first record whose uuid equals the text exactly, or null.
    const MissionInfo* FindMissionInfoByUuid(std::string_view uuid) const;
    // The first record of that region and sequence number, or null.
    const MissionInfo* FindMissionInfoByRegion(int region, int mission) const;
    // Every SCRAMBLE record, in catalogue order.
    std::vector<const MissionInfo*> GetScrambleMissions() const;
    // The first SCRAMBLE record with that sequence number, or null.
    const MissionInfo* GetScrambleMission(int seqId) const;
    // Number of SCRAMBLE records.
    int GetNumScrambleMissions() const;
    // The first FREEFLIGHT record, or null.
    const MissionInfo* GetFreeFlightMission() const;
    // Mission thumbnails are not preloaded: does nothing.
    void LoadThumbnails() {}

    static bool ReadItems(const engine::Json& array, std::vector<MissionInfo>& out, std::string& error);

private:
    friend CatalogueList;
    MissionInfoList() = default;
};

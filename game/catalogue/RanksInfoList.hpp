#pragma once
// RanksInfoList: the player ranks ("Databases/Ranks"), in file order, lowest rank first; the
// first rank's threshold is 0 so every star total has a rank.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class RanksInfo {
public:
    int32_t mRankId = 0;         // rank number; the next rank is the record at index mRankId + 1
    std::string mRank;           // rank title, English
    std::string mRankF;          // rank title, French
    std::string mRankI;          // rank title, Italian
    std::string mRankG;          // rank title, German
    std::string mRankS;          // rank title, Spanish
    int32_t mStarThreshold = 0;  // total stars at which the rank is reached
    int32_t mSilverAward = 0;    // silver paid when the rank is reached
    int32_t mDropsAward = 0;     // supply-drop tokens paid when the rank is reached
    float mMultiplier = 0;       // factor applied to mission earnings

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class RanksInfoList : public CatalogueList<RanksInfoList, RanksInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "ranks";

    // The rank for a star total: the record before the first one whose threshold exceeds stars
    // (reaching a threshold counts), the last record when none exceeds it. A total below the first
    // threshold gives the first rank.
    const RanksInfo* FindRankByStars(int stars) const;

    static bool ReadItems(const engine::Json& array, std::vector<RanksInfo>& out, std::string& error);

private:
    friend CatalogueList;
    RanksInfoList() = default;
};

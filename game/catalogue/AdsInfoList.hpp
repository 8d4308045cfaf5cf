#pragma once
// AdsInfoList: the ad placements and their rewards ("Databases/Ads"), one record per array
// element in array order. Built in only; the ad component finds a record by its placement name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class AdsInfo {
public:
    int32_t mUUID = 0;         // record id
    std::string mName;         // placement name ("rewardedVideo")
    std::string mIosId;        // placement id on one platform; kept, not used
    std::string mGoogleId;     // placement id on the other platform; kept, not used
    int32_t mSilverAward = 0;  // silver given when the video completes
    int32_t mDropsAward = 0;   // supply-drop tokens given when the video completes
    int32_t mPctBonus = 0;     // earnings bonus in percent given when the video completes

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class AdsInfoList : public CatalogueList<AdsInfoList, AdsInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "ads";

    static bool ReadItems(const engine::Json& array, std::vector<AdsInfo>& out, std::string& error);

private:
    friend CatalogueList;
    AdsInfoList() = default;
};

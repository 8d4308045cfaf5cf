#pragma once
// FacebookInfoList: social posts, one record per array element in array order. Nothing loads it
// at run time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class FacebookInfo {
public:
    int32_t mType = 0;         // post type
    int32_t mReferance = 0;    // reference number
    std::string mTitle;        // post title
    std::string mDescription;  // post text
    std::string mImageURL;     // picture address
    std::string mClickURL;     // link address

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class FacebookInfoList : public CatalogueList<FacebookInfoList, FacebookInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "social posts";
    using CatalogueList::CreateFromJson;
    using CatalogueList::Validate;

    static bool ReadItems(const engine::Json& array, std::vector<FacebookInfo>& out, std::string& error);

private:
    friend CatalogueList;
    FacebookInfoList() = default;
};

#pragma once
// TipInfoList: the loading-screen tips ("Databases/Tips"), one record per array element in array
// order; replaceable by a newer text.
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"

class TipInfo {
public:
    std::string mTip;   // tip, English
    std::string mTipF;  // tip, French
    std::string mTipI;  // tip, Italian
    std::string mTipG;  // tip, German
    std::string mTipS;  // tip, Spanish

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

class TipInfoList : public CatalogueList<TipInfoList, TipInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "tips";
    using CatalogueList::CreateFromJson;
    using CatalogueList::Validate;

    // The text of a tip picked uniformly at random (engine random source) in the language lang
    // (0 English, 1 French, 2 Italian, 3 German, 4 Spanish); empty for another lang or no tips.
    std::string GetItemRandom(int lang) const;

    static bool ReadItems(const engine::Json& array, std::vector<TipInfo>& out, std::string& error);

private:
    friend CatalogueList;
    TipInfoList() = default;
};

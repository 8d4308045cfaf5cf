#pragma once
// PurchasablesInfoList: the purchasables catalogue ("Databases/Purchasable"), replaceable by a
// cached or downloaded copy. Only enabled records enter the list: the "enabled" flag is carried
// from element to element (an element without the key takes the flag of the one before; the
// first such element counts as disabled).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/CatalogueList.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"

class PurchasablesInfoList : public CatalogueList<PurchasablesInfoList, PurchasablesInfo> {
public:
    static constexpr std::string_view CATALOGUE_NAME = "purchasables";
    using CatalogueList::CreateFromJson;
    using CatalogueList::Validate;

    // The first record with that id, or null.
    const PurchasablesInfo* FindItemByUuid(uint32_t itemUuid) const;
    // Every record of the category, in catalogue order (empty when none).
    std::vector<const PurchasablesInfo*> FindItemsByCat(int category) const;
    // Purchasable pictures are not preloaded: does nothing.
    void LoadThumbnails() {}

    static bool ReadItems(const engine::Json& array, std::vector<PurchasablesInfo>& out, std::string& error);

private:
    friend CatalogueList;
    PurchasablesInfoList() = default;
};

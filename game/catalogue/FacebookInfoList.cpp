/*
 * Turns every element of a JSON array into a post record through the shared reader, with no
 * filtering on an enabled flag.
 */
#include "game/catalogue/FacebookInfoList.hpp"

void FacebookInfo::Read(CatalogueRecordReader& r) {
    r("type", mType);
    r("reference", mReferance);
    r("title", mTitle);
    r("description", mDescription);
    r("imageurl", mImageURL);
    r("clickurl", mClickURL);
}

bool FacebookInfoList::ReadItems(const engine::Json& array, std::vector<FacebookInfo>& out,
                                 std::string& error) {
    return catalogue_detail::ReadEveryItem(array, out, error);
}

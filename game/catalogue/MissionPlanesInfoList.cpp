/*
 * Turns a table with one row per aircraft into one list of aircraft ids per mission. ReadItems
 * first creates the columns from row 0, then goes through the rows, row 0 included, and appends a
 * row's guid to the columns whose cell is 1. When it returns false, error says why and out may
 * already hold partly filled columns.
 */
#include "game/catalogue/MissionPlanesInfoList.hpp"

namespace {

// The keys before the mission columns in every row ("guid" is one of them).
constexpr size_t BOOKKEEPING_KEYS = 2;

}  // namespace

bool MissionPlanesInfoList::ReadItems(const engine::Json& rows, std::vector<MissionPlanesInfo>& out,
                                      std::string& error) {
    const engine::Json& first = rows.At(0);
    if (!first.IsObject()) {
        error = catalogue_detail::NotAnObject(0, first);
        return false;
    }
    size_t key = 0;
    for (engine::JsonMember member : first.Members()) {
        if (key++ < BOOKKEEPING_KEYS) continue;
        MissionPlanesInfo column;
        column.mMission = member.key;
        out.push_back(std::move(column));
    }
    size_t index = 0;
    bool warnedExtra = false;
    for (const engine::Json& row : rows.Elements()) {
        if (!row.IsObject()) {
            error = catalogue_detail::NotAnObject(index, row);
            return false;
        }
        uint32_t guid = 0;
        if (!JsonExtensions::Read(row, "guid", guid)) {
            error = "row " + std::to_string(index) + ": \"guid\" is not a whole number";
            return false;
        }
        size_t position = 0;
        for (engine::JsonMember member : row.Members()) {
            if (position++ < BOOKKEEPING_KEYS) continue;
            // The test above has already advanced position, hence the extra 1: at a row's third
            // key position is 3, which gives column 3 - 2 - 1 = 0.
            const size_t column = position - BOOKKEEPING_KEYS - 1;
            // Checked before the column range, so a value of the wrong kind rejects the table even
            // under an extra key.
            if (!member.value.IsWhole()) {
                error = "row " + std::to_string(index) + ": mission \"" + member.key +
                        "\" holds a value of kind " + engine::JsonKindName(member.value.Kind()) +
                        ", not a whole number";
                return false;
            }
            if (column >= out.size()) {
                if (!warnedExtra) {
                    engine::Log::Warning("Mission planes row " + std::to_string(index) +
                                         " has more missions than the first row; the extra ones are ignored");
                    warnedExtra = true;
                }
                continue;
            }
            int64_t allowed = 0;
            if (member.value.GetWhole(allowed) && allowed == 1) out[column].mPlanes.push_back(guid);
        }
        ++index;
    }
    return true;
}

const std::vector<uint32_t>* MissionPlanesInfoList::GetPlanesInMission(std::string_view missionUuid) const {
    for (const MissionPlanesInfo& column : mItems) {
        // A mission that no aircraft may fly yields a pointer to an empty list, which differs from
        // null.
        if (column.mMission == missionUuid) return &column.mPlanes;
    }
    return nullptr;
}

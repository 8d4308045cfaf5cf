/*
 * Counts an event and runs its matching rows, storing the raised counter first so that actions see
 * the new count.
 */
#include "missions/campaign/CountingTable.hpp"

#include "missions/MissionBase.hpp"

int32_t CountingTable::Count(int32_t& counter, MissionBase& mission) const {
    const int32_t read = counter;
    counter = read + 1;
    for (const Row& row : mRows) {
        if (row.nth != read + 1) continue;
        if (!row.flash.empty()) mission.FlashMessage(row.flash);
        if (row.then) row.then();
    }
    return read;
}

#pragma once
// CountingTable: the counting handlers of the campaign scripts, "the n-th kill flashes this, the
// k-th does that". Count reads the counter, stores it plus one and acts on the value it read, so
// the n-th event runs the row for n (the old value n - 1 plus one). Events without a row only raise
// the counter. A row flashes its key first (when it has one), then runs its action. Where a handler
// counts several groups it calls Count once per group, in its own order, each on its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MissionBase;

class CountingTable {
public:
    struct Row {
        int32_t nth = 0;             // the event this row acts on, counted from 1
        std::string flash;           // flashed first; "" for none
        std::function<void()> then;  // then run; none for nothing
    };

    explicit CountingTable(std::vector<Row> rows) : mRows(std::move(rows)) {}

    // Counts one event and acts on it; returns the value read (the count before this event).
    int32_t Count(int32_t& counter, MissionBase& mission) const;

private:
    std::vector<Row> mRows;
};

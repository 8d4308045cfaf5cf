#pragma once
// CustomerServiceGrants: the grants that customer service left for this player, as the backend
// hands them over (a JSON array of objects, applied in order):
//   "uuid" + "qty"  the item becomes owned (seen) with that quantity (no "qty": the previous grant's, 0
//   first) "gold"          gold is raised to this value when lower "silver"        silver is raised to this
//   value when lower "profile"       the cloud profile is pulled and the batch is not saved
// A batch is checked whole before anything is applied: value kinds, ranges, the batch size and,
// when the caller knows the catalogue, that every uuid names an item. A batch that fails a check
// changes nothing and is logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.hpp"

class Profile;

class CustomerServiceGrants {
public:
    // One grant object.
    struct Grant {
        std::optional<uint32_t> uuid;   // item to own
        std::optional<int32_t> qty;     // its quantity
        std::optional<int32_t> gold;    // gold floor
        std::optional<int32_t> silver;  // silver floor
        bool profile = false;           // pull the cloud profile instead of saving
    };

    static constexpr int32_t MAX_QTY = 1000000;         // largest item quantity a grant may set
    static constexpr int32_t MAX_CURRENCY = 100000000;  // largest gold or silver floor

    // Reads and checks a batch; none (problem set) when any grant fails a check. isKnownItem (may
    // be empty: every uuid passes) tells whether a uuid names a catalogue item.
    static std::optional<std::vector<Grant>> Parse(const engine::Json& grants, std::string& problem,
                                                   const std::function<bool(uint32_t)>& isKnownItem = {});

    // The purchasables catalogue as the judge of uuids: an item it lists; every uuid passes while
    // no catalogue is loaded.
    static std::function<bool(uint32_t)> KnownCatalogueItem();

    // What applying a batch asks of the caller.
    struct Outcome {
        bool applied = false;      // the batch passed its checks and was applied
        bool pullProfile = false;  // a "profile" grant was met: pull the cloud profile, do not save
    };
    // Checks the batch text and applies it to the profile in order.
    static Outcome Apply(std::string_view grantsJson, Profile& profile,
                         const std::function<bool(uint32_t)>& isKnownItem = {});
};

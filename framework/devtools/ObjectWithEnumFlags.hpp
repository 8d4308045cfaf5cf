#pragma once
// ObjectWithEnumFlags: a sample data asset for EnumFlagsAttribute: three flag sets and a few plain
// values. Validate() writes the sets to the log as six binary digits and their member names.
//
// Content form ("@Path" of a file below content/resources/):
//     {"displayName": "Scout", "health": 80, "boosterPower": 120,
//      "fruits": 5, "proficiencies": 0, "factions": 32}
// Absent keys keep their defaults; a key of the wrong kind is logged and keeps its default.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.hpp"

class ObjectWithEnumFlags : public engine::Asset {
public:
    // Sample flag sets; each member is one bit.
    enum Fruits : int32_t {
        FRUITS_NONE = 0,  // none
        APPLE = 1 << 0,   // apple
        BANANA = 1 << 1,  // banana
        CHERRY = 1 << 2,  // cherry
        GRAPE = 1 << 3,   // grape
        LEMON = 1 << 4,   // lemon
        ORANGE = 1 << 5,  // orange
    };
    enum Proficiencies : int32_t {
        PROFICIENCIES_NONE = 0,  // none
        ARCHERY = 1 << 0,        // archery
        ALCHEMY = 1 << 1,        // alchemy
        SMITHING = 1 << 2,       // smithing
        COOKING = 1 << 3,        // cooking
        FISHING = 1 << 4,        // fishing
        MINING = 1 << 5,         // mining
    };
    enum Factions : int32_t {
        FACTIONS_NONE = 0,   // none
        KNIGHTS = 1 << 0,    // knights
        MAGES = 1 << 1,      // mages
        MERCHANTS = 1 << 2,  // merchants
        PIRATES = 1 << 3,    // pirates
        RANGERS = 1 << 4,    // rangers
        THIEVES = 1 << 5,    // thieves
    };

    std::string displayName = "Unnamed";  // shown name
    int health = 100;                     // hit points
    int boosterPower = 100;               // booster strength, percent
    int32_t fruits = 0;                   // set of Fruits bits
    int32_t proficiencies = 0;            // set of Proficiencies bits
    int32_t factions = 0;                 // set of Factions bits

    // Logs "[ObjectWithEnumFlags] <name> set to\nFruits: <bits> = <names>\t\tProficiencies: ...
    // \t\tFactions: ..." with each bits part in base 2, six digits, and returns the line.
    std::string Validate() const;

    // "000101" for 5: base 2, padded with zeros to six digits (more digits when needed).
    static std::string Bits(int32_t value);
    // Member names of the set bits joined by ", " ("None" for 0; unnamed bits as a number).
    static std::string FruitsText(int32_t value);
    static std::string ProficienciesText(int32_t value);
    static std::string FactionsText(int32_t value);

    // Reads the content form; problems go to `error` (the asset is still made).
    static std::unique_ptr<ObjectWithEnumFlags> FromJson(std::string_view text, std::string& error);
};

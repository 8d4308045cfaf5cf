#pragma once
// PurchasablesInfo: one item of the purchasables catalogue ("Databases/Purchasable"): something
// the player can buy, be given or own from the start, and the setting items that carry tuning
// values. Item ids are category × 1,000,000 + n × 1000, so the leading digits of an id name its
// category (CATEGORIES) and its last three digits are 0; ids 99,00n,000 are setting items.
#include <cstdint>
#include <string>

#include "engine/json/Json.hpp"

class CatalogueRecordReader;

class PurchasablesInfo {
public:
    // Item categories: the category part of an item id. 1 to 9 name no category; 23 and 24 are
    // reserved and no feature uses items of them.
    struct CATEGORIES {
        static constexpr int EMPTY = 0;          // no category
        static constexpr int SILVER = 10;        // silver packs
        static constexpr int GOLD = 11;          // gold packs
        static constexpr int UNLOCKS = 12;       // unlocks (12001000 turns interstitial ads off)
        static constexpr int PLANES = 13;        // aircraft
        static constexpr int GUNS = 14;          // gun packages
        static constexpr int BOMBS = 15;         // bomb packages
        static constexpr int DROPS = 16;         // supply-drop tokens
        static constexpr int ENGINES = 17;       // engine upgrades ("float1" = engine power)
        static constexpr int ARMOR = 18;         // armour upgrades ("float1" = extra armour)
        static constexpr int RADAR = 19;         // radar
        static constexpr int RADIO = 20;         // radio
        static constexpr int CAMERA = 21;        // camera
        static constexpr int ROCKETS = 22;       // rocket packages
        static constexpr int TORPEDOS = 25;      // torpedo packages
        static constexpr int MISSIONS = 26;      // mission unlocks
        static constexpr int SCRAMBLE = 27;      // scramble reward (27000000)
        static constexpr int SPECIALOPS = 28;    // special-operations unlocks
        static constexpr int REWARDS = 29;       // prize-wheel rewards
        static constexpr int ADREWARDS = 30;     // ad rewards ("float1" = bonus percent)
        static constexpr int DEPTHCHARGES = 31;  // depth-charge packages
        static constexpr int MAX = 32;           // one past the last category
    };

    // Aircraft ids, by type: mostly a plain model and its premium variant. Mission scripts compare
    // the flown aircraft's id with these. P51D and P51H_PREMIUM are second names of MUSTANG and
    // MUSTANG_PREMIUM. BAD1 and BAD2 are ids of no shipped aircraft.
    struct ITEMS {
        static constexpr uint32_t TEXAN = 13001000;  // the default aircraft
        static constexpr uint32_t TEXAN_PREMIUM = 13002000;
        static constexpr uint32_t WILDCAT = 13003000;
        static constexpr uint32_t WILDCAT_PREMIUM = 13004000;
        static constexpr uint32_t SKYTRAIN = 13005000;
        static constexpr uint32_t SKYTRAIN_PREMIUM = 13006000;
        static constexpr uint32_t DAUNTLESS = 13007000;
        static constexpr uint32_t DAUNTLESS_PREMIUM = 13008000;
        static constexpr uint32_t SENTINEL = 13009000;
        static constexpr uint32_t SENTINEL_PREMIUM = 13010000;
        static constexpr uint32_t HELLCAT = 13011000;
        static constexpr uint32_t HELLCAT_PREMIUM = 13012000;
        static constexpr uint32_t CATALINA = 13013000;
        static constexpr uint32_t CATALINA_PREMIUM = 13014000;
        static constexpr uint32_t AVENGER = 13015000;
        static constexpr uint32_t AVENGER_PREMIUM = 13016000;
        static constexpr uint32_t CORSAIR = 13017000;
        static constexpr uint32_t CORSAIR_PREMIUM = 13018000;
        static constexpr uint32_t WARHAWK = 13019000;
        static constexpr uint32_t WARHAWK_PREMIUM = 13020000;
        static constexpr uint32_t BAD1 = 13021000;
        static constexpr uint32_t BAD2 = 13022000;
        static constexpr uint32_t P_39N = 13023000;
        static constexpr uint32_t P_39Q_PREMIUM = 13024000;
        static constexpr uint32_t F7F_3 = 13025000;
        static constexpr uint32_t F7F_4N_PREMIUM = 13026000;
        static constexpr uint32_t B_24D = 13027000;
        static constexpr uint32_t B_24J_PREMIUM = 13028000;
        static constexpr uint32_t B_26B = 13029000;
        static constexpr uint32_t B_26G_PREMIUM = 13030000;
        static constexpr uint32_t HELLDIVER = 13040000;
        static constexpr uint32_t HELLDIVER_PREMIUM = 13041000;
        static constexpr uint32_t THUNDERBOLT = 13044000;
        static constexpr uint32_t THUNDERBOLT_PREMIUM = 13045000;
        static constexpr uint32_t LIGHTNING = 13046000;
        static constexpr uint32_t LIGHTNING_PREMIUM = 13047000;
        static constexpr uint32_t MUSTANG = 13048000;
        static constexpr uint32_t MUSTANG_PREMIUM = 13049000;
        static constexpr uint32_t P51D = 13048000;
        static constexpr uint32_t P51H_PREMIUM = 13049000;
        static constexpr uint32_t MITCHELL = 13051000;
        static constexpr uint32_t MITCHELL_PREMIUM = 13052000;
        static constexpr uint32_t P51B = 13053000;
        static constexpr uint32_t P51C_PREMIUM = 13054000;
        static constexpr uint32_t A_20G = 13055000;
        static constexpr uint32_t A_20J_PREMIUM = 13056000;
        static constexpr uint32_t P_61A = 13057000;
        static constexpr uint32_t P_61C_PREMIUM = 13058000;
    };

    uint32_t mUUID = 0;             // item id
    uint32_t mParentUUID = 0;       // the item this one belongs to (an upgrade's aircraft); 0 = none
    int32_t mSortOrder = 0;         // rank within its category; the loadout takes the highest owned
    bool mOwned = false;            // owned from the start (granted on every start and download)
    std::string mNameE;             // display name, English
    std::string mNameF;             // display name, French
    std::string mNameI;             // display name, Italian
    std::string mNameG;             // display name, German
    std::string mNameS;             // display name, Spanish
    std::string mShortNameE;        // short display name, English
    std::string mShortNameF;        // short display name, French
    std::string mShortNameI;        // short display name, Italian
    std::string mShortNameG;        // short display name, German
    std::string mShortNameS;        // short display name, Spanish
    int32_t mCategory = 0;          // a CATEGORIES value
    std::string mDescriptionE;      // description, English
    std::string mDescriptionF;      // description, French
    std::string mDescriptionI;      // description, Italian
    std::string mDescriptionG;      // description, German
    std::string mDescriptionS;      // description, Spanish
    std::string mResource;          // object template (weapon packages) or picture (rewards) resource path
    int32_t mGold = 0;              // price in gold (0 = not sold for gold)
    int32_t mSilver = 0;            // price in silver (0 = not sold for silver)
    std::string mChildUuids;        // granted with this item: comma-separated ids (> 999) or categories
    bool mConsumable = false;       // consumables are not added to the owned list when granted
    float mFloat1 = 0;              // item-specific number (engine power, armour, bonus percent, setting)
    std::string mDropSpriteSheet;   // sprite-sheet resource of the supply-crate picture
    std::string mDropSprite;        // sprite name in that sheet
    int32_t mDropCategory = 0;      // supply-crate pool (0 = not in a crate)
    int32_t mDropContribution = 0;  // weight in its crate pool (shown as a percentage)
    int32_t mAwardSilver = 0;       // silver given when obtained
    int32_t mAwardGold = 0;         // gold given when obtained
    int32_t mAwardDrops = 0;        // supply-drop tokens given when obtained

    // Fills the fields from a record object (absent keys keep their values).
    void Read(CatalogueRecordReader& reader);
};

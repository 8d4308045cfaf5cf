#pragma once
// Classify: the category bits of a scene object (friend or enemy, air, land or sea, aircraft, ship,
// building, checkpoint, zone, objective group...). Weapons, targets, missions and the game
// controller decide what an object is with the all-bits test GameObjectExtensions::Is. The
// categories are set in content and never change at run time.
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

class Classify : public engine::Component {
public:
    // Side of the object; editor data that no behaviour reads.
    enum class Team : int32_t {
        TEAM1 = 0,  // first side
        TEAM2 = 1,  // second side
        TEAM3 = 2,  // third side
        TEAM4 = 3,  // fourth side
    };

    // Category bits of mCats; masks combine them with |. Bit 31 has no member.
    enum C : int32_t {
        FRIENDLY = 1,          // on the player's side
        ENEMY = 2,             // hostile
        NEUTRAL = 4,           // neither side
        AIR = 8,               // flies
        LAND = 16,             // on the ground
        SEA = 32,              // on or in the water
        PRACTICE = 64,         // training target
        COMBAT = 128,          // combat target
        X00000100 = 256,       // unassigned bit
        X00000200 = 512,       // unassigned bit
        X00000400 = 1024,      // unassigned bit
        X00000800 = 2048,      // unassigned bit
        RUNWAY = 4096,         // landing strip
        AIRCRAFT = 8192,       // an aircraft
        GEN_TARGET = 16384,    // generic target
        BALLOON = 32768,       // a balloon
        SHIP = 65536,          // a ship
        BUILDING = 131072,     // a building
        CHECKPOINT = 262144,   // a checkpoint ring
        ENDPOINT = 524288,     // the end of a course
        ZONE = 1048576,        // a trigger zone
        WEAPON = 2097152,      // a weapon or projectile
        UNDERWATER = 4194304,  // below the surface (submarines)
        ANIMAL = 8388608,      // an animal (birds)
        GROUP1 = 16777216,     // free grouping for mission objectives
        GROUP2 = 33554432,     // free grouping for mission objectives
        GROUP3 = 67108864,     // free grouping for mission objectives
        GROUP4 = 134217728,    // free grouping for mission objectives
        GROUP5 = 268435456,    // free grouping for mission objectives
        GROUP6 = 536870912,    // free grouping for mission objectives
        GROUP7 = 1073741824,   // free grouping for mission objectives
    };

    std::string mDisplayName;  // display name of the object (editor data)
    Team mTeam = Team::TEAM1;  // side of the object (editor data)
    int32_t mCats = 0;         // set of C bits: the object's categories
    // The flight statistics this object reports to (editor data, read by no behaviour). Held as a
    // plain component handle until the flight-statistics component exists; it will then narrow to
    // that type.
    engine::Ref<engine::Component> mPlayerStat;

    // True when every bit of cats is also set in mCats (so Is(0) is always true).
    bool Is(int32_t cats) const { return (cats & ~mCats) == 0; }
    // True when cats equals mCats.
    bool IsExactly(int32_t cats) const { return cats == mCats; }
};

// Category tests on a scene object. An object without a live Classify (none, or one being
// destroyed) is nothing: Is and IsExactly are false for every mask, even 0, and Cats is 0. A null
// object counts as one without a Classify.
class GameObjectExtensions {
public:
    GameObjectExtensions() = delete;

    static bool Is(const engine::GameObject* object, int32_t c);
    static bool IsExactly(const engine::GameObject* object, int32_t c);
    static int32_t Cats(const engine::GameObject* object);

private:
    static const Classify* Find(const engine::GameObject* object);
};

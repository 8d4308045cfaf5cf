#pragma once
// Kind of a projectile, as carried by the target messages. The projectile base class takes this
// enum over as its nested ProjectileBase::TYPE (an alias), so both names denote one type.
#include <cstdint>

enum class ProjectileType : int32_t {
    NONE = 0,         // no projectile (collisions, scripted kills, target-only sends)
    BULLET = 1,       // machine-gun round
    CANNON = 2,       // cannon shell
    BOMB = 3,         // free-fall bomb
    ROCKET = 4,       // unguided or guided rocket
    TORPEDO = 5,      // air-dropped torpedo
    SUPPLY = 6,       // supply drop
    PHOTO = 7,        // camera shot
    DEPTHCHARGE = 8,  // depth charge
    FLAK = 9,         // flak burst
    AAA = 10,         // anti-aircraft gun round
    SCRIPT = 11,      // damage dealt by a mission script
    KAMEKAZI = 12,    // kamikaze impact
};

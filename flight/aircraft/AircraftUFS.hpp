#pragma once
// AircraftUFS: an aircraft that is placed but never flown. A snapshot sets its controls and its
// world pose; everything else keeps the contract's base behaviour.
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"

class AircraftUFS : public AircraftBase {
public:
    // Throttle, rudder, aileron, elevator, gear and primary fire into inputState, and the world
    // pose; the two flags are ignored.
    void SetStateSnapshot(const AircraftStateSnapshot& s, bool onGround, bool mUseCruiseSpeed) override;
    // The same control values and the object's local position and rotation.
    AircraftStateSnapshot SaveStateSnapshot() const;
};

#pragma once
// AircraftArticulator: the control-surface animator of an aircraft. Every frame (game clock) it
// turns each listed surface from its rest pose by the deflection the AircraftState asks for, eased
// by spherical interpolation. Visual only: nothing here touches the flight physics.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"

class AircraftState;

// One moving surface of the aircraft.
struct ControlSurfaceE {
    enum class Type : int32_t {
        AILERON = 0,         // about local x by deflection x aileron
        ELEVATOR = 1,        // about local x by deflection x elevator
        RUDDER = 2,          // about local y by deflection x clamp(trim + rudder, -1, 1)
        DIVEFLAPSUP = 3,     // about local x by deflection x flaps
        DIVEFLAPSDN = 4,     // about local x by -deflection x flaps
        AIRBRAKE = 5,        // about local x by deflection x airbrake
        FLAPS = 6,           // about local x by deflection x flaps
        RUDDERVATORNEG = 7,  // not moved
        RUDDERVATORPOS = 8,  // not moved
        SPOILER = 9,         // rises only on its own wing's side of an aileron input
    };

    engine::Ref<engine::Transform> mTransform;  // the surface's transform (none: skipped)
    float mMaxDeflection = 0;                   // degrees at full input; the sign picks the direction
    float mTrim = 0;                            // added to the rudder input of a RUDDER surface
    Type mType = Type::AILERON;                 // which control moves it
    engine::Quaternion mNativeRot = engine::Quaternion::identity();  // rest local rotation, captured at start

    // Not content: the inputs of the last update that left the surface where it was. The same
    // inputs again would leave it there again, so that update is skipped.
    struct Settled {
        bool valid = false;         // the fields below describe such an update
        float angle = 0;            // deflection, degrees
        float t = 0;                // interpolation factor
        engine::Quaternion native;  // mNativeRot then
        engine::Quaternion local;   // the surface's local rotation then (and still)
    } mSettled;
    // Not content: the rotation the surface last turned towards and what it was made from; the
    // same deflection from the same rest rotation makes the same rotation, so it is kept.
    struct Aim {
        bool valid = false;
        float angle = 0;            // deflection, degrees
        Type type = Type::AILERON;  // mType then
        engine::Quaternion native;  // mNativeRot then
        engine::Quaternion target;  // mNativeRot * the deflection's rotation
    } mAim;
};

class AircraftArticulator : public engine::Component {
public:
    float mSmoothing = 20;                        // slerp factor per second of game time
    std::vector<ControlSurfaceE> mSurfaces;       // the surfaces moved
    engine::Ref<AircraftState> mState;            // the aircraft's control state (own object, found at start)
    engine::Ref<engine::Transform> mTrimSurface;  // last RUDDER surface; kept, not used further

    // Deflection in degrees about the surface's axis for one surface and control state
    // (x axis for every type but RUDDER, which turns about y).
    static float Deflection(const ControlSurfaceE& surface, const AircraftState& state);

    void Start() override;
    void Update() override;
};

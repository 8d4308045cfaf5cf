/*
 * Turns control inputs into local rotations of the aircraft's surfaces. Start captures each rest
 * rotation; every frame Update gets an angle from Deflection, composes it with the rest rotation
 * into a target and slerps the surface toward that. Two caches per surface save work: mAim keeps
 * the target while its inputs hold, and mSettled skips the surface once a step no longer moves it.
 */
#include "flight/parts/AircraftArticulator.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Mathf.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_STRUCT(ControlSurfaceE) {
    type.ENGINE_FIELD(mTransform)
        .ENGINE_FIELD(mMaxDeflection)
        .ENGINE_FIELD(mTrim)
        .ENGINE_FIELD(mType)
        .ENGINE_FIELD(mNativeRot);
}

ENGINE_REGISTER_COMPONENT(AircraftArticulator) {
    type.ENGINE_FIELD(mSmoothing).ENGINE_FIELD(mSurfaces).ENGINE_FIELD(mState).ENGINE_FIELD(mTrimSurface);
}

using Type = ControlSurfaceE::Type;

namespace {

// Compares bytes, not values: 0.0f and -0.0f differ, while a NaN matches an identical NaN. A
// mismatch costs only a recomputation.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

float AircraftArticulator::Deflection(const ControlSurfaceE& s, const AircraftState& st) {
    const float d = s.mMaxDeflection;
    switch (s.mType) {
        case Type::AILERON:
            return d * st.aileron;
        case Type::ELEVATOR:
            return d * st.elevator;
        case Type::RUDDER:
            // Trim shifts the neutral point but cannot exceed full travel: with d = 20, trim 0.25
            // and rudder 1 clamp to 1 and give 20 degrees.
            return d * engine::Mathf::Clamp(s.mTrim + st.rudder, -1.0f, 1.0f);
        case Type::DIVEFLAPSUP:
        case Type::FLAPS:
            return d * st.flaps;
        case Type::DIVEFLAPSDN:
            return -d * st.flaps;
        case Type::AIRBRAKE:
            return d * st.airbrake;
        case Type::SPOILER:
            // A spoiler rises only when the aileron input is on its own wing's side.
            if (st.aileron > 0 && d > 0) return std::fabs(st.aileron) * std::fabs(d);
            // With d = -30, aileron -0.5 gives -15 degrees, while aileron 0.5 falls through to 0.
            if (st.aileron < 0 && d < 0) return -std::fabs(st.aileron) * std::fabs(d);
            return 0;
        case Type::RUDDERVATORNEG:
        case Type::RUDDERVATORPOS:
            return 0;
    }
    // Reached only when mType holds a value outside the enum; zero aims the surface at its rest
    // rotation.
    return 0;
}

void AircraftArticulator::Start() {
    mState = GetGameObject()->GetComponent<AircraftState>();
    for (ControlSurfaceE& s : mSurfaces) {
        // Deflections are composed onto this pose, so capturing it after a turn would make that
        // turn part of the rest.
        if (engine::Transform* t = s.mTransform.Get()) s.mNativeRot = t->GetLocalRotation();
        if (s.mType == Type::RUDDER) mTrimSurface = s.mTransform;
    }
}

void AircraftArticulator::Update() {
    const AircraftState* st = mState.Get();
    if (!st) return;
    // At mSmoothing 20 and a 0.02 s frame t is 0.4, so 40 percent of the remaining angle is
    // covered.
    const float t = mSmoothing * ZennTime::deltaGameTime;
    for (ControlSurfaceE& s : mSurfaces) {
        engine::Transform* tr = s.mTransform.Get();
        if (!tr) continue;
        if (s.mType == Type::RUDDERVATORNEG || s.mType == Type::RUDDERVATORPOS) continue;
        const float angle = Deflection(s, *st);
        const engine::Quaternion local = tr->GetLocalRotation();
        ControlSurfaceE::Settled& done = s.mSettled;
        // The current rotation is compared too, so a surface turned by other code starts easing
        // again.
        if (done.valid && SameBits(done.angle, angle) && SameBits(done.t, t) &&
            SameBits(done.native, s.mNativeRot) && SameBits(done.local, local))
            continue;
        ControlSurfaceE::Aim& aim = s.mAim;
        // The type matters even at an equal angle, because it selects the axis.
        if (!aim.valid || aim.type != s.mType || !SameBits(aim.angle, angle) ||
            !SameBits(aim.native, s.mNativeRot)) {
            const engine::Quaternion rel = s.mType == Type::RUDDER ? engine::Quaternion::Euler(0, angle, 0)
                                                                   : engine::Quaternion::Euler(angle, 0, 0);
            aim.valid = true;
            aim.angle = angle;
            aim.type = s.mType;
            aim.native = s.mNativeRot;
            // The rest rotation stands on the left so that the deflection turns about the
            // surface's own rest axes, not its parent's.
            aim.target = s.mNativeRot * rel;
        }
        tr->SetLocalRotation(engine::Quaternion::Slerp(local, aim.target, t));
        // Reading the rotation back lets the value the transform really holds decide whether this
        // step moved the surface.
        done.valid = SameBits(tr->GetLocalRotation(), local);
        done.angle = angle;
        done.t = t;
        done.native = s.mNativeRot;
        done.local = local;
    }
}

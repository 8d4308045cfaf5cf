#pragma once
// AirTargetSimple: removes its object when the target beside it is destroyed, when its lifetime
// (game clock) runs out, or when an object enters or leaves its trigger volume (per flag; only
// objects tagged mTriggerTag, or any object when the tag is empty).
#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class TargetBase;

class AirTargetSimple : public engine::Component {
public:
    // How it was meant to fly (kept for content; it does not move itself).
    enum class FLIGHT_MODE : int32_t {
        STRAIGHT = 0,   // straight ahead
        WAYPOINTS = 1,  // along waypoints
    };

    FLIGHT_MODE mFlightMode = FLIGHT_MODE::STRAIGHT;  // not used
    bool mDestroyOnTriggerEnter = false;              // removed when an object enters its trigger
    bool mDestroyOnTriggerExit = false;               // removed when an object leaves its trigger
    std::string mTriggerTag;                          // tag of the objects that count ("" = any)
    bool mDestroyAfterTime = false;                   // removed when the lifetime runs out
    float mLifetime = 0;                              // lifetime from start, seconds of game time
    float mTimeRemaining = 0;                         // lifetime left, seconds of game time
    engine::Ref<TargetBase> mTargetBase;              // its own target: its kill removes the object

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool Counts(const engine::Collider* other) const;
    void Remove();
};

#pragma once
// InternetChecker: watches connectivity with a reachability ping on a timer of game time (it
// stands still while the game is paused) and announces changes with the messages "INTERNET_ON"
// and "INTERNET_OFF" (no payload). The first successful ping always announces "INTERNET_ON"; a
// failure while offline announces nothing. The ping goes to the platform settings' address and
// always ends: one that never answers counts as failed once its time-out has passed.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class ReachabilityPing;
}

class InternetChecker : public engine::Component {
public:
    float mIntervalOn = 10;  // seconds between pings while online
    float mIntervalOff = 5;  // seconds between pings while offline
    float mTimer = 0;        // seconds to the next ping; at or below 0 while a check runs
    bool mHasInternet = false;

    bool HasInternet() const { return mHasInternet; }
    // The ping of the running check, or null.
    const std::shared_ptr<engine::ReachabilityPing>& CurrentPing() const { return mPing; }

    // Lifecycle hooks.
    void Start() override;
    void Update() override;
    // A check cut short by a deactivation starts again when the component comes back.
    void OnEnable() override;

private:
    engine::Routine CheckRoutine();
    // The end of a check: the ping's answer decides the state, the message and the next interval.
    void OnPingDone(int roundTripMs);

    std::shared_ptr<engine::ReachabilityPing> mPing;  // the running check's ping
    engine::RoutineHandle mCheck;                     // the running check
};

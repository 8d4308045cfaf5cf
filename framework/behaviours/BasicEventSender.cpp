/*
 * Forwards lifecycle callbacks to events that content can bind, with no logic of its own in
 * between. Enabling also starts up to three independent routines: a fixed delay, a random delay
 * and an endless on/off cycle. Disabling stops them all together, so a delay cut short never fires
 * its event and starts from zero at the next enable.
 */
#include "framework/behaviours/BasicEventSender.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"

ENGINE_REGISTER_TYPE_AS(Zenn::BasicEventSender, "BasicEventSender", __COUNTER__) {
    using Zenn::BasicEventSender;
    type.ENGINE_FIELD(mOnAwake)
        .ENGINE_FIELD(mOnEnable)
        .ENGINE_FIELD(mOnStart)
        .ENGINE_FIELD(mOnDisable)
        .ENGINE_FIELD(mOnDestroy)
        .ENGINE_FIELD(mOnLevelLoaded)
        .ENGINE_FIELD(mAfterDelay)
        .ENGINE_FIELD(mDelayTime)
        .ENGINE_FIELD(mRandomDelay)
        .ENGINE_FIELD(mDelayTimeMin)
        .ENGINE_FIELD(mDelayTimeMax)
        .ENGINE_FIELD(randomPeriod)
        .ENGINE_FIELD(minOnTime)
        .ENGINE_FIELD(maxOnTime)
        .ENGINE_FIELD(minOffTime)
        .ENGINE_FIELD(maxOffTime)
        .ENGINE_FIELD(mPeriodStart)
        .ENGINE_FIELD(mPeriodEnd)
        .Method("OnLevelLoaded", &BasicEventSender::OnLevelLoaded);
}

namespace Zenn {

void BasicEventSender::OnLevelLoaded() {
    mOnLevelLoaded.Invoke();
}

void BasicEventSender::Awake() {
    mOnAwake.Invoke();
}

void BasicEventSender::Start() {
    mOnStart.Invoke();
}

void BasicEventSender::OnEnable() {
    // Fires before any routine is started, so its listeners run ahead of the delayed and periodic
    // events.
    mOnEnable.Invoke();
    // The delayed events run only when content bound a call to them; code listeners alone do not
    // start a routine.
    if (!mAfterDelay.mCalls.empty()) StartCoroutine(InvokeAfter(mDelayTime, &mAfterDelay));
    if (!mRandomDelay.mCalls.empty()) {
        // The delay is drawn afresh at each enable.
        StartCoroutine(InvokeAfter(engine::Random::Range(mDelayTimeMin, mDelayTimeMax), &mRandomDelay));
    }
    // The flag is read only here: changing it while the component is enabled takes effect at the
    // next enable.
    if (randomPeriod) StartCoroutine(PeriodCycle());
}

void BasicEventSender::OnDisable() {
    // The engine keeps routines running while only the component is disabled; these belong to the
    // enable that started them.
    StopAllCoroutines();
    // Fired after the stop, so a routine that a listener starts on this component is not cancelled
    // by it.
    mOnDisable.Invoke();
}

void BasicEventSender::OnDestroy() {
    mOnDestroy.Invoke();
}

// The pointer is held across the wait, so it has to refer to an event that lives as long as the
// routine; both callers pass a member of this component.
engine::Routine BasicEventSender::InvokeAfter(float seconds, engine::Event* event) {
    co_await engine::WaitForSeconds{seconds};
    event->Invoke();
}

// Runs until it is stopped from outside and draws a new length for each wait. With off times 1 to
// 2 and on times 3 to 4, mPeriodEnd fires at once, mPeriodStart 1 to 2 seconds later, and
// mPeriodEnd again 3 to 4 seconds after that.
engine::Routine BasicEventSender::PeriodCycle() {
    while (true) {
        mPeriodEnd.Invoke();
        co_await engine::WaitForSeconds{engine::Random::Range(minOffTime, maxOffTime)};
        mPeriodStart.Invoke();
        co_await engine::WaitForSeconds{engine::Random::Range(minOnTime, maxOnTime)};
    }
}

}  // namespace Zenn

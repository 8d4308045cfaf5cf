/*
 * Keeps a loop of countdown, ping and verdict going. Update starts CheckRoutine when mTimer
 * reaches zero, the routine waits for the ping frame by frame, and OnPingDone refills the timer,
 * which arms Update again. Until then the timer stays at or below zero, so Update starts no second
 * check.
 */
#include "game/services/InternetChecker.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/platform/ReachabilityPing.hpp"
#include "framework/messages/MsgRecords.hpp"

void InternetChecker::Start() {
    mTimer = mIntervalOn;
}

void InternetChecker::Update() {
    if (mTimer <= 0) return;
    mTimer -= engine::Time::DeltaTime();
    if (mTimer <= 0) mCheck = StartCoroutine(CheckRoutine());
}

void InternetChecker::OnEnable() {
    // Without this restart an interrupted check would leave mTimer at or below zero, where Update
    // returns at once, and the loop would stop. HasStarted holds back an enable that comes before
    // Start, when mTimer is still 0.
    if (HasStarted() && mTimer <= 0 && !mCheck.IsRunning()) mCheck = StartCoroutine(CheckRoutine());
}

engine::Routine InternetChecker::CheckRoutine() {
    mPing = engine::ReachabilityPing::Start();
    while (!mPing->IsDone())
        co_await engine::WaitForNextFrame{};
    const int roundTrip = mPing->Time();
    if (roundTrip <= 0)
        engine::Log::Debug(std::string("InternetChecker: ping ") + engine::PingOutcomeName(mPing->Outcome()));
    mPing.reset();
    OnPingDone(roundTrip);
}

void InternetChecker::OnPingDone(int roundTripMs) {
    if (roundTripMs <= 0) {
        if (mHasInternet) engine::MessageDispatcher::Instance().Send(MsgLiteralKeys::INTERNET_OFF);
        mHasInternet = false;
        mTimer = mIntervalOff;
    } else {
        if (!mHasInternet) engine::MessageDispatcher::Instance().Send(MsgLiteralKeys::INTERNET_ON);
        mHasInternet = true;
        mTimer = mIntervalOn;
    }
}

ENGINE_REGISTER_COMPONENT(InternetChecker) {
    type.ENGINE_FIELD(mIntervalOn).ENGINE_FIELD(mIntervalOff);
}

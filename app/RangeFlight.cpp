#include "app/RangeFlight.hpp"

#include <cstdio>
#include <iostream>

#include "app/FlightRecorder.hpp"
#include "app/FlightTranscript.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/AircraftInputMultiplexer.hpp"
#include "flight/AircraftStartPoint.hpp"
#include "flight/AircraftState.hpp"
#include "flight/NimboFlightModel.hpp"
#include "flight/SceneQuery.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(RangeFlight) {
    type.Field("mRangeScene", &RangeFlight::mRangeScene)
        .Field("mAircraftTemplate", &RangeFlight::mAircraftTemplate)
        .Field("mStartPoint", &RangeFlight::mStartPoint)
        .Field("mMaxFlightTime", &RangeFlight::mMaxFlightTime)
        .Field("mEndDelay", &RangeFlight::mEndDelay)
        .Field("mQuitWhenDone", &RangeFlight::mQuitWhenDone)
        .Field("mEnding", &RangeFlight::mEnding)
        .Field("mFlightTime", &RangeFlight::mFlightTime)
        .Field("mFinished", &RangeFlight::mFinished);
}

void RangeFlight::Start() {
    mPilot = GetComponent<ScriptedPilot>();
    mTranscript = GetComponent<FlightTranscript>();
    mRecorder = GetComponent<FlightRecorder>();
    if (!engine::SceneManager::LoadScene(mRangeScene, engine::LoadSceneMode::Additive)) {
        engine::Log::Error("RangeFlight: the range scene '" + mRangeScene + "' did not load");
        mEnding = "no range";
        return;
    }
    if (!Place()) mEnding = "no aircraft";
}

bool RangeFlight::Place() {
    engine::GameObject* startGo = engine::GameObject::Find(mStartPoint);
    AircraftStartPoint* start = startGo ? startGo->GetComponent<AircraftStartPoint>() : nullptr;
    AircraftInputMultiplexer* mux = flight::FindFirstInScenes<AircraftInputMultiplexer>();
    if (!start || !mux || !mAircraftTemplate) {
        engine::Log::Error("RangeFlight: the range needs a start point '" + mStartPoint +
                           "', an input multiplexer and an aircraft template");
        return false;
    }
    engine::GameObject* go =
        engine::Instantiate(mAircraftTemplate.Get(), start->mState.mPosition, start->mState.mRotation);
    NimboFlightModel* aircraft = go ? go->GetComponent<NimboFlightModel>() : nullptr;
    if (go) go->SetName(mAircraftTemplate->GetName());
    if (!aircraft) {
        engine::Log::Error("RangeFlight: the aircraft template carries no flight model");
        return false;
    }
    aircraft->SetStateSnapshot(start->mState, start->mOnGround, start->mUseAircraftCruiseSpeed);
    aircraft->EnablePhysics();
    aircraft->EnableInput(true);
    aircraft->EngineOn(true, false);
    mux->SetState(aircraft->inputState.Get());
    aircraft->InputMultiplexer(mux);
    mAircraft = aircraft;
    if (FlightTranscript* t = mTranscript.Get()) {
        t->mPlayer = go;
        t->Note("flight begins at " + mStartPoint);
    }
    if (FlightRecorder* r = mRecorder.Get()) r->mAircraft = aircraft;
    if (ScriptedPilot* p = mPilot.Get()) p->Fly(aircraft, mux);
    return true;
}

void RangeFlight::Update() {
    if (mFinished) return;
    const float dt = ZennTime::deltaGameTime;
    if (mEnding.empty()) {
        mFlightTime += dt;
        const NimboFlightModel* a = mAircraft.Get();
        const ScriptedPilot* pilot = mPilot.Get();
        FlightTranscript* transcript = mTranscript.Get();
        if (pilot && transcript && pilot->mLeg != mLegNoted) {
            mLegNoted = pilot->mLeg;
            if (const PilotLeg* leg = pilot->CurrentLeg())
                transcript->Note("leg " + std::to_string(pilot->mLeg + 1) + ": " + leg->mName);
        }
        if (!a) {
            mEnding = "aircraft lost";
        } else if (a->GetCrashState() == AircraftBase::CrashState::SHOTDOWN) {
            mEnding = "shot down";
        } else if (a->GetCrashState() != AircraftBase::CrashState::NONE) {
            mEnding = "crashed";
        } else if (pilot && pilot->mDone && a->OnGround() && a->GetVelocity().Magnitude() < 1) {
            mEnding = "landed";
        } else if (mFlightTime >= mMaxFlightTime) {
            mEnding = "out of time";
        }
        if (!mEnding.empty()) {
            if (FlightTranscript* t = mTranscript.Get()) t->Note("flight ends: " + mEnding);
        }
        return;
    }
    mEndTimer += dt;
    if (mEndTimer >= mEndDelay) Finish();
}

void RangeFlight::Finish() {
    mFinished = true;
    char line[160];
    auto add = [&](const std::string& s) {
        mSummary.push_back(s);
        std::cout << s << '\n';
    };
    if (FlightTranscript* t = mTranscript.Get()) {
        t->Flush();
        t->SetEnabled(false);  // what follows is the teardown, not the flight
    }
    add("---- flight summary ----");
    std::snprintf(line, sizeof(line), "flight time   %.1f s", static_cast<double>(mFlightTime));
    add(line);
    if (const FlightTranscript* t = mTranscript.Get()) {
        add("hits          " + std::to_string(t->mHits));
        std::string killed;
        for (const std::string& k : t->mKilled)
            killed += (killed.empty() ? " (" : ", ") + k;
        add("kills         " + std::to_string(t->mKills) + (killed.empty() ? "" : killed + ")"));
        std::snprintf(line, sizeof(line), "damage taken  %.0f%% (%d report(s))",
                      static_cast<double>((1 - t->mLowestHealth) * 100), t->mDamageReports);
        add(line);
    }
    if (const ScriptedPilot* p = mPilot.Get()) {
        std::snprintf(line, sizeof(line),
                      "track         %d of %zu leg(s), %d timed out, %d bomb(s), %.1f s firing",
                      p->mDone ? static_cast<int>(p->mLegs.size()) : p->mLeg, p->mLegs.size(), p->mTimedOut,
                      p->mBombsReleased, static_cast<double>(p->mFiringTime));
        add(line);
    }
    add("ending        " + mEnding);
    if (const FlightRecorder* r = mRecorder.Get()) {
        mTrackWritten = r->Write();
        if (mTrackWritten)
            add("track file    " + r->TrackPath() + " (" + std::to_string(r->mRows.size()) + " rows)");
    }
    std::cout.flush();
    if (mQuitWhenDone) {
        if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuit();
    }
}

/*
 * Flies one scripted flight and prints a summary of it, either on a range scene it loads itself or
 * in a mission the game controller prepares. Start picks the mode; Place or the first ready Update
 * finds the aircraft and input multiplexer, and both hand over to Fly, which wires the pilot,
 * transcript, recorder and listeners. Update then measures the actors' travel and watches for an
 * ending; mEnding is the switch, empty while flying and set once the flight is over. After the end
 * delay Finish prints the results and may quit the game. A flight that cannot begin goes through
 * FailToBegin straight to Finish.
 */
#include "app/RangeFlight.hpp"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "app/FlightRecorder.hpp"
#include "app/FlightTranscript.hpp"
#include "app/ScriptedPilot.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftSpawner.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/movers/AIController.hpp"
#include "flight/movers/Rider2.hpp"
#include "flight/movers/ShipMove.hpp"
#include "flight/movers/Submarine.hpp"
#include "flight/targets/BarrageBaloon.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/hud/MenuGameRunning.hpp"

ENGINE_REGISTER_COMPONENT(RangeFlight) {
    type.ENGINE_FIELD(mRangeScene)
        .ENGINE_FIELD(mAircraftTemplate)
        .ENGINE_FIELD(mStartPoint)
        .ENGINE_FIELD(mMaxFlightTime)
        .ENGINE_FIELD(mEndDelay)
        .ENGINE_FIELD(mQuitWhenDone)
        .ENGINE_FIELD(mEnding)
        .ENGINE_FIELD(mFlightTime)
        .ENGINE_FIELD(mFinished);
}

// The three sibling components are optional: each later use checks the reference first, so a
// flight without a pilot, transcript or recorder still runs and simply leaves out its part of the
// summary.
void RangeFlight::Start() {
    mPilot = GetComponent<ScriptedPilot>();
    mTranscript = GetComponent<FlightTranscript>();
    mRecorder = GetComponent<FlightRecorder>();
    // Mission mode needs both settings empty. Nothing is spawned here then; Update polls the
    // controller until the mission is ready.
    if (mRangeScene.empty() && !mAircraftTemplate) {
        mMission = true;  // placed once the controller has prepared the mission
        return;
    }
    // Loaded additively, so the scenes already open, this component's own among them, stay loaded
    // beside the range.
    if (!engine::SceneManager::LoadScene(mRangeScene, engine::LoadSceneMode::Additive)) {
        engine::Log::Error("RangeFlight: the range scene '" + mRangeScene + "' did not load");
        FailToBegin("no range");
        return;
    }
    // A scene can load and still have reported problems. A single one ends the run, since results
    // flown on a partly built range would mislead.
    if (const size_t problems = engine::SceneManager::LastReport().reports.size()) {
        engine::Log::Error("RangeFlight: the range scene '" + mRangeScene + "' is damaged (" +
                           std::to_string(problems) + " problem(s) logged above)");
        FailToBegin("damaged range");
        return;
    }
    if (!Place()) FailToBegin("no aircraft");
}

// Used for failures before the flight. mFailed makes Finish skip the track file and, when it
// quits, ask for a failure exit.
void RangeFlight::FailToBegin(const std::string& ending) {
    // Ends at once: without the range there may be no game clock to count the end delay.
    mEnding = ending;
    mFailed = true;
    Finish();
}

// Looks up everything it needs before spawning, so a missing start point, multiplexer or template
// returns false with no aircraft created.
bool RangeFlight::Place() {
    engine::GameObject* startGo = engine::GameObject::Find(mStartPoint);
    AircraftStartPoint* start = startGo ? startGo->GetComponent<AircraftStartPoint>() : nullptr;
    AircraftInputMultiplexer* mux = engine::FindInLiveScenes<AircraftInputMultiplexer>();
    if (!start || !mux || !mAircraftTemplate) {
        engine::Log::Error("RangeFlight: the range needs a start point '" + mStartPoint +
                           "', an input multiplexer and an aircraft template");
        return false;
    }
    auto* aircraft =
        dynamic_cast<NimboFlightModel*>(AircraftSpawner::SpawnAt(mAircraftTemplate.Get(), *start));
    if (!aircraft) {
        engine::Log::Error("RangeFlight: the aircraft template carries no flight model");
        return false;
    }
    aircraft->GetGameObject()->SetName(mAircraftTemplate->GetName());
    // Aircraft and multiplexer are linked in both directions before Fly passes the pair to the
    // pilot, which steers through them.
    mux->SetState(aircraft->inputState.Get());
    aircraft->InputMultiplexer(mux);
    Fly(aircraft, mux);
    return true;
}

// Common entry for placed and mission aircraft. It must run before the flight branch of Update,
// which reads a missing mAircraft as a lost one.
void RangeFlight::Fly(NimboFlightModel* aircraft, AircraftInputMultiplexer* mux) {
    engine::GameObject* go = aircraft->GetGameObject();
    mAircraft = aircraft;
    if (FlightTranscript* t = mTranscript.Get()) {
        t->mPlayer = go;
        t->Note("flight begins at " + mStartPoint);
    }
    if (FlightRecorder* r = mRecorder.Get()) r->mAircraft = aircraft;
    if (DamageTaker* taker = go->GetComponent<DamageTaker>()) {
        // Tallies hits on the player aircraft by projectile name; Finish turns the tally into the
        // damage line.
        taker->mOnDamage3Event.AddListener(this, 0, [this](const DamageInfo& info) {
            ++mHitsTaken[ProjectileTypeName(info.projectileType)];
        });
    }
    if (ScriptedPilot* p = mPilot.Get()) p->Fly(aircraft, mux);
    FollowActors();
    MsgTargetDestroyed::Add(this, &RangeFlight::OnTargetDestroyed);
}

void RangeFlight::OnDestroy() {
    MsgTargetDestroyed::Remove(this, &RangeFlight::OnTargetDestroyed);
}

// Returns the flight HUD only while it is the top menu, and null with an empty stack or another
// screen over it. The count is checked before the stack is asked for its current name or top.
MenuGameRunning* RangeFlight::Hud() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus || menus->menuRootStack.Count() == 0 || menus->CurMenuName() != MenuGameRunning::NAME)
        return nullptr;
    return ScreenAs<MenuGameRunning>(menus->Top());
}

// Text is noted in the transcript only when the HUD took it, so those notes record what was put on
// screen. HudFlash keeps the same rule.
void RangeFlight::HudMessage(const std::string& text) {
    MenuGameRunning* hud = Hud();
    if (!hud) return;
    hud->SetHudMessage(text);
    if (FlightTranscript* t = mTranscript.Get()) t->Note("HUD message: " + text);
}

void RangeFlight::HudFlash(const std::string& text) {
    MenuGameRunning* hud = Hud();
    if (!hud) return;
    hud->FlashMessage(text);
    if (FlightTranscript* t = mTranscript.Get()) t->Note("HUD flash: " + text);
}

void RangeFlight::OnTargetDestroyed(const engine::Message& msg) {
    const auto* d = msg.As<MsgTargetDestroyed>();
    const NimboFlightModel* a = mAircraft.Get();
    // Passes only messages whose owner is the player aircraft and whose target still exists,
    // because the target's name is read next.
    if (!d || !a || d->mOwner.Get() != a->GetGameObject() || !d->mTarget) return;
    HudFlash(d->mTarget->GetName() + " destroyed");
}

// Adds at most one actor per scene root, however many movers sit under it. The list is built once,
// so roots that appear later are not measured.
void RangeFlight::FollowActors() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    for (engine::Scene* scene : rt->GetScenes()) {
        for (size_t i = 0; scene->IsLoaded() && i < scene->RootCount(); ++i) {
            engine::GameObject* root = scene->GetRoot(i);
            const bool moves =
                root->GetComponentInChildren<AIController>() || root->GetComponentInChildren<ShipMove>() ||
                root->GetComponentInChildren<Submarine>() || root->GetComponentInChildren<BarrageBaloon>() ||
                root->GetComponentInChildren<Rider2>();
            if (!moves) continue;
            // A path rider moves inside its template (the list stays put): follow the rider itself.
            engine::GameObject* followed = root;
            if (Rider2* rider = root->GetComponentInChildren<Rider2>()) followed = rider->GetGameObject();
            mActors.push_back(Actor{followed, followed->GetTransform()->GetPosition(), 0});
        }
    }
}

// Returns an empty string when the object is gone, which Finish prints as "(gone)".
std::string RangeFlight::DescribeActor(const Actor& actor) const {
    const engine::GameObject* go = actor.mObject.Get();
    char line[160];
    if (!go) return std::string();
    std::string state;
    if (const AIController* ai = go->GetComponent<AIController>()) {
        // An interrupt outranks calibration, and both hide the waypoint. mCurWpt counts from zero,
        // so 0 reads "on waypoint 1".
        state = ai->mInterrupt       ? "shot down"
                : ai->mInCalibration ? "calibrating"
                                     : "on waypoint " + std::to_string(ai->mCurWpt + 1);
    } else if (const ShipMove* ship = go->GetComponent<ShipMove>()) {
        state = ship->mIsSinking ? "sinking" : ship->mIsTurning ? "circling" : "cruising";
    } else if (const Submarine* sub = go->GetComponent<Submarine>()) {
        static const char* const kStates[] = {"surfaced", "submerged", "diving", "surfacing", "idle"};
        // The state indexes the table, so the names must keep the enum's order. A value outside
        // the table prints "?"; a negative one becomes a huge size_t and is caught by the same
        // test.
        const auto i = static_cast<size_t>(sub->mState);
        state = i < std::size(kStates) ? kStates[i] : "?";
    } else if (const BarrageBaloon* balloon = go->GetComponent<BarrageBaloon>()) {
        state = balloon->mCrashing ? "crashing" : "aloft";
    } else if (const Rider2* rider = go->GetComponent<Rider2>()) {
        state = rider->mRunning ? "riding" : "stopped";
    }
    std::snprintf(line, sizeof(line), "  %-14s %-14s %8.0f m travelled", go->GetName().c_str(), state.c_str(),
                  static_cast<double>(actor.mTravelled));
    return line;
}

void RangeFlight::Update() {
    if (mFinished) return;
    if (mMission && !mAircraft && mEnding.empty()) {
        GameLogic* logic = GameLogic::Instance();
        // Frames spent waiting return before the clock below, so they do not count as flight time.
        if (!logic || !logic->MissionReady()) return;
        auto* aircraft = dynamic_cast<NimboFlightModel*>(logic->PlayerAircraft());
        AircraftInputMultiplexer* mux = logic->GetAircraftInputMultiplexer();
        if (!aircraft || !mux) {
            engine::Log::Error(
                "RangeFlight: the prepared mission has no player aircraft with a flight "
                "model, or the controller no input multiplexer");
            FailToBegin("no aircraft");
            return;
        }
        Fly(aircraft, mux);
    }
    for (Actor& actor : mActors) {
        if (const engine::GameObject* go = actor.mObject.Get()) {
            const engine::Vector3 p = go->GetTransform()->GetPosition();
            // Sums the step of each frame, giving path length and not distance from the start: 3 m
            // out and 3 m back makes 6 m.
            actor.mTravelled += (p - actor.mLast).Magnitude();
            actor.mLast = p;
        }
    }
    const float dt = ZennTime::deltaGameTime;
    if (mEnding.empty()) {
        mFlightTime += dt;
        const NimboFlightModel* a = mAircraft.Get();
        const ScriptedPilot* pilot = mPilot.Get();
        FlightTranscript* transcript = mTranscript.Get();
        // mLegNoted holds the last leg announced, so each change of leg is noted once and not
        // every frame.
        if (pilot && transcript && pilot->mLeg != mLegNoted) {
            mLegNoted = pilot->mLeg;
            if (const PilotLeg* leg = pilot->CurrentLeg()) {
                transcript->Note("leg " + std::to_string(pilot->mLeg + 1) + ": " + leg->mName);
                HudMessage(leg->mName);
            }
        }
        // The order decides the ending. The null test guards the calls after it, SHOTDOWN is split
        // off before the other crash states, and a landing on the frame the time runs out still
        // counts as "landed". Touching down is not enough: the pilot must be done and the speed
        // below 1.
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
        // Reached with an ending only once, as later frames skip this branch. The transcript note
        // is written directly because HudFlash drops its text when the HUD is not on top.
        if (!mEnding.empty()) {
            if (FlightTranscript* t = mTranscript.Get()) t->Note("flight ends: " + mEnding);
            HudFlash("Flight ends: " + mEnding);
        }
        return;
    }
    // Counts game time from the frame after the ending, leaving the world running for mEndDelay
    // before the summary.
    mEndTimer += dt;
    if (mEndTimer >= mEndDelay) Finish();
}

void RangeFlight::Finish() {
    // Set first, so Update returns at once from here on and the summary is not repeated.
    mFinished = true;
    char line[160];
    // Copies the text into mSummary, so the shared line buffer can be reused for the next entry.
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
        // The loop leaves the bracket open and it is closed here: kills A and B give "2 (A, B)",
        // no kills just "0".
        add("kills         " + std::to_string(t->mKilled.size()) + (killed.empty() ? "" : killed + ")"));
        std::string hits;
        int count = 0;
        for (const auto& [kind, n] : mHitsTaken) {
            hits += (hits.empty() ? ": " : ", ") + kind + " " + std::to_string(n);
            count += n;
        }
        // Damage comes from the lowest health reached, so later repair would not reduce it: a low
        // of 0.75 prints 25%. The kinds follow the total, as in "3 hit(s): A 2, B 1".
        std::snprintf(line, sizeof(line), "damage taken  %.0f%% (%d hit(s)%s)",
                      static_cast<double>((1 - t->mLowestHealth) * 100), count, hits.c_str());
        add(line);
    }
    if (const ScriptedPilot* p = mPilot.Get()) {
        // While the pilot is under way mLeg equals the number of legs behind it: index 2 of 5 legs
        // prints "2 of 5". Once done, the full count is used.
        std::snprintf(line, sizeof(line),
                      "track         %d of %zu leg(s), %d timed out, %d bomb(s), %.1f s firing",
                      p->mDone ? static_cast<int>(p->mLegs.size()) : p->mLeg, p->mLegs.size(), p->mTimedOut,
                      p->mBombsReleased, static_cast<double>(p->mFiringTime));
        add(line);
    }
    add("ending        " + mEnding);
    if (!mActors.empty()) add("the range:");
    for (const Actor& actor : mActors) {
        const std::string d = DescribeActor(actor);
        add(d.empty() ? "  (gone)" : d);
    }
    // A flight that never began has no track: an earlier track file is left alone.
    const FlightRecorder* r = mRecorder.Get();
    if (r && !mFailed) {
        mTrackWritten = r->Write();
        add(mTrackWritten
                ? "track file    " + r->TrackPath() + " (" + std::to_string(r->mRows.size()) + " rows)"
                : "track file    not written");
    }
    std::cout.flush();
    if (mQuitWhenDone) {
        if (engine::Runtime* rt = engine::Runtime::Current()) {
            // The exit status tells whether the run worked, not how the flight went: a crash still
            // quits normally. Without a recorder no track is expected, so its absence is no
            // failure.
            if (mFailed || (r && !mTrackWritten)) {
                rt->RequestQuitWithFailure(1);
            } else {
                rt->RequestQuit();
            }
        }
    }
}

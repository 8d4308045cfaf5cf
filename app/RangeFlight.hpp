#pragma once
// RangeFlight: the scripted range flight, run directly by the scene "RangeFlight". It loads the
// flight range, puts the player's aircraft on the runway, hands it to the scripted pilot on the same
// object, records the flight and the game messages, and when the flight is over (the track flown
// and the aircraft stopped, a crash, or the time limit) prints a closing summary, writes the
// track file and asks the runtime to quit (when mQuitWhenDone). A range scene that is missing or damaged, a
// missing aircraft or a track file that cannot be written make that a quit for a failure; a flight that never
// began writes no track. The summary also says what became of the range's other movers (drones, ships,
// submarines, balloons, path riders).
//
// Without a range scene and an aircraft template it flies a mission instead: once the game
// controller has prepared the loaded mission (MissionReady), it takes the controller's player
// aircraft and input multiplexer.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class AircraftInputMultiplexer;
class FlightRecorder;
class FlightTranscript;
class NimboFlightModel;
class ScriptedPilot;

class MenuGameRunning;

class RangeFlight : public engine::Component {
public:
    std::string mRangeScene = "FlightRange";            // scene loaded next to this one; empty: a mission
    engine::Ref<engine::GameObject> mAircraftTemplate;  // the player's aircraft
    std::string mStartPoint = "RunwayStart";            // name of the start point object
    float mMaxFlightTime = 900;                         // game seconds before the flight is called off
    float mEndDelay = 2;                                // game seconds from the end to the summary
    bool mQuitWhenDone = true;                          // ask the runtime to quit after the summary

    // Outcome, filled as the flight goes.
    engine::Ref<NimboFlightModel> mAircraft;  // the player's aircraft once placed
    std::string mEnding;                      // how the flight ended; empty while flying
    float mFlightTime = 0;                    // game seconds from the start to the end
    bool mFinished = false;                   // the summary is out
    bool mFailed = false;                     // the flight could not begin (range or aircraft missing)
    bool mTrackWritten = false;               // the track file was written
    std::vector<std::string> mSummary;        // the closing summary's lines
    std::map<std::string, int> mHitsTaken;    // hits on the player by kind of projectile

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Another moving object of the range, followed for the summary.
    struct Actor {
        engine::Ref<engine::GameObject> mObject;  // the object
        engine::Vector3 mLast;                    // its position last frame, m
        float mTravelled = 0;                     // path length so far, m
    };
    bool Place();
    // Hands the aircraft to the pilot, the transcript and the recorder, and follows the range.
    void Fly(NimboFlightModel* aircraft, AircraftInputMultiplexer* mux);
    bool mMission = false;  // flying the controller's player aircraft of a prepared mission
    void FollowActors();
    std::string DescribeActor(const Actor& actor) const;
    std::vector<Actor> mActors;
    void Finish();
    // The flight cannot begin: the summary comes out at once and the run quits for a failure.
    void FailToBegin(const std::string& ending);

    engine::Ref<ScriptedPilot> mPilot;
    engine::Ref<FlightTranscript> mTranscript;
    engine::Ref<FlightRecorder> mRecorder;
    float mEndTimer = 0;
    int mLegNoted = -1;  // the pilot's leg last written to the transcript

    // The flight HUD when it is the screen on top (a flight through the game's start-up), else null.
    static MenuGameRunning* Hud();
    // Shows a message or a flash on the HUD, when there is one, and writes it to the transcript.
    void HudMessage(const std::string& text);
    void HudFlash(const std::string& text);
    // "TRGT_DEST": the player's kills are flashed on the HUD.
    void OnTargetDestroyed(const engine::Message& msg);
};

#pragma once
// FlightTranscript: listens to every key of the game message catalogue and keeps one readable
// line per message: game time, key and the message's main payload (the objects by name). It also
// tallies what the flight summary needs from the messages: the player's hits and kills, the
// damage the player took and whether the player crashed. Lines are printed as they come when
// mPrint is set. Identical messages less than REPEAT_WINDOW seconds apart (a stall reported every step,
// a burst of hits of one size on one target) are kept as the first line and a count: the count is
// printed as its own line, stamped with the last repeat's time, before any later line (so the
// transcript stays in time order), and names the message and the time of the line it repeats.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"

enum class ProjectileType : int32_t;

// Lower-case name of a projectile kind, as the transcript and the summary print it.
const char* ProjectileTypeName(ProjectileType t);

class FlightTranscript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mPlayer;   // the player's aircraft; hits and kills are its own
    static constexpr float REPEAT_WINDOW = 1;  // game seconds that join identical messages into one run

    bool mPrint = true;               // print each line to standard output
    std::vector<std::string> mLines;  // the transcript so far
    int mHits = 0;                    // "TRGT_HIT" messages with the player as the shooter
    std::vector<std::string>
        mKilled;  // targets the player destroyed ("TRGT_DEST" with the player as the shooter), in order
    float mLowestHealth = 1;  // lowest health fraction "PLYR_DAMAGE" reported
    int mDamageReports = 0;   // "PLYR_DAMAGE" messages
    bool mCrashed = false;    // "PLYR_CRSH" was heard

    // Prints the count of a run of identical messages still open (called at the end of a flight).
    void Flush();
    // Adds a line that is not a message (the flight's own events), stamped like the messages.
    void Note(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMessage(const engine::Message& msg);
    void Add(std::string line);

    // A message line and the identical messages heard soon after it.
    struct Run {
        std::string mLabel;   // key and payload, single-spaced, as the count line names them
        float mLineTime = 0;  // game time of the printed line, s
        float mLastSeen = 0;  // game time of the latest of them, s
        int mCount = 0;       // repeats heard since the last count line
    };
    // Prints the counts of the runs quiet since before the given game time and forgets them; with
    // allPending, also prints the counts of the runs still open (a new line follows). Count lines
    // come in the order of their last repeat.
    void CloseRuns(float before, bool allPending);
    std::map<std::string, Run> mRuns;  // open runs by line text (key and payload)
};

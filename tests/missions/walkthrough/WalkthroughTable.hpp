#pragma once
// A walkthrough table: the paths through one mission scene, each a list of player actions and the
// outcome they must lead to (the stars of the flight, the screen that takes over from the HUD, the
// fail reason, and the profile once the player has left through that screen). The format is told
// in docs/mission-scenes.md ("Walkthrough tables"). Parsing is strict: an unknown key, action or
// value is an error naming the table, the path and the action, so a typo never passes as a no-op.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace walkthrough {

enum class ActionKind {
    TAP,          // a touch anywhere (the pre-mission wait ends on it)
    START,        // a tap (unless tap is false), then wait for the flight: the HUD on top, phase RUNNING
    AIRBORNE,     // level flight at `height` metres above the ground, at cruise speed, gear up
    CHECKPOINT,   // through the ring `target`
    ENTER,        // into the zone or trigger `target`
    LEAVE,        // out of the zone `target`, `margin` metres past its nearest face
    LAND,         // at rest on the ground in the zone `target`, or on the runway ("runway")
    BELLYLAND,    // onto the runway (or the zone `target`) with the gear up
    CRASH,        // nose first into the ground below
    DESTROY,      // destroy `target` / the link / every member of the group with `weapon`
    HIT,          // `damage` hit points on `target` / the link with `weapon`
    PHOTOGRAPH,   // one photograph (the camera package when the aircraft carries one)
    TRIGGER,      // the aircraft (or the object `mover`) into the trigger `target`
    HEALTH_ZERO,  // damage that leaves the player aircraft no health
    WAIT,         // `seconds` of game time
    CLOCK,        // the HUD clock set to `seconds`
    QUIT,         // pause through the HUD's pause button, then leave through "return to base"
    WEAPON,       // the weapon package of shop category `category` made current
    THROTTLE,     // the player's throttle set to `value` (0 to 1)
    FIRE,         // the HUD's fire button held for `seconds`
    AWAIT,        // until `target` is active in the scene (a ring: also CURRENT)
};

struct Action {
    ActionKind kind = ActionKind::WAIT;
    std::string text;    // the action as written, for messages
    std::string target;  // object id, name or path (zone, ring, trigger, target)
    std::string link;    // a link field of the mission script (single or list)
    std::string mover;   // TRIGGER: the object moved into the trigger (default the aircraft)
    int32_t group = 0;   // DESTROY: Classify mask of the group
    int32_t count = -1;  // DESTROY of a group or list: how many (-1 every live one)
    int32_t weapon = 1;  // ProjectileType of the damage (default BULLET)
    int32_t category = 0;
    float damage = 0;
    float value = 0;
    float seconds = 0;
    float height = 100;
    float margin = 60;
    bool tap = true;
    bool await = false;  // aimed actions first wait for their target to be in play
    float within = 60;   // START: seconds to wait for the flight (default 15); others: for the target
};

struct Expect {
    std::string screen;                  // the screen that takes over ("MenuGameRunning": none does)
    std::optional<int32_t> fail;         // MenuFail reason, when the screen is "MenuFail"
    std::vector<int32_t> stars;          // star numbers (1..5) earned in the flight
    float within = 30;                   // seconds of game time after the last action
    bool leave = true;                   // leave through the screen back to the menus afterwards
    std::optional<std::string> returns;  // the menu screen the road ends on after leaving
    std::vector<int32_t> profileStars;   // star numbers the profile holds for the mission after
    bool completed = false;              // the flight was committed as a completed mission
    std::optional<bool> warning;         // with "MenuGameRunning": the play-area warning shown
};

struct Path {
    std::string scene;  // the table's mission scene (file name)
    std::string name;
    uint32_t aircraft = 0;
    std::vector<Action> actions;
    Expect expect;
};

struct Table {
    std::string scene;
    std::string file;
    std::string mission;  // catalogue uuid of the mission record
    // Fixture tables only: record fields replaced (the mission scene, its world, the type).
    std::optional<std::string> scene0, scene1;
    std::optional<int32_t> type;
    uint32_t aircraft = 13001000;
    std::vector<Path> paths;
    std::string error;  // empty when the table parsed
};

// Parses one table file; on failure `error` says what and where (and paths may be empty).
Table ParseTable(const std::string& file);
// Every table of a folder (<Scene>.json), by file name.
std::vector<Table> LoadTables(const std::string& folder);

// Names of the MenuFail reasons and of the projectile types, as tables write them.
std::optional<int32_t> FailReasonByName(const std::string& name);
std::string FailReasonName(int32_t reason);

}  // namespace walkthrough

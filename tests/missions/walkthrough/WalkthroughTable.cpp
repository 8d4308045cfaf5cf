/*
 * Turns the JSON walkthrough tables into Table, Path, Action and Expect values, checking them
 * strictly so that a misspelt key or name is refused before a path runs. LoadTables hands each
 * file of a folder to ParseTable; Parse then reads the top level and each path, with ParseAction
 * and ParseExpect for the nested parts. The first fault throws through Fail with the file and path
 * in its text, and ParseTable turns that into a Table carrying the error. The name lookups are
 * constant tables built on first use, so no call depends on an earlier one.
 */
#include "tests/missions/walkthrough/WalkthroughTable.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace walkthrough {

namespace {

using nlohmann::json;

// ParseTable catches it as std::exception, together with whatever the JSON and standard libraries
// throw while a table is read.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers go on as if the check had passed, without a return or an else
// after it. `where` grows with depth, so a message can read "x.json: Win: actions[2]: unknown
// action ...".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw TableError(where + ": " + what);
}

// A list of pairs rather than a map because it is searched both ways: by name in FailReasonByName
// and by number in FailReasonName. Both names and numbers must stay unique, as the first match
// wins.
const std::vector<std::pair<const char*, int32_t>>& FailReasons() {
    static const std::vector<std::pair<const char*, int32_t>> reasons = {
        {"CRASHED", 0},     {"BELLYLAND", 1},      {"HEALTHZERO", 2},      {"OUTOFBOUNDS", 3},
        {"TIMEDOUT", 4},    {"TIMERZERO", 5},      {"SHIPDESTROYED", 6},   {"SHIPSDESTROYED", 7},
        {"ALLIESLOST", 8},  {"GENERALFAILED", 9},  {"LOCATIONLOST", 10},   {"PLAYERSPOTTED", 11},
        {"FF_CRASHED", 12}, {"FF_HEALTHZERO", 13}, {"FF_OUTOFBOUNDS", 14},
    };
    return reasons;
}

const std::map<std::string, int32_t>& Weapons() {
    static const std::map<std::string, int32_t> weapons = {
        {"NONE", 0},    {"BULLET", 1},  {"CANNON", 2},    {"BOMB", 3},        {"ROCKET", 4},
        {"TORPEDO", 5}, {"SUPPLY", 6},  {"PHOTO", 7},     {"DEPTHCHARGE", 8}, {"FLAK", 9},
        {"AAA", 10},    {"SCRIPT", 11}, {"KAMEKAZI", 12},
    };
    return weapons;
}

// One bit per group, from 1 << 24 for GROUP1 to 1 << 30 for GROUP7, the highest bit a positive
// int32_t can hold.
const std::map<std::string, int32_t>& Groups() {
    static const std::map<std::string, int32_t> groups = {
        {"GROUP1", 16777216},  {"GROUP2", 33554432},  {"GROUP3", 67108864},   {"GROUP4", 134217728},
        {"GROUP5", 268435456}, {"GROUP6", 536870912}, {"GROUP7", 1073741824},
    };
    return groups;
}

struct ActionSpec {
    ActionKind kind;
    std::set<std::string> keys;  // allowed besides "do"
};

// The key lists decide what ParseAction lets through. A new key has to be added here and also read
// there: listed but not read, it would be accepted and have no effect.
const std::map<std::string, ActionSpec>& Actions() {
    static const std::map<std::string, ActionSpec> actions = {
        {"tap", {ActionKind::TAP, {}}},
        {"start", {ActionKind::START, {"tap", "within"}}},
        {"airborne", {ActionKind::AIRBORNE, {"height"}}},
        {"checkpoint", {ActionKind::CHECKPOINT, {"id", "await", "within"}}},
        {"enter", {ActionKind::ENTER, {"id", "height", "await", "within"}}},
        {"leave", {ActionKind::LEAVE, {"id", "margin"}}},
        {"land", {ActionKind::LAND, {"id", "await", "within"}}},
        {"bellyland", {ActionKind::BELLYLAND, {"id"}}},
        {"crash", {ActionKind::CRASH, {}}},
        {"destroy", {ActionKind::DESTROY, {"id", "link", "group", "weapon", "count", "await", "within"}}},
        {"hit", {ActionKind::HIT, {"id", "link", "damage", "weapon", "await", "within"}}},
        {"photograph", {ActionKind::PHOTOGRAPH, {}}},
        {"trigger", {ActionKind::TRIGGER, {"id", "object", "await", "within"}}},
        {"healthzero", {ActionKind::HEALTH_ZERO, {}}},
        {"wait", {ActionKind::WAIT, {"seconds"}}},
        {"clock", {ActionKind::CLOCK, {"seconds"}}},
        {"quit", {ActionKind::QUIT, {}}},
        {"weapon", {ActionKind::WEAPON, {"category"}}},
        {"throttle", {ActionKind::THROTTLE, {"value"}}},
        {"fire", {ActionKind::FIRE, {"seconds"}}},
        {"await", {ActionKind::AWAIT, {"id", "within"}}},
    };
    return actions;
}

// Refuses the empty string too, which lets ParseAction take an empty target or link to mean that
// the key was not given.
std::string String(const json& v, const std::string& where, const char* key) {
    if (!v.is_string() || v.get<std::string>().empty()) Fail(where, std::string("\"") + key + "\" is a name");
    return v.get<std::string>();
}

// Takes whole and fractional JSON numbers alike; `min` itself is allowed. The comparison is made
// after conversion to float, so 0.1 in a table passes a minimum of 0.1f. An upper limit, where
// there is one, is the caller's to check.
float Number(const json& v, const std::string& where, const char* key, float min) {
    if (!v.is_number()) Fail(where, std::string("\"") + key + "\" is a number");
    const float f = v.get<float>();
    if (f < min) Fail(where, std::string("\"") + key + "\" is at least " + std::to_string(min));
    return f;
}

// Strict about the type: 0, 1 and "true" are refused.
bool Bool(const json& v, const std::string& where, const char* key) {
    if (!v.is_boolean()) Fail(where, std::string("\"") + key + "\" is true or false");
    return v.get<bool>();
}

// Returns the stars in ascending order, so [3, 1] and [1, 3] both give {1, 3}. An empty list is
// valid and means no stars.
std::vector<int32_t> Stars(const json& v, const std::string& where, const char* key) {
    if (!v.is_array()) Fail(where, std::string("\"") + key + "\" is a list of star numbers 1 to 5");
    std::vector<int32_t> stars;
    for (const json& s : v) {
        // The type test has to come first, since get<int> throws the library's own type error on a
        // string. A star written as 2.0 counts as a fraction and is refused.
        if (!s.is_number_integer() || s.get<int>() < 1 || s.get<int>() > 5)
            Fail(where, std::string("\"") + key + "\" is a list of star numbers 1 to 5");
        stars.push_back(s.get<int32_t>());
    }
    // adjacent_find only sees neighbours, so the duplicate check needs the sort: [2, 5, 2] becomes
    // {2, 2, 5} and is refused.
    std::sort(stars.begin(), stars.end());
    if (std::adjacent_find(stars.begin(), stars.end()) != stars.end())
        Fail(where, std::string("\"") + key + "\" names a star twice");
    return stars;
}

// Tests ASCII ranges directly, so the result does not depend on the locale. Spaces, underscores
// and hyphens fail, as does an empty name.
bool PlainName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Works in three steps: look up the action, refuse keys it does not take, then read the keys
// present and check that those it needs were given. Fields whose keys are absent keep the defaults
// of Action, apart from the two set here for "fire" and "start".
Action ParseAction(const json& a, const std::string& where) {
    if (!a.is_object() || !a.contains("do") || !a["do"].is_string())
        Fail(where, "an action is {\"do\": \"<action>\", ...}");
    const std::string name = a["do"].get<std::string>();
    const auto spec = Actions().find(name);
    if (spec == Actions().end()) Fail(where, "unknown action \"" + name + "\"");
    Action out;
    out.kind = spec->second.kind;
    out.text = a.dump();
    // Because stray keys are refused here, the reads below need not ask which action they serve.
    // For example {"do": "crash", "id": "X"} stops with "crash" takes no "id".
    for (auto it = a.begin(); it != a.end(); ++it)
        if (it.key() != "do" && !spec->second.keys.count(it.key()))
            Fail(where, "\"" + name + "\" takes no \"" + it.key() + "\"");
    if (a.contains("id")) out.target = String(a["id"], where, "id");
    if (a.contains("link")) out.link = String(a["link"], where, "link");
    if (a.contains("object")) out.mover = String(a["object"], where, "object");
    if (a.contains("height")) out.height = Number(a["height"], where, "height", 1);
    if (a.contains("margin")) out.margin = Number(a["margin"], where, "margin", 1);
    if (a.contains("seconds")) out.seconds = Number(a["seconds"], where, "seconds", 0);
    if (a.contains("damage")) out.damage = Number(a["damage"], where, "damage", 0);
    if (a.contains("value")) {
        out.value = Number(a["value"], where, "value", 0);
        // Number only checks the lower end; both 0 and 1 are valid settings.
        if (out.value > 1) Fail(where, "\"value\" is a throttle setting from 0 to 1");
    }
    // "fire" may leave out its duration, unlike "wait" and "clock", which are refused without one
    // further down.
    if (out.kind == ActionKind::FIRE && !a.contains("seconds")) out.seconds = 0.25f;
    if (a.contains("within")) out.within = Number(a["within"], where, "within", 0.1f);
    if (a.contains("tap")) out.tap = Bool(a["tap"], where, "tap");
    if (a.contains("await")) out.await = Bool(a["await"], where, "await");
    // Only fills in the limit when the table gives none; an explicit "within" on "start" is kept.
    if (out.kind == ActionKind::START && !a.contains("within")) out.within = 15;
    // The cast drops any fraction, so 2.7 becomes 2; the minimum of 1 keeps the result from
    // reaching 0.
    if (a.contains("count")) out.count = static_cast<int32_t>(Number(a["count"], where, "count", 1));
    if (a.contains("category"))
        out.category = static_cast<int32_t>(Number(a["category"], where, "category", 0));
    if (a.contains("weapon")) {
        // A value that is not a string is sent to end() as well, so a number and an unknown name
        // end in the same message instead of a type error from the library.
        const auto w =
            a["weapon"].is_string() ? Weapons().find(a["weapon"].get<std::string>()) : Weapons().end();
        if (w == Weapons().end())
            Fail(where, "\"weapon\" is a projectile type such as \"BULLET\" or \"BOMB\"");
        out.weapon = w->second;
    }
    if (a.contains("group")) {
        const json& g = a["group"];
        // A group is given by name or as a whole-number mask, which also allows several groups at
        // once: 50331648 is GROUP1 and GROUP2 together. The range is tested as int64_t before
        // narrowing, so 2147483648 is refused rather than wrapping to a negative value.
        if (g.is_string() && Groups().count(g.get<std::string>())) {
            out.group = Groups().at(g.get<std::string>());
        } else if (g.is_number_integer() && g.get<int64_t>() > 0 && g.get<int64_t>() <= INT32_MAX) {
            out.group = g.get<int32_t>();
        } else {
            Fail(where, "\"group\" is \"GROUP1\" to \"GROUP7\" or a positive Classify mask");
        }
    }
    // What each action needs.
    const int aims = (out.target.empty() ? 0 : 1) + (out.link.empty() ? 0 : 1) + (out.group ? 1 : 0);
    // `aims` counts how many ways of naming a target were used. Zero leaves nothing to act on and
    // two would be ambiguous, so "destroy" and "hit" insist on exactly one.
    switch (out.kind) {
        case ActionKind::CHECKPOINT:
        case ActionKind::ENTER:
        case ActionKind::LEAVE:
        case ActionKind::LAND:
        case ActionKind::TRIGGER:
        case ActionKind::AWAIT:
            if (out.target.empty()) Fail(where, "\"" + name + "\" needs \"id\"");
            break;
        case ActionKind::DESTROY:
            if (aims != 1) Fail(where, "\"destroy\" needs one of \"id\", \"link\" and \"group\"");
            break;
        case ActionKind::HIT:
            if (aims != 1 || out.group) Fail(where, "\"hit\" needs one of \"id\" and \"link\"");
            // Presence is tested on the JSON, not on the field, because 0 is a value the table may
            // state. The same holds for "seconds", "category" and "value" below.
            if (!a.contains("damage")) Fail(where, "\"hit\" needs \"damage\"");
            break;
        case ActionKind::WAIT:
        case ActionKind::CLOCK:
            if (!a.contains("seconds")) Fail(where, "\"" + name + "\" needs \"seconds\"");
            break;
        case ActionKind::WEAPON:
            if (!a.contains("category")) Fail(where, "\"weapon\" needs \"category\"");
            break;
        case ActionKind::THROTTLE:
            if (!a.contains("value")) Fail(where, "\"throttle\" needs \"value\"");
            break;
        // The remaining actions work without any key; for "bellyland" the "id" is optional.
        default:
            break;
    }
    return out;
}

// The order matters: the screen is read first because "fail", "warning" and the profile defaults
// are judged against it, and the stars must be known before the profile copies them.
Expect ParseExpect(const json& e, const std::string& where) {
    static const std::set<std::string> keys = {"screen", "fail",    "stars",   "within",
                                               "leave",  "returns", "profile", "warning"};
    if (!e.is_object()) Fail(where, "\"expect\" is an object");
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!keys.count(it.key())) Fail(where, "\"expect\" takes no \"" + it.key() + "\"");
    Expect out;
    if (!e.contains("screen")) Fail(where, "\"expect\" needs \"screen\"");
    out.screen = String(e["screen"], where, "screen");
    static const std::set<std::string> screens = {
        "MenuMissionResults", "MenuFail",       "MenuScrambleResults", "MenuMain",
        "MenuMissions",       "MenuSpecialOps", "MenuScramble",        "MenuGameRunning"};
    // A closed list makes a misspelt screen an error of the table; otherwise the path would run
    // and look stuck, waiting for a screen that never comes.
    if (!screens.count(out.screen))
        Fail(where,
             "\"screen\" is one of MenuMissionResults, MenuFail, MenuScrambleResults, MenuMain, "
             "MenuMissions, MenuSpecialOps, MenuScramble, MenuGameRunning");
    if (e.contains("fail")) {
        const std::optional<int32_t> r =
            e["fail"].is_string() ? FailReasonByName(e["fail"].get<std::string>()) : std::nullopt;
        if (!r) Fail(where, "\"fail\" is a fail reason such as \"CRASHED\" or \"FF_OUTOFBOUNDS\"");
        out.fail = r;
    }
    // Refuses both halves of a mismatch: MenuFail without a reason, and a reason with another
    // screen. has_value is needed because CRASHED is number 0.
    if ((out.screen == "MenuFail") != out.fail.has_value())
        Fail(where, "\"fail\" goes with the screen \"MenuFail\", and only with it");
    if (e.contains("stars")) out.stars = Stars(e["stars"], where, "stars");
    if (e.contains("warning")) {
        if (out.screen != "MenuGameRunning")
            Fail(where, "\"warning\" goes with the screen \"MenuGameRunning\"");
        out.warning = Bool(e["warning"], where, "warning");
    }
    if (e.contains("within")) out.within = Number(e["within"], where, "within", 0.1f);
    if (e.contains("leave")) out.leave = Bool(e["leave"], where, "leave");
    if (e.contains("returns")) out.returns = String(e["returns"], where, "returns");
    // The profile defaults to what the screen implies: a won mission commits the flight's stars.
    out.completed = out.screen == "MenuMissionResults";
    // With MenuMissionResults and stars [1, 3] the profile is expected to hold {1, 3} and be
    // completed; with the other screens it is expected to have no stars and not be completed.
    out.profileStars = out.completed ? out.stars : std::vector<int32_t>{};
    // Each key overrides its own default, so {"completed": false} leaves the expected stars as
    // they were set above.
    if (e.contains("profile")) {
        const json& p = e["profile"];
        if (!p.is_object()) Fail(where, "\"profile\" is {\"stars\": [...], \"completed\": bool}");
        for (auto it = p.begin(); it != p.end(); ++it)
            if (it.key() != "stars" && it.key() != "completed")
                Fail(where, "\"profile\" takes no \"" + it.key() + "\"");
        if (p.contains("stars")) out.profileStars = Stars(p["stars"], where, "profile stars");
        if (p.contains("completed")) out.completed = Bool(p["completed"], where, "completed");
    }
    return out;
}

// Throws at the first fault, so one bad path discards the whole table, including paths already
// read.
Table Parse(const std::string& file, const std::string& scene) {
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; broken text then comes back as a discarded
    // value and gets a message that names the file.
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) Fail(file, "is not JSON");
    if (!doc.is_object()) Fail(file, "a table is {\"mission\": ..., \"paths\": [...]}");
    static const std::set<std::string> keys = {"mission", "record", "aircraft", "paths"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!keys.count(it.key())) Fail(file, "unknown key \"" + it.key() + "\"");
    Table t;
    t.scene = scene;
    t.file = file;
    if (!doc.contains("mission")) Fail(file, "\"mission\" (the catalogue uuid) is missing");
    t.mission = String(doc["mission"], file, "mission");
    if (doc.contains("record")) {
        const json& r = doc["record"];
        if (!r.is_object()) Fail(file, "\"record\" is an object");
        // The record is optional, and so is each of its keys; what is left out stays at the
        // default of Table.
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key() == "scene0") {
                t.scene0 = String(it.value(), file, "scene0");
            } else if (it.key() == "scene1") {
                t.scene1 = String(it.value(), file, "scene1");
            } else if (it.key() == "type") {
                t.type = static_cast<int32_t>(Number(it.value(), file, "type", 0));
            } else {
                Fail(file, "\"record\" takes \"scene0\", \"scene1\" and \"type\", not \"" + it.key() + "\"");
            }
        }
    }
    if (doc.contains("aircraft"))
        t.aircraft = static_cast<uint32_t>(Number(doc["aircraft"], file, "aircraft", 1));
    if (!doc.contains("paths") || !doc["paths"].is_array() || doc["paths"].empty())
        Fail(file, "\"paths\" is a list of at least one path");
    // Names have to be unique only within one table; the set starts empty for each file.
    std::set<std::string> names;
    for (size_t i = 0; i < doc["paths"].size(); ++i) {
        const json& p = doc["paths"][i];
        // Faults are located by index until the name has been checked, then by name, which is
        // easier to find in the table.
        std::string where = file + ": paths[" + std::to_string(i) + "]";
        if (!p.is_object()) Fail(where, "a path is {\"name\", \"actions\", \"expect\"}");
        // "note" is accepted but not read, leaving room for a remark in a format that has no
        // comments.
        for (auto it = p.begin(); it != p.end(); ++it)
            if (it.key() != "name" && it.key() != "aircraft" && it.key() != "actions" &&
                it.key() != "expect" && it.key() != "note")
                Fail(where, "a path takes no \"" + it.key() + "\"");
        Path path;
        path.scene = scene;
        // A missing name becomes an empty one, which PlainName refuses, so both cases share a
        // message.
        path.name = p.contains("name") ? String(p["name"], where, "name") : "";
        if (!PlainName(path.name)) Fail(where, "\"name\" is letters and digits only (it names the test)");
        if (!names.insert(path.name).second) Fail(where, "a second path named " + path.name);
        where = file + ": " + path.name;
        // A path's own aircraft wins over the table's. The choice is settled here, so each path
        // carries its final value.
        path.aircraft = p.contains("aircraft")
                            ? static_cast<uint32_t>(Number(p["aircraft"], where, "aircraft", 1))
                            : t.aircraft;
        if (!p.contains("actions") || !p["actions"].is_array()) Fail(where, "\"actions\" is a list");
        // The list may be empty, unlike "paths"; the actions keep the order of the table, which is
        // the order of play.
        for (size_t a = 0; a < p["actions"].size(); ++a)
            path.actions.push_back(
                ParseAction(p["actions"][a], where + ": actions[" + std::to_string(a) + "]"));
        if (!p.contains("expect")) Fail(where, "\"expect\" is missing");
        path.expect = ParseExpect(p["expect"], where);
        t.paths.push_back(std::move(path));
    }
    return t;
}

}  // namespace

// Reports a bad table through `error` instead of throwing, so the other files still load. Such a
// table has its scene and file but no paths, so callers must look at `error` first. The scene
// comes from the file name: "tables/Alpha.json" gives "Alpha".
Table ParseTable(const std::string& file) {
    const std::string scene = std::filesystem::path(file).stem().string();
    try {
        return Parse(file, scene);
    } catch (const std::exception& e) {
        Table t;
        t.scene = scene;
        t.file = file;
        t.error = e.what();
        return t;
    }
}

// Looks at the folder itself, not at subfolders, and only at files ending in exactly ".json". With
// the error code passed in, a folder that is missing or cannot be opened gives an empty list
// rather than an exception, so a caller that expects tables has to check for that.
std::vector<Table> LoadTables(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    // The order of directory iteration is unspecified; sorting gives the same sequence of tables
    // on each run.
    std::sort(files.begin(), files.end());
    std::vector<Table> tables;
    for (const std::string& f : files)
        tables.push_back(ParseTable(f));
    return tables;
}

// The match is exact, including case; an unknown name gives nullopt, which ParseExpect turns into
// an error.
std::optional<int32_t> FailReasonByName(const std::string& name) {
    for (const auto& [n, v] : FailReasons())
        if (name == n) return v;
    return std::nullopt;
}

// Meant for messages, so it has an answer for each number: 0 gives "CRASHED", -1 gives "none", and
// an unlisted 99 gives "99".
std::string FailReasonName(int32_t reason) {
    for (const auto& [n, v] : FailReasons())
        if (reason == v) return n;
    return reason < 0 ? "none" : std::to_string(reason);
}

}  // namespace walkthrough

#pragma once
// MissionSheet: what a mission script needs of its scene, written once per mission scene in
// content/source/missions/sheets/<Scene>.json and checked by MissionSceneLint. A sheet names the
// script type, the script's links (field name -> the component kind the linked object must carry,
// single or list, required or optional, landing zone or not), the group populations the script
// counts to (a Classify mask -> at least N objects carrying every bit of it), the objects the
// script finds by name, the cameras it activates and the checkpoints it never makes current
// (these must start CURRENT). docs/mission-scenes.md ("Content sheets") gives the file format.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.hpp"

struct MissionSheet {
    // "GameObject" as a kind: any scene object will do.
    static constexpr const char* ANY_OBJECT = "GameObject";

    struct Link {
        std::string field;         // the script's field ("mCheckpointA")
        std::string kind;          // registered component type the linked object carries
        bool list = false;         // a list of objects rather than one
        bool optional = false;     // may be empty (a list: may hold no object)
        bool landingZone = false;  // the linked objects are landing zones
    };
    struct Population {
        int32_t mask = 0;      // Classify bits that every counted object carries
        std::string maskText;  // the mask as written ("GROUP1", "ENEMY|AIR")
        int atLeast = 1;       // objects the script needs
    };
    struct Named {
        std::string name;  // object name the script looks for
        std::string kind;  // component kind the object carries
    };

    std::string scene;                      // the mission scene (the sheet's file name)
    std::string world;                      // the region world loaded under it; empty for none
    std::string script;                     // registered type of the script component
    std::vector<Link> links;                // in the sheet's order
    std::vector<Population> populations;    // in the sheet's order
    std::vector<Named> named;               // in the sheet's order
    std::vector<std::string> cameras;       // cameras the script activates besides the rig's
    std::vector<std::string> neverCurrent;  // link fields or object names of checkpoints

    // The link of that field, or null.
    const Link* FindLink(const std::string& field) const;

    // Reads a sheet. Every problem (a missing or mistyped entry, an unknown key, an unknown
    // Classify bit name) goes to `errors` as one line; false when there was any.
    static bool Parse(const engine::Json& doc, const std::string& sceneName, MissionSheet& out,
                      std::vector<std::string>& errors);
    // Reads and parses the file; the scene is the file's name without ".json".
    static bool Load(const std::string& path, MissionSheet& out, std::vector<std::string>& errors);
    // A Classify mask from a bit name ("GROUP1"), a list of names, names joined by '|', or a whole
    // number; false with `error` set for anything else.
    static bool ParseMask(const engine::Json& value, int32_t& mask, std::string& text, std::string& error);
};

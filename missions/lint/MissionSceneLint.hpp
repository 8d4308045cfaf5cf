#pragma once
// MissionSceneLint: checks a mission scene against its content sheet (MissionSheet) on the scene
// as the engine builds it. The world named by the sheet and the mission scene are built in a
// runtime of the lint's own, without waking anything (a new runtime restarts the process clocks, so
// the lint is run outside a running game: from tests and tools), and then:
// - the loader's own reports count as findings;
// - the scene carries exactly one mission script, of the sheet's type, with at least one start
//   point and no empty entry among them;
// - every link of the sheet is a field of the script (read through the type registry), of the
//   sheet's shape (one object or a list), filled unless optional, and each linked object carries
//   a component of the sheet's kind; a link field of the script the sheet leaves out is a finding;
// - every population of the sheet is reached: at least N objects carry every bit of the mask;
// - every object the script finds by name exists and carries its kind;
// - the rig's zones "PlayArea" and "LegalArea" exist, and every player zone of the scene reports
//   the tag "Player";
// - the checkpoints the script never makes current start CURRENT;
// - landing zones (links marked so, and player zones whose Classify carries ZONE and RUNWAY) are
//   axis-aligned and hold no start point;
// - the rig's cameras and the sheet's cameras exist ("CamPlayer" is the main scene's chase camera
//   and is not looked for).
// Each finding is one line: scene, object, what is wrong.
#include <string>
#include <vector>

#include "missions/lint/MissionSheet.hpp"

class MissionSceneLint {
public:
    struct Finding {
        std::string scene;    // the mission scene
        std::string object;   // the object, field or sheet entry concerned
        std::string problem;  // what is wrong
        // "<scene>: <object>: <problem>"
        std::string Line() const;
    };

    // The rig's zones and cameras, present in every mission scene (the chase camera "CamPlayer"
    // belongs to the main scene).
    static const std::vector<std::string>& RigZones();
    static const std::vector<std::string>& RigCameras();

    // Checks the scene against the sheet. The mission scene and the world are read from
    // `scenesDir`/<name>.json (the shipped scenes when empty); templates come from the content
    // root as always.
    static std::vector<Finding> Check(const MissionSheet& sheet, const std::string& scenesDir = "");
    // Loads the sheet file and checks its scene; a sheet that does not read gives its errors.
    static std::vector<Finding> CheckSheetFile(const std::string& sheetPath,
                                               const std::string& scenesDir = "");

    // The sheet files of a folder (content/source/missions/sheets by default), sorted.
    static std::vector<std::string> SheetFiles(const std::string& sheetsDir = "");
    // One finding per scene of `scenesDir` (the shipped scenes by default) that carries a mission
    // script but has no sheet in `sheetsDir`.
    static std::vector<Finding> ScenesWithoutSheet(const std::string& scenesDir = "",
                                                   const std::string& sheetsDir = "");
};

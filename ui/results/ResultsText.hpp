#pragma once
// Small helpers shared by the results screens: the mission number and title line, the rounding of
// rewards, and the notice shown when a commit could not be written to the save file.
#include <cmath>
#include <cstdint>
#include <string>

class MissionInfo;

namespace ResultsText {

// Nearest integer with halves to the even neighbour, in single precision (37.5 -> 38, 52.5 -> 52).
inline int32_t RoundHalfEven(float v) {
    return static_cast<int32_t>(std::nearbyintf(v));
}

// The mission's number on screens: none for a scramble, mSeq + mRegion x 5 - 200 for a special
// operation, else "<region>-<seq>"; then a blank and the title in the language (no title for a
// language outside 0..4).
std::string MissionTitleLine(const MissionInfo& mission, int32_t language);

// A profile save that failed: logged, and the notice dialog says so (the progress stays in memory
// and is written by the next save).
void ReportFailedSave(const char* what);

}  // namespace ResultsText

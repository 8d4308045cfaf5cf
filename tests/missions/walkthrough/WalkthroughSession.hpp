#pragma once
// WalkthroughSession: one path of a walkthrough table, played in the real game. The runtime boots
// from "Bootup" (the main scene with the game controller, the menus, the HUD and the flight
// statistics; the in-process backend; a fresh save folder) to "MenuMain"; then the mission is
// loaded as the game loads it: the catalogue record and the aircraft are set on the controller and
// the loading screen takes over (the record's scene0 and scene1 load as "MissionWorld", the
// controller prepares the mission and spawns the aircraft at the script's start point, the
// pre-mission card comes up), and the mission script runs from there. The path's actions move the
// player aircraft's collider into the scene's real rings, zones and triggers and deal damage
// through the targets' own damage takers; only the photograph without a camera package is a bare
// message. After the last action the expected screen must take over within the stated time
// (otherwise the path is stuck: a soft lock); the stars, the fail reason and, once the player has
// left through that screen, the profile are then checked. Failures are reported through gtest.
#include <memory>
#include <string>

#include "tests/missions/walkthrough/WalkthroughTable.hpp"

namespace walkthrough {

// Runs the path; `contentRoot` is the content folder the game reads (the shipped one, or a fixture
// root that adds scenes to it).
void RunPath(const Table& table, const Path& path, const std::string& contentRoot);

}  // namespace walkthrough

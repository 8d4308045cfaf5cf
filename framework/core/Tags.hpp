#pragma once
// The object tags the game's classes test for, named once. Content sets them in the "tag" of a
// scene or template entry; code compares with GameObject::CompareTag.
namespace Tags {
constexpr const char* Player = "Player";                    // the player's aircraft
constexpr const char* Drone = "Drone";                      // an autopilot-flown aircraft
constexpr const char* WaterZone = "WaterZone";              // the trigger bands of the sea surface
constexpr const char* NavalTarget = "NavalTarget";          // a ship's trigger volume
constexpr const char* CarrierZone = "CarrierZone";          // a carrier's arrestor-wire zone
constexpr const char* CarrierAirspace = "CarrierAirspace";  // the airspace above a carrier
}  // namespace Tags

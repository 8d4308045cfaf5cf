#pragma once
// FlightRecorder: samples the player's aircraft on the game clock and writes the track as a CSV
// file in the device's files directory: time, position, speed, attitude, height above ground,
// throttle, gear and ground state, one row per sample.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class NimboFlightModel;

class FlightRecorder : public engine::Component {
public:
    engine::Ref<NimboFlightModel> mAircraft;         // the recorded aircraft
    float mInterval = 0.5f;                          // game seconds between samples
    std::string mFileName = "RangeFlightTrack.csv";  // file below the files directory
    std::vector<std::string> mRows;                  // rows so far, without the header
    float mTime = 0;                                 // game seconds recorded
    float mNextSample = 0;                           // game time of the next sample, s

    static constexpr const char* HEADER =
        "time_s,x_m,y_m,z_m,speed_mps,heading_deg,pitch_deg,roll_deg,agl_m,throttle,gear_down,on_ground";

    // Path of the track file; empty before the device has a files directory.
    std::string TrackPath() const;
    // Writes the header and every row in one atomic replacement of the file; false (logged) when
    // it cannot be written, and then an earlier track file stays as it was.
    bool Write() const;

    void Update() override;
};

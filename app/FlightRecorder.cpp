/*
 * Adds up game time while there is an aircraft, turns its state into a CSV row when a sample is
 * due, and keeps the rows in memory. Nothing reaches the disk until Write joins them under HEADER,
 * so the columns formatted in Update must stay in HEADER's order.
 */
#include "app/FlightRecorder.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/AtomicFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(FlightRecorder) {
    type.ENGINE_FIELD(mAircraft).ENGINE_FIELD(mInterval).ENGINE_FIELD(mFileName).ENGINE_FIELD(mTime);
}

void FlightRecorder::Update() {
    const NimboFlightModel* a = mAircraft.Get();
    if (!a) return;
    mTime += ZennTime::deltaGameTime;
    // mNextSample starts at 0, so the first update with an aircraft is sampled. At 0.5 s intervals
    // the next is due at 0.50 s, then 1.00 s; an interval below 0.01 s counts as 0.01 s.
    if (mTime < mNextSample) return;
    // Samples stay on the interval's grid whatever the frame length (a long frame skips ahead).
    mNextSample = std::max(mNextSample + std::max(0.01f, mInterval), mTime);
    const engine::Vector3 p = a->GetPosition();
    const AircraftState* s = a->inputState.Get();
    char row[256];
    // Agl is divided by 3.28084 to turn feet into the metres HEADER promises: 328.084 becomes
    // 100.0. Without an input state the throttle column reads 0.
    std::snprintf(row, sizeof(row), "%.2f,%.2f,%.2f,%.2f,%.2f,%.1f,%.1f,%.1f,%.1f,%.2f,%d,%d",
                  static_cast<double>(mTime), static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z), static_cast<double>(a->GetVelocity().Magnitude()),
                  static_cast<double>(a->GetHeadingInDegrees()), static_cast<double>(a->GetPitchInDegrees()),
                  static_cast<double>(a->GetRollInDegrees()), static_cast<double>(a->Agl() / 3.28084f),
                  static_cast<double>(s ? s->throttle : 0.0f), a->GetGearDown() ? 1 : 0,
                  a->OnGround() ? 1 : 0);
    mRows.emplace_back(row);
}

std::string FlightRecorder::TrackPath() const {
    const std::string dir = engine::Device::FilesDirectory();
    if (dir.empty()) return std::string();
    return (std::filesystem::path(dir) / mFileName).string();
}

bool FlightRecorder::Write() const {
    const std::string path = TrackPath();
    // An absolute name would replace the directory when the path is joined, and ".." could climb
    // out of it, so both are refused along with empty names.
    if (path.empty() || mFileName.empty() || mFileName.find("..") != std::string::npos ||
        std::filesystem::path(mFileName).is_absolute()) {
        engine::Log::Error("FlightRecorder: no usable track file for '" + mFileName + "'");
        return false;
    }
    std::string text = std::string(HEADER) + '\n';
    for (const std::string& r : mRows)
        text += r + '\n';
    return engine::AtomicFile::Write(path, text).ok;  // a failure is logged with its reason
}

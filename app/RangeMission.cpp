/*
 * Supplies the range's start point, camera switch and mission record through three independent
 * methods, of which only the start-point pick reads the component's own data.
 */
#include "app/RangeMission.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/MissionInfo.hpp"

ENGINE_REGISTER_COMPONENT(RangeMission) {
    type.ENGINE_FIELD(mStartPoints);
}

AircraftStartPoint* RangeMission::GetRandomStartPoint() {
    if (mStartPoints.empty()) {
        engine::Log::Error("RangeMission: the mission has no start points");
        return nullptr;
    }
    // The empty list is turned away first because it has no valid index; three points need an
    // index of 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(mStartPoints.size()));
    return mStartPoints[static_cast<size_t>(i)].Get();
}

void RangeMission::ActivateCamera(const std::string& name) {
    GameLogic* logic = GameLogic::Instance();
    // Returns early, so this name is never looked up as a camera and the director stays on.
    if (name == "CamPlayer") {
        if (logic) logic->CameraDirectorEnable(true);
        return;
    }
    if (Zenn::CameraManager* cameras = Zenn::CameraManager::instance())
        cameras->Activate(name, Zenn::CameraManager::Transition::IMMEDIATE);
    // Reached for every other name, even without a camera manager.
    if (logic) logic->CameraDirectorEnable(false);
}

const MissionInfo& RangeMission::RangeMissionInfo() {
    // Built on the first call, then shared by reference for later callers.
    static const MissionInfo info = [] {
        MissionInfo m;
        m.mEnabled = true;
        m.mUUID = "range";
        m.mName = "Flight Range";
        m.mType = MissionInfo::FREEFLIGHT;
        m.mScene0 = "RangeMission";
        m.mScene1 = "RangeWorld";
        return m;
    }();
    return info;
}

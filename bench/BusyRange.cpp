/*
 * Loads the range flight, crowds it with circling drones, a ring of guns and a grid of vehicles,
 * and steps the whole in fixed frames for measurement. The constructor does all the building:
 * StartRangeFlight resets the shared state and loads the scene, then the objects go under one
 * "Busy" parent, and the mission variant adds its rig, markers and HUD before the warm-up frames.
 * After that the caller drives time through Frame and asks PlayerFlying and HudShown whether the
 * load is still the intended one. The random state, message dispatcher, object pools and files
 * directory are shared by the process, so one range must be gone before the next is built.
 */
#include "bench/BusyRange.hpp"

#include <cmath>
#include <filesystem>
#include <string>

#include "app/FlightTranscript.hpp"
#include "app/RangeFlight.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/EventSystem.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/movers/AIController.hpp"
#include "flight/movers/Waypoint.hpp"
#include "flight/movers/WaypointList.hpp"
#include "framework/menu/MenuManager.hpp"
#include "game/GameLogic.hpp"
#include "ui/frame/MenuBaseGame.hpp"
#include "ui/frame/ScreenRegistry.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

// The step is constant however long a frame takes to compute, so equal frame counts cover equal
// game time: 600 frames are 10 s.
constexpr float kFrame = 1.0f / 60;
constexpr float kPi = 3.14159265f;

// A drone's loop: a square of 2..5 km side at 600..1500 m, centred around the range; as a mission
// path (a waypoint list linking its markers into a loop) when mission is set.
void AddDrone(engine::GameObject* drone, engine::GameObject* busy, int i, bool mission) {
    // The remainders spread the loops without random draws. Drone 7 gets a 5000 m side at 1300 m,
    // centred on (0, -800). The pattern repeats after 100 drones, so drone 100 starts exactly
    // where drone 0 does.
    const float side = 2000 + static_cast<float>(i % 4) * 1000;
    const float height = 600 + static_cast<float>(i % 10) * 100;
    const float cx = static_cast<float>(i % 5 - 2) * 800;
    const float cz = static_cast<float>(i / 5 % 5 - 2) * 800;
    engine::GameObject* route = engine::GameObject::Create("BusyRoute" + std::to_string(i), busy);
    const float corners[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int w = 0; w < 4; ++w) {
        engine::GameObject* wpt = engine::GameObject::Create("W" + std::to_string(w), route);
        wpt->GetTransform()->SetPosition(
            {cx + corners[w][0] * side / 2, height, cz + corners[w][1] * side / 2});
        if (mission) wpt->AddComponent<Waypoint>();
    }
    if (mission) route->AddComponent<WaypointList>()->mAutoLink = true;
    // Starts at the last corner heading for the first, as the shipped drones do.
    drone->GetTransform()->SetPosition({cx - side / 2, height, cz + side / 2});
    // The start shares its z with the first corner and lies one side length short of it in x, so a
    // yaw of 90 degrees points the nose along +x. Drone 0 starts at x -2600 and heads for x -600.
    drone->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    if (auto* ai = drone->GetComponent<AIController>()) ai->wptList = route;
}

}  // namespace

void StartRangeFlight(engine::Runtime& runtime) {
    // Redirected before the scene loads, so that files go to a temporary folder; the directory is
    // created afterwards because FilesDirectory must already give the new path.
    engine::Device::OverrideFilesDirectory((std::filesystem::temp_directory_path() / "nimbo-bench").string());
    std::filesystem::create_directories(engine::Device::FilesDirectory());
    // Seeded before loading, so that random draws made while the scene loads repeat from run to
    // run too.
    engine::Random::InitState(1);
    // The dispatcher and the pools outlive a runtime, so whatever an earlier range in this process
    // left there is dropped before new objects appear.
    engine::MessageDispatcher::Instance().Clear();
    engine::ObjectPools::Clear();
    engine::SceneManager::LoadScene("RangeFlight");
    if (FlightTranscript* t = engine::FindInLiveScenes<FlightTranscript>()) t->mPrint = false;
    runtime.Frame(kFrame);  // the range loads and the player's aircraft is placed
}

BusyRange::BusyRange(const BusyRangeSize& size, int warmFrames)
    : mRuntime(std::make_unique<engine::Runtime>()) {
    StartRangeFlight(*mRuntime);

    engine::Scene* range = mRuntime->GetSceneByName("FlightRange");
    engine::GameObject* busy = engine::GameObject::CreateIn(range, "Busy");
    const bool mission = size.mMission;
    // Templates are fetched before anything is placed. If a needed one is missing, the constructor
    // returns early with the plain range flight: no drones, guns, vehicles, HUD or warm-up frames.
    // The marker and the rig are required only for a mission.
    engine::GameObject* droneTemplate =
        engine::Resources::LoadTemplate(mission ? "Missions/Drone" : "Aircraft/Drone");
    engine::GameObject* gunTemplate =
        engine::Resources::LoadTemplate(mission ? "Missions/AAGun" : "AAA/AAAGun");
    engine::GameObject* targetTemplate =
        engine::Resources::LoadTemplate(mission ? "Missions/Vehicle" : "Targets/Vehicle");
    engine::GameObject* markerTemplate =
        mission ? engine::Resources::LoadTemplate("Missions/Marker") : nullptr;
    engine::GameObject* rigTemplate = mission ? engine::Resources::LoadTemplate("Missions/Rig") : nullptr;
    if (!busy || !droneTemplate || !gunTemplate || !targetTemplate ||
        (mission && (!markerTemplate || !rigTemplate)))
        return;
    if (mission) engine::Instantiate(rigTemplate, busy->GetTransform())->SetName("MissionRig");
    for (int i = 0; i < size.mDrones; ++i) {
        engine::GameObject* drone = engine::Instantiate(droneTemplate, busy->GetTransform());
        drone->SetName("BusyDrone" + std::to_string(i));
        AddDrone(drone, busy, i, mission);
    }
    // Guns on a ring of 1.2 km round the runway: the take-off and the circuit pass within range.
    for (int i = 0; i < size.mGuns; ++i) {
        // Even spacing by angle: with 4 guns, gun 1 stands at 90 degrees, at x 0 and z 1200.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(std::max(size.mGuns, 1));
        const engine::Vector3 p(1200 * std::cos(a), 0, 1200 * std::sin(a));
        engine::Instantiate(gunTemplate, p, engine::Quaternion::identity(), busy->GetTransform())
            ->SetName("BusyGun" + std::to_string(i));
    }
    // Vehicles on a square grid 60 m apart west of the runway.
    const int columns =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(size.mTargets)))));
    for (int i = 0; i < size.mTargets; ++i) {
        // Fills row by row. Ten vehicles give 4 columns, so vehicle 9 is in column 1 of row 2, at
        // x -360 and z -1380.
        const engine::Vector3 p(-300 - static_cast<float>(i % columns) * 60, 0,
                                -1500 + static_cast<float>(i / columns) * 60);
        // As 37 shares no factor with 360, the headings differ for the first 360 vehicles; vehicle
        // 10 faces 10 degrees.
        engine::GameObject* target = engine::Instantiate(
            targetTemplate, p, engine::Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0),
            busy->GetTransform());
        target->SetName("BusyTarget" + std::to_string(i));
        if (mission) engine::Instantiate(markerTemplate, target->GetTransform())->SetName("Marker");
    }
    // Comes after the drones, which ShowHud looks up by name, and before the warm-up, so that
    // those frames include the HUD. ShowHud steps one frame itself, so a mission range has run one
    // frame more than warmFrames asks for.
    if (mission) ShowHud();
    for (int i = 0; i < warmFrames; ++i)
        Frame();
}

BusyRange::~BusyRange() {
    // Reset by hand because a member is destroyed only after the destructor's body: the runtime
    // has to go before the pools are cleared, not after.
    mRuntime.reset();
    engine::ObjectPools::Clear();
}

// Needs the range flight loaded and stepped once, since it takes the aircraft and the multiplexer
// from the live scenes. Without a RangeFlight the controller gets a null aircraft.
GameLogic* MakeControllerOverRangeFlight() {
    auto* logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    const RangeFlight* flight = engine::FindInLiveScenes<RangeFlight>();
    logic->mPlayerAircraft = flight ? flight->mAircraft.Get() : nullptr;
    logic->mPlayerInputMultiplexer = engine::FindInLiveScenes<AircraftInputMultiplexer>();
    auto* controls = engine::GameObject::Create("PlayerControls")->AddComponent<AircraftControllerScreen>();
    // The control screen and the game logic share one multiplexer, the one found in the range.
    controls->inputMultiplexer = logic->mPlayerInputMultiplexer.Get();
    logic->mPlayerControllerScreen = controls;
    engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>()->SetPointerFeed(nullptr);
    engine::GameObject::Create("Menus")->AddComponent<ScreenRegistry>();
    return logic;
}

void BusyRange::ShowHud() {
    // The game controller over the range flight's aircraft, the screens and the HUD on top, with
    // the mission clock running and a pointer to each of the first ten drones.
    MakeControllerOverRangeFlight();
    // The drones already exist here, so this frame moves them as well as running the new menu
    // objects once before a screen is pushed.
    Frame();
    mHud = PushScreenAs<MenuGameRunning>(MenuGameRunning::NAME);
    // Without a HUD screen the clock, message and pointers are skipped, and HudShown reports
    // false.
    if (!mHud) return;
    mHud->mHudClock->StartStopwatch();
    mHud->mHudClock->Show();
    mHud->SetHudMessage("Destroy the convoy and the guns");
    mHud->DirectionPointerShow(true);
    // The path repeats the names given in the constructor; a renamed parent or drone would
    // silently lose its pointer. With 4 drones, indices 4 to 9 find nothing and are passed over.
    for (int i = 0; i < 10; ++i)
        if (engine::GameObject* drone = engine::GameObject::Find("Busy/BusyDrone" + std::to_string(i)))
            mHud->DirectionPointerAdd(drone->GetTransform());
}

bool BusyRange::HudShown() const {
    return mHud && mHud->GetGameObject()->ActiveInHierarchy();
}

void BusyRange::Frame() {
    mRuntime->Frame(kFrame);
}

// Looked up afresh on each call. A missing RangeFlight counts as not flying, as does one whose
// mEnding has been filled in.
bool BusyRange::PlayerFlying() const {
    const RangeFlight* flight = engine::FindInLiveScenes<RangeFlight>();
    return flight && flight->mEnding.empty();
}

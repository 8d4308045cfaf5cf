// MissionBase: the helpers that mission scripts call to show texts, drive the HUD's pointer ring,
// clock and help prompts, switch cameras and read or command the player aircraft.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/text/Localization.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftInputMultiplexer.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/input/AircraftControllerScreen.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/audio/ZennMusicPlayer.hpp"
#include "framework/camera/CamBase.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "missions/MissionBase.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/instruments/HudClock.hpp"

namespace {

engine::Transform* TransformOf(engine::GameObject* o) {
    return o ? o->GetTransform() : nullptr;
}

// Either the HUD screen or its clock may be missing. Both cases give null, which turns the clock
// helpers below into no-ops and makes StopTimer() return 0.
HudClock* ClockOf(MenuGameRunning* hud) {
    return hud ? hud->mHudClock.Get() : nullptr;
}

}  // namespace

// ---- texts ----

void MissionBase::FlashMessage(const std::string& msg) {
    // The argument is a term key such as "FlashMessages/FLASH_CHECKPOINT", looked up before it
    // reaches the HUD. Without a HUD screen the message is dropped, not kept for later.
    if (MenuGameRunning* hud = mMgr.Get()) hud->FlashMessage(engine::Localization::Get(msg));
}

void MissionBase::FlashWarning(const std::string& msg) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->FlashWarning(engine::Localization::Get(msg));
}

void MissionBase::RewardMessage(const std::string& msg) {
    // Unlike the two flashes above, the text is handed on as it is, with no term lookup at this
    // point.
    if (MenuGameRunning* hud = mMgr.Get()) hud->RewardMessage(msg);
}

// ---- HUD screen ----

void MissionBase::ShowScrambleHud() {
    if (MenuGameRunning* hud = mMgr.Get()) hud->ShowScrambleHud(true);
}

void MissionBase::ShowSpeedToggle(bool flag) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->ActivateSpeedToggle(flag);
}

// ---- direction pointers ----

void MissionBase::DirectionPointerShow(bool flag) {
    if (MenuGameRunning* hud = mMgr.Get()) hud->DirectionPointerShow(flag);
}

// A null object leaves the current pointers as they were, so passing null is no way to remove
// them; DirectionPointerClear() does that. The overloads with a colour or a vector and the Add
// variants keep the same rule.
void MissionBase::DirectionPointerSet(engine::GameObject* o) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerSet(TransformOf(o));
}

void MissionBase::DirectionPointerSet(engine::GameObject* o, engine::Color c) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerSet(TransformOf(o), c);
}

void MissionBase::DirectionPointerSet(engine::GameObject* o, engine::Color c, engine::Vector3 v) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerSet(TransformOf(o), c, v);
}

// An empty name returns before the scene search. A name that is not found also leaves the pointers
// unchanged, so a mistyped name shows up only as a pointer that did not move.
void MissionBase::DirectionPointerSet(const std::string& targetName) {
    if (targetName.empty()) return;
    if (engine::GameObject* o = engine::GameObject::Find(targetName)) DirectionPointerSet(o);
}

void MissionBase::DirectionPointerAdd(engine::GameObject* o) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerAdd(TransformOf(o));
}

void MissionBase::DirectionPointerAdd(engine::GameObject* o, engine::Color c) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerAdd(TransformOf(o), c);
}

void MissionBase::DirectionPointerAdd(engine::GameObject* o, engine::Color c, engine::Vector3 v) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerAdd(TransformOf(o), c, v);
}

// The pointer is identified by the object's transform, so pass the same object that was set or
// added, not its parent or child.
void MissionBase::DirectionPointerRemove(engine::GameObject* o) {
    MenuGameRunning* hud = mMgr.Get();
    if (hud && o) hud->DirectionPointerRemove(TransformOf(o));
}

void MissionBase::DirectionPointerClear() {
    if (MenuGameRunning* hud = mMgr.Get()) hud->DirectionPointerClear();
}

// ---- mission clock ----

void MissionBase::ShowClock() {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->Show();
}

void MissionBase::HideClock() {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->Hide();
}

void MissionBase::StartCountdownTimer(float time) {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->StartCountdown(time);
}

// The clock is paused before it is read, so the result is the time it stopped at. The cast drops
// the fraction: 59.9 becomes 59, and a test such as courseTime <= 59 still holds. Without a clock
// the result is 0, which looks the same as a clock standing at zero.
int MissionBase::StopTimer() {
    HudClock* clock = ClockOf(mMgr.Get());
    if (!clock) return 0;
    clock->Pause();
    return static_cast<int>(clock->GetTime());
}

void MissionBase::ResumeClock() {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->Resume();
}

void MissionBase::ResetTimer() {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->Reset();
}

void MissionBase::AddTime(float time) {
    if (HudClock* clock = ClockOf(mMgr.Get())) clock->AddTime(time);
}

// ---- help prompts ----

#define NIMBO_DEFINE_HELP_PROMPT(Name)                                      \
    void MissionBase::Show##Name##Help(bool flag) {                         \
        if (MenuGameRunning* hud = mMgr.Get()) hud->Show##Name##Help(flag); \
    }
// Expands to one Show...Help(bool) method for each name in the prompt list, each forwarding to the
// HUD method of the same name. A name added to the list therefore needs a matching method on
// MenuGameRunning, or this line no longer compiles.
NIMBO_MISSION_HELP_PROMPTS(NIMBO_DEFINE_HELP_PROMPT)
#undef NIMBO_DEFINE_HELP_PROMPT

// ---- cameras ----

void MissionBase::ActivatePostMissionCam() {
    // The switch comes before the lookups, so the view is requested even when there is no aircraft
    // to aim the camera at.
    ActivateCamera("CamPostMission");
    Zenn::CameraManager* cameras = Zenn::CameraManager::instance();
    CameraHelper* camera = cameras ? cameras->Find("CamPostMission") : nullptr;
    AircraftBase* aircraft = PlayerAircraft();
    if (!camera || !aircraft) return;
    engine::GameObject* go = camera->GetGameObject();
    // The rig that follows a target need not sit on the camera's own object. The search goes
    // upwards first and turns to the children only when that finds nothing; with no rig at all the
    // camera keeps its present target.
    CamBase* rig = go->GetComponentInParent<CamBase>();
    if (!rig) rig = go->GetComponentInChildren<CamBase>(true);
    if (rig) rig->SetTarget(aircraft->GetGameObject()->GetTransform());
}

// ---- player aircraft ----

void MissionBase::EnableAircraft() {
    // The object is made active before its physics is enabled. The physics call is made even when
    // no aircraft was found here.
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->GetGameObject()->SetActive(true);
    EnableAircraftPhysics();
}

void MissionBase::LevelAircraft() {
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->LevelOut();
}

void MissionBase::PositionPlayer(AircraftStartPoint* sp) {
    GameLogic* game = mGame.Get();
    AircraftBase* aircraft = PlayerAircraft();
    if (game && aircraft && sp) game->PositionAircraftAtStartpoint(aircraft, sp);
}

// Without an aircraft this and the next two getters return 0, the same value as for one standing
// on the ground. Code that must tell the two apart has to check PlayerAircraft() itself, as
// LandedInZone() does.
float MissionBase::GetAgl() const {
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft ? aircraft->Agl() : 0.0f;
}

float MissionBase::GetAirspeed() const {
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft ? aircraft->Airspeed() : 0.0f;
}

float MissionBase::GetThrottle() const {
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft ? aircraft->GetThrottle() : 0.0f;
}

// Despite its name, percent is a fraction from 0 to 1: 0.5 is half throttle, while 50 is clamped
// to 1. The value goes to the input multiplexer, whereas GetThrottle() asks the aircraft.
void MissionBase::SetThrottle(float percent) {
    GameLogic* game = mGame.Get();
    AircraftInputMultiplexer* input = game ? game->GetAircraftInputMultiplexer() : nullptr;
    if (input) input->SetThrottle(std::clamp(percent, 0.0f, 1.0f));
}

void MissionBase::SetFlaps(bool state) {
    GameLogic* game = mGame.Get();
    AircraftControllerScreen* screen = game ? game->GetAircraftControllerScreen() : nullptr;
    if (screen) screen->SetFlaps(state);
}

// False also means that there is no aircraft, so it does not prove that the gear is up.
bool MissionBase::GetGearDown() const {
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft && aircraft->GetGearDown();
}

void MissionBase::SetFlightDeckWind(float speed) {
    if (AircraftBase* aircraft = PlayerAircraft()) aircraft->SetFlightDeckWind(speed);
}

bool MissionBase::AircraftHasHook() const {
    const AircraftBase* aircraft = PlayerAircraft();
    return aircraft && aircraft->HasArrestorHook();
}

uint32_t MissionBase::PlayerAircraftType() const {
    const GameLogic* game = mGame.Get();
    const AircraftInfo* info = game ? game->CurAircraftInfo() : nullptr;
    return info ? info->mUUID : 0;
}

// Takes whole factors only, so a scale between 0 and 1 cannot be asked for. The ending and the
// scripted failure pass 1.
void MissionBase::SetTimeMultiplier(int v) {
    if (GameLogic* game = mGame.Get()) game->SetTimeScale(static_cast<float>(v));
}

void MissionBase::SetActivateWeapon(int weaponType) {
    AircraftBase* aircraft = PlayerAircraft();
    AircraftWeaponSystem* weapons = aircraft ? aircraft->GetWeaponSystem() : nullptr;
    if (weapons) weapons->SetWeapon(weaponType);
}

// EMPTY is returned when the aircraft, its weapon system or an active package is missing, so
// callers need only one test for having no weapon.
int MissionBase::GetActivateWeaponType() const {
    AircraftBase* aircraft = PlayerAircraft();
    AircraftWeaponSystem* weapons = aircraft ? aircraft->GetWeaponSystem() : nullptr;
    const WeaponPackage* package = weapons ? weapons->GetActiveWeaponPackage() : nullptr;
    return package ? package->GetCategory() : PurchasablesInfo::CATEGORIES::EMPTY;
}

void MissionBase::CreateDrops(int quantity) {
    AircraftBase* aircraft = PlayerAircraft();
    AircraftWeaponSystem* weapons = aircraft ? aircraft->GetWeaponSystem() : nullptr;
    // weapons can be non-null only when aircraft is, so the aircraft needs no test of its own
    // before it is used for the drop position.
    if (weapons) weapons->CreateDrops(aircraft->GetGameObject()->GetTransform(), quantity);
}

void MissionBase::StartMissionMusic() {
    if (ZennMusicPlayer* music = GetGameObject()->GetComponent<ZennMusicPlayer>()) music->SetEnabled(true);
}

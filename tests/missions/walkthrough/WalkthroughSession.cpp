/*
 * Boots the game in process, loads one mission and plays a path's actions through it, then
 * compares the screen, fail reason, stars and profile with what the path expects. RunPath builds a
 * Session and calls Run, which sets up the global services and the runtime; Play then goes from
 * the boot through LoadMission and Do, once per action, to Check. Time passes in fixed steps, so
 * each wait is a condition tried once a frame up to a bound. The helpers share the runtime, the UI
 * driver and the mission script, and so depend on that order of calls.
 */
#include "tests/missions/walkthrough/WalkthroughSession.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/backend/BackendSdk.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiDriver.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/aircraft/AircraftStateSnapshot.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "framework/core/Classify.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/menu/MenuManager.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/AircraftInfoList.hpp"
#include "game/catalogue/MissionInfo.hpp"
#include "game/catalogue/MissionInfoList.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "game/profile/Profile.hpp"
#include "game/stats/PlayerStat.hpp"
#include "missions/MissionBase.hpp"
#include "server/InProcessTransport.hpp"
#include "tests/engine/support/TempFolder.hpp"
#include "ui/hud/MenuGameRunning.hpp"
#include "ui/hud/instruments/HudClock.hpp"
#include "ui/inflight/MenuFail.hpp"

namespace walkthrough {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Seconds in one frame, the same for the runtime and the UI driver. FramesFor rounds up to whole
// frames of this length and never goes below one: 0 s gives 1 frame, 1 s gives 60 and 1.01 s gives
// 61.
constexpr float kDt = 1.0f / 60;
// 120 s of frames, 7200 in all, as the limit for reaching the main menu.
constexpr int kBootFrames = 60 * 120;

// The button constants are paths of object names, starting at the screen's root object. Renaming
// an object on the way breaks the look-up here, though the code still compiles.
const char* const kPauseButton = "MenuGameRunning/Canvas/Hud2D/SafeZone/Gameplay/Controls/BtnPause";
const char* const kFireButton = "MenuGameRunning/Canvas/Hud2D/SafeZone/Gameplay/Controls/BtnFire";
const char* const kReturnToBase = "MenuPause/Canvas/Panel/Buttons/BtnReturnToBase";
const char* const kAbort = "MenuPause/Canvas/Panel/Buttons/BtnAbort";
// The buttons that lead on from each screen after a flight, tried in turn.
const std::vector<std::pair<std::string, std::string>>& LeaveButtons() {
    // Each row pairs a screen's name with the path of its button. Leave uses a row while its
    // screen is on top, so a further screen on the road back needs a row here; without one Leave
    // waits out its bound and fails with that screen's name.
    static const std::vector<std::pair<std::string, std::string>> buttons = {
        {"MenuMissionResults", "MenuMissionResults/Canvas/Panel/BtnContinue"},
        {"MenuRankUp", "MenuRankUp/Canvas/Panel/BtnContinue"},
        {"MenuScrambleAward", "MenuScrambleAward/Canvas/Panel/BtnContinue"},
        {"MenuScrambleResults", "MenuScrambleResults/Canvas/Panel/BtnContinue"},
        {"MenuFail", "MenuFail/Canvas/MessagePanel/BtnAbort"},
    };
    return buttons;
}
// The screens at which the road back ends: Leave stops on them, and Check does not call Leave when
// the expected screen is already one of them.
bool IsMenu(const std::string& screen) {
    return screen == "MenuMain" || screen == "MenuMissions" || screen == "MenuSpecialOps" ||
           screen == "MenuScramble";
}

// Captures the objects a link field refers to.
class LinkCapture : public engine::SaveContext {
public:
    // Called while a field is written as if for saving; the object is noted instead of being
    // looked up in a file. The number returned is the count so far, 1 for the first object and 2
    // for the second. Link uses the list and ignores the written numbers.
    engine::Json ObjectRef(const engine::Object* object) override {
        objects.push_back(object);
        return engine::Json(static_cast<int64_t>(objects.size()));
    }
    std::vector<const engine::Object*> objects;
};

// Object ids of a scene file and the paths of names they stand for.
void CollectIds(const nlohmann::json& entry, const std::string& parent,
                std::map<std::string, std::string>& ids) {
    // An entry that is no JSON object is skipped, because reading it by key further down would
    // throw.
    if (!entry.is_object()) return;
    const std::string name =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    // With the parent "Anchors" and the name "Runway" the path becomes "Anchors/Runway"; a root
    // entry has an empty parent and is just its own name, without a leading slash.
    const std::string path = parent.empty() ? name : parent + "/" + name;
    // emplace keeps the first path when an id turns up twice, so an id found in the first scene
    // read wins over the same id in the second.
    if (entry.contains("id") && entry["id"].is_string()) ids.emplace(entry["id"].get<std::string>(), path);
    if (entry.contains("children") && entry["children"].is_array())
        for (const auto& child : entry["children"])
            CollectIds(child, path, ids);
}

// One play of one path, for a single call of Run. It keeps references to the table and the path,
// so both must outlive it.
class Session {
public:
    Session(const Table& table, const Path& path, const std::string& contentRoot)
        : mTable(table), mPath(path), mContentRoot(contentRoot) {}

    void Run() {
        // The process-wide services are put into a known state before the runtime exists, because
        // booting the game already uses them. The same services are reset once the runtime has
        // gone, so that a later test in the process does not inherit them.
        engine::Resources::SetContentRoot(mContentRoot);
        engine::Platform::ResetForTests();
        // The game's files directory becomes this session's own temporary folder, so a profile
        // saved by another run is not picked up and nothing is left for the next one.
        engine::Device::OverrideFilesDirectory(mData.Path());
        // A fixed seed makes the game's random draws start from the same state on each run, so a
        // path can be repeated.
        engine::Random::InitState(1);
        engine::MessageDispatcher::Instance().Clear();
        engine::ObjectPools::Clear();
        server::InstallInProcessBackend(":memory:", mContentRoot + "/resources/Databases");
        {
            // The runtime lives in a scope of its own: it is destroyed at the closing brace, while
            // the backend transport, the content root and the files directory are still in place
            // for whatever its objects do as they go.
            engine::Runtime rt;
            mRt = &rt;
            // The driver needs the address of a runtime, which does not exist yet when the session
            // is constructed; hence the optional, filled here.
            mDriverStore.emplace(&rt, kDt);
            engine::Input::SetSource(&mInput);
            Play();
            // HasFailure covers the whole running test, so a failure recorded before this session
            // started makes the log print as well.
            if (::testing::Test::HasFailure()) DumpLog();
            // The input source points to a member of this session and the driver points to the
            // local runtime. Both are let go before the runtime is destroyed, so that neither
            // pointer dangles.
            engine::Input::SetSource(nullptr);
            mDriverStore.reset();
            mRt = nullptr;
        }
        engine::BackendSdk::Instance().SetTransport(nullptr);
        engine::ObjectPools::Clear();
        engine::MessageDispatcher::Instance().Clear();
        engine::Device::OverrideFilesDirectory("");
        engine::Platform::ResetForTests();
        // Back to the content folder compiled into the tests, as the session may have been given a
        // different root.
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    }

private:
    // ---- the road to the flight ----

    void Play() {
        ASSERT_NE(engine::SceneManager::LoadScene("Bootup"), nullptr);
        ASSERT_TRUE(Until(
            [] {
                // Both instances are looked up again on each try because they come into being
                // during the boot. The menu's name alone is not enough: the wait also lasts until
                // the logic allows saves to be pushed to the backend.
                GameLogic* logic = GameLogic::Instance();
                MenuManager* menus = MenuManager::Instance();
                return logic && menus && menus->CurMenuName() == "MenuMain" && logic->mCanPushSavesToBackend;
            },
            kBootFrames))
            << "the game did not boot to MenuMain (on '" << Top() << "')";
        mLogic = GameLogic::Instance();
        // The driver's pointer is the only one; the scripted touches stay for the mission's tap test.
        if (auto* events = engine::FindInLiveScenes<engine::EventSystem>()) events->SetPointerFeed(nullptr);
        // A failed ASSERT returns from the function it stands in and no further. The wrapper
        // around each asserting helper makes Play return too; without it the actions would run on
        // a mission that never loaded.
        ASSERT_NO_FATAL_FAILURE(LoadMission());
        for (size_t i = 0; i < mPath.actions.size(); ++i) {
            const Action& a = mPath.actions[i];
            SCOPED_TRACE("action " + std::to_string(i) + " " + a.text);
            ASSERT_NO_FATAL_FAILURE(Do(a));
            // Noted once the action has succeeded, so the trace ends with the last one that
            // worked; the failing action is named by the scoped trace above.
            Note(a.text);
        }
        Check();
    }

    void LoadMission() {
        // The catalogue the game logic holds comes first, and the shared instance stands in when
        // it has none.
        const MissionInfoList* missions =
            mLogic->mMissionInfoList ? mLogic->mMissionInfoList : MissionInfoList::Instance();
        ASSERT_NE(missions, nullptr);
        const MissionInfo* shipped = missions->FindMissionInfoByUuid(mTable.mission);
        ASSERT_NE(shipped, nullptr) << "no catalogue mission " << mTable.mission;
        // A copy, so that the table's scenes and type can replace the shipped ones without
        // altering the catalogue. It is a member because the game logic is handed its address,
        // which must stay valid until the runtime is gone.
        mRecord = *shipped;
        if (mTable.scene0) mRecord.mScene0 = *mTable.scene0;
        if (mTable.scene1) mRecord.mScene1 = *mTable.scene1;
        if (mTable.type) mRecord.mType = *mTable.type;
        const AircraftInfoList* aircraft = AircraftInfoList::Instance();
        ASSERT_NE(aircraft, nullptr);
        const AircraftInfo* flown = aircraft->GetItemFromUuid(mPath.aircraft);
        ASSERT_NE(flown, nullptr) << "no catalogue aircraft " << mPath.aircraft;
        Profile& profile = mLogic->GetProfile();
        // The path may fly an aircraft the profile does not own yet; it is added directly instead
        // of being bought through the shop.
        if (!profile.HasPurchasable(mPath.aircraft)) profile.AddPurchasable(mPath.aircraft, true);
        // Taken before the flight, so that Check can judge the difference and not the total.
        mCompletedBefore = profile.mMissionsCompleted;
        for (const std::string* scene : {&mRecord.mScene0, &mRecord.mScene1})
            ReadIds(*scene);
        // As the briefing, the aircraft selection and the upgrades leave it: the record and the
        // aircraft chosen, the hangar's aircraft gone, the loading screen in place of the menu.
        mLogic->SetCurMissionInfo(&mRecord);
        mLogic->SetCurAircraftInfo(flown);
        mLogic->DestroyHangarAircraft();
        MenuManager* menus = MenuManager::Instance();
        menus->Pop();
        ASSERT_NE(menus->Push("MenuLoadMission"), nullptr);
        // The wait of up to 3600 frames, or 60 s, needs both conditions: the logic reports the
        // mission ready, and a mission script is found in the live scenes, since the next line
        // keeps that script for the rest of the path.
        ASSERT_TRUE(Until(
            [this] { return mLogic->MissionReady() && engine::FindInLiveScenes<MissionBase>(); }, 60 * 60))
            << "the mission did not load (on '" << Top() << "')";
        mMission = engine::FindInLiveScenes<MissionBase>();
        ASSERT_NE(Aircraft(), nullptr) << "the mission has no player aircraft";
        Frames(2);
    }

    // Fills mIds from the scene's JSON file. An empty scene name, a file that cannot be opened,
    // broken JSON or a document without "objects" adds no ids and is no failure here; targets can
    // then still be found by name or path.
    void ReadIds(const std::string& scene) {
        if (scene.empty()) return;
        std::ifstream in(mContentRoot + "/scenes/" + scene + ".json");
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so a syntax error gives a discarded value, which
        // the next line tests for.
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.contains("objects")) return;
        for (const auto& entry : doc["objects"])
            CollectIds(entry, "", mIds);
    }

    // ---- actions ----

    void Do(const Action& a) {
        // The player goes for a target once the game shows it: a ring once it is the next one, any
        // other object once it is active.
        const bool aimed = a.kind == ActionKind::CHECKPOINT || a.kind == ActionKind::ENTER ||
                           a.kind == ActionKind::TRIGGER || a.kind == ActionKind::DESTROY ||
                           a.kind == ActionKind::HIT || (a.kind == ActionKind::LAND && a.target != "runway");
        // AWAIT waits for its target in any case; the aimed actions do so when their await flag is
        // set and they name a target. The landing target "runway" is left out because it stands
        // for a start point and not for an object to be found by name.
        if ((aimed && a.await && !a.target.empty()) || a.kind == ActionKind::AWAIT) {
            // A target that does not exist at all fails at once instead of using up the whole
            // wait. Inside the wait it is resolved anew on each try.
            ASSERT_NE(Resolve(a.target), nullptr) << "no object " << a.target;
            ASSERT_TRUE(Until([&] { return InPlay(Resolve(a.target)); }, FramesFor(a.within)))
                << a.target << " did not come into play within " << a.within << " s"
                << (Resolve(a.target)->GetComponent<Checkpoint>() ? " (active and CURRENT)" : " (active)");
        }
        switch (a.kind) {
            case ActionKind::AWAIT:
                break;
            case ActionKind::TAP:
                Tap();
                break;
            case ActionKind::START:
                if (a.tap) Tap();
                // Both conditions count: the HUD on top shows that the menus have given way, and
                // the RUNNING phase shows that the mission's script has started the flight.
                ASSERT_TRUE(Until(
                    [this] {
                        return Top() == MenuGameRunning::NAME && mMission &&
                               mMission->GetMissionPhase() == MissionBase::PHASE::RUNNING;
                    },
                    FramesFor(a.within)))
                    << "the flight did not start within " << a.within << " s (on '" << Top() << "')";
                break;
            case ActionKind::AIRBORNE: {
                ASSERT_NE(Aircraft(), nullptr);
                const Vector3 at = Aircraft()->GetPosition();
                // The height is measured from the ground or sea under the aircraft: over ground at
                // 20 m a height of 100 puts it at 120 m. Its place on the map and its heading stay
                // as they were.
                Fly(Vector3(at.x, Ground(at) + a.height, at.z), Heading());
                Frames(30);
                break;
            }
            case ActionKind::CHECKPOINT: {
                GameObject* ring = Resolve(a.target);
                ASSERT_NE(ring, nullptr) << "no ring " << a.target;
                engine::Transform* t = ring->GetTransform();
                // The aircraft starts 5 m before the ring and flies along the ring's forward axis,
                // so it crosses the ring in real flight. At 60 m/s, say, that takes about 5 of the
                // 30 frames that follow.
                Fly(t->GetPosition() - t->Forward() * 5.0f, t->Forward());
                Frames(30);
                break;
            }
            case ActionKind::ENTER:
            case ActionKind::TRIGGER: {
                GameObject* zone = Resolve(a.target);
                ASSERT_NE(zone, nullptr) << "no zone or trigger " << a.target;
                engine::Bounds b;
                ASSERT_TRUE(ZoneBounds(zone, b)) << a.target << " has no trigger volume";
                Vector3 at = b.center;
                // Above the ground below the middle, yet inside the volume.
                const float floor = Ground(at) + a.height * 0.3f;
                // With the ground at 0 and a height of 100 the floor is 30. A volume centred at 20
                // with its top at 50 is then entered at 30; with its top at 25 the limit is 24,
                // one metre below the top, because a point at 30 would miss the volume.
                if (at.y < floor) at.y = std::min(floor, b.max().y - 1.0f);
                // With a mover named, that object is put into the volume in place of the player's
                // aircraft, as for a trigger that watches something else.
                if (!a.mover.empty()) {
                    GameObject* mover = Resolve(a.mover);
                    ASSERT_NE(mover, nullptr) << "no object " << a.mover;
                    mover->GetTransform()->SetPosition(at);
                    // The transform was moved by hand, so the physics is brought up to date before
                    // the next frame looks for overlaps.
                    engine::Physics::SyncTransforms();
                } else {
                    Fly(at, Heading());
                }
                Frames(3);
                break;
            }
            case ActionKind::LEAVE: {
                GameObject* zone = Resolve(a.target);
                ASSERT_NE(zone, nullptr) << "no zone " << a.target;
                engine::Bounds b;
                ASSERT_TRUE(ZoneBounds(zone, b)) << a.target << " has no trigger volume";
                ASSERT_NE(Aircraft(), nullptr);
                Fly(OutsideOf(b, Aircraft()->GetPosition(), a.margin, Heading()), mLeaveDirection);
                Frames(3);
                break;
            }
            case ActionKind::LAND:
                ASSERT_NO_FATAL_FAILURE(Land(a.target));
                break;
            case ActionKind::BELLYLAND:
                ASSERT_NO_FATAL_FAILURE(BellyLand(a.target));
                break;
            case ActionKind::CRASH: {
                ASSERT_NE(Aircraft(), nullptr);
                const Vector3 at = Aircraft()->GetPosition();
                // A level heading of length 1 with 1.5 down points the nose about 56 degrees below
                // the horizon. At 70 m/s the aircraft sinks at about 58 m/s, so the 40 m take
                // roughly 0.7 s, well inside the 5 s allowed.
                const Vector3 nose = (Heading() + Vector3(0, -1.5f, 0)).Normalized();
                Place(Vector3(at.x, Ground(at) + 40, at.z), nose, nose * 70.0f, false, 0.8f, false);
                // An aircraft that no longer exists counts as crashed too; the test for it also
                // keeps the crash state from being read through a null pointer.
                ASSERT_TRUE(Until(
                    [this] {
                        return !Aircraft() || Aircraft()->GetCrashState() != AircraftBase::CrashState::NONE;
                    },
                    FramesFor(5)))
                    << "the aircraft flew into the ground without crashing";
                break;
            }
            case ActionKind::DESTROY:
            case ActionKind::HIT:
                ASSERT_NO_FATAL_FAILURE(Damage(a));
                break;
            case ActionKind::PHOTOGRAPH:
                Photograph();
                break;
            case ActionKind::HEALTH_ZERO: {
                ASSERT_NE(Aircraft(), nullptr);
                DamageTaker* taker = Aircraft()->GetGameObject()->GetComponent<DamageTaker>();
                ASSERT_NE(taker, nullptr) << "the player aircraft takes no damage";
                // One point more than the hit points and the armour together: 100 points behind an
                // armour of 20 give 121. No attacker is named, so the damage is not credited to
                // anyone.
                taker->DoDamage(taker->GetCurHitPoints() + taker->Armor() + 1, nullptr, nullptr,
                                ProjectileType::AAA, true);
                Frames(2);
                break;
            }
            case ActionKind::WAIT:
                WaitGame(a.seconds);
                break;
            case ActionKind::CLOCK: {
                // Setting the HUD's clock lets a path reach a time limit without playing through
                // the minutes before it.
                ASSERT_TRUE(mMission && mMission->mMgr && mMission->mMgr->mHudClock) << "no HUD clock to set";
                mMission->mMgr->mHudClock->SetClock(a.seconds);
                break;
            }
            case ActionKind::QUIT: {
                ASSERT_EQ(Top(), MenuGameRunning::NAME) << "pausing needs the HUD";
                ASSERT_TRUE(TapWhenReady(kPauseButton, FramesFor(3)));
                ASSERT_TRUE(Until([] { return Top() == "MenuPause"; }, FramesFor(2))) << "no pause screen";
                // Leaving is "return to base" or "abort", whichever the screen offers.
                Frames(FramesFor(1));
                // The choice falls once, after the second's wait: if "return to base" cannot be
                // touched by then, the abort button gets up to 3 s to become ready.
                ASSERT_TRUE(
                    TapWhenReady(Driver().CanTouch(kReturnToBase).ok ? kReturnToBase : kAbort, FramesFor(3)));
                break;
            }
            case ActionKind::THROTTLE:
                ASSERT_NE(Aircraft(), nullptr);
                Aircraft()->SetThrottle(a.value);
                Frames(2);
                break;
            case ActionKind::FIRE: {
                // The press is asserted before the hold, so a blocked button ends the action at
                // once, with the driver's reason in the message.
                const engine::UiResult pressed = Driver().Press(kFireButton);
                ASSERT_TRUE(pressed.ok) << "the fire button: " << pressed.reason;
                Frames(FramesFor(a.seconds));
                Driver().Release();
                Frames(2);
                break;
            }
            case ActionKind::WEAPON: {
                ASSERT_NE(Aircraft(), nullptr);
                AircraftWeaponSystem* weapons = Aircraft()->GetWeaponSystem();
                ASSERT_NE(weapons, nullptr) << "the aircraft has no weapon system";
                weapons->SetWeapon(a.category);
                Frames(1);
                break;
            }
        }
    }

    void Tap() {
        // This touch goes through the scripted input and not through the UI driver, so it presses
        // no button. The frames after it give the touch time to go down and come up again.
        mInput.At(0).TouchDown(0, {40, 40}).Wait().TouchUp(0);
        Frames(3);
    }

    // The aircraft at `at` in level flight along `heading`, at its cruise speed, gear up.
    void Fly(Vector3 at, Vector3 heading) {
        AircraftBase* aircraft = Aircraft();
        if (!aircraft) return;
        // A heading too short to be normalised is replaced by the world's +z, so the aircraft
        // always gets a usable direction.
        const Vector3 h = heading.Magnitude() > 0.001f ? heading.Normalized() : Vector3(0, 0, 1);
        Place(at, h, h * aircraft->mCruiseVelocity, false, 1, false);
        aircraft->SetThrottle(1);  // the player's own throttle too, which the flight keeps
    }

    // Sets position, attitude, velocity, throttle and gear in a single step through a state
    // snapshot, without flying there. The nose must be neither zero nor straight up or down, since
    // the rotation is built from it and the up vector. Without an aircraft nothing happens.
    void Place(Vector3 at, Vector3 nose, Vector3 velocity, bool gear, float throttle, bool onGround) {
        AircraftBase* aircraft = Aircraft();
        if (!aircraft) return;
        AircraftStateSnapshot s;
        s.mPosition = at;
        s.mRotation = Quaternion::LookRotation(nose, Vector3::up());
        s.mVelocity = velocity;
        s.mThrottle = throttle;
        s.mGear = gear;
        aircraft->SetStateSnapshot(s, onGround, false);
    }

    void Land(const std::string& target) {
        ASSERT_NE(Aircraft(), nullptr);
        Vector3 at;
        ASSERT_TRUE(GroundSpot(target, at)) << "nowhere to land for " << target;
        // The gear goes down in the air (it cannot be lowered on the ground), then the aircraft
        // stands on its wheels.
        Place(at + Vector3(0, 60, 0), Heading(), Vector3::zero(), true, 0, false);
        // The start point's height above its ground is reused at the landing spot, so the wheels
        // meet the surface and are neither sunk into it nor dropped onto it.
        Place(at + Vector3(0, WheelHeight(), 0), Heading(), Vector3::zero(), true, 0, true);
        Aircraft()->SetThrottle(0);
        // The wheels settle; it rolls out to a stop (idle thrust may keep it creeping: that is the
        // aircraft's own doing and the zone's stop test judges it).
        Until([this] { return !Aircraft() || (Aircraft()->Airspeed() <= 1.0f && Aircraft()->OnGround()); },
              FramesFor(10));
        // Half a second more for the zone to notice the stop. The result of the wait above is
        // deliberately not asserted, so an aircraft that is still creeping after 10 s goes on to
        // this line as well.
        Frames(30);
    }

    void BellyLand(const std::string& target) {
        ASSERT_NE(Aircraft(), nullptr);
        Vector3 at;
        ASSERT_TRUE(GroundSpot(target.empty() ? "runway" : target, at)) << "nowhere to land for " << target;
        const Vector3 h = Heading();
        // Gear up and throttle closed, 2.5 m above the ground with 25 m/s forward and 2 m/s down.
        // At that sink rate alone the touch comes after about 1.25 s, inside the 5 s limit.
        Place(at + Vector3(0, 2.5f, 0), h, h * 25.0f + Vector3(0, -2, 0), false, 0, false);
        ASSERT_TRUE(Until(
            [this] { return !Aircraft() || Aircraft()->GetCrashState() != AircraftBase::CrashState::NONE; },
            FramesFor(5)))
            << "the aircraft touched down on its belly without a skid";
    }

    // How high the aircraft stands on its wheels: the script's ground start point above the
    // ground below it (the scene places that point for the aircraft it starts).
    float WheelHeight() const {
        if (mMission)
            for (const auto& sp : mMission->mStartPoints)
                if (sp && sp->mOnGround) {
                    const Vector3 p = sp->GetTransform()->GetPosition();
                    // A start point at 12.4 m over ground at 11 m gives 1.4 m. A point below the
                    // ground gives 0, so Land never places the aircraft under the surface; a
                    // mission without a ground start gives 0 as well.
                    return std::max(0.0f, p.y - Ground(p));
                }
        return 0;
    }

    // A ground point: the runway (the script's first start point on the ground) or a zone's middle.
    bool GroundSpot(const std::string& target, Vector3& out) {
        if (target == "runway") {
            // The empty vector lets the loop run zero times when there is no mission, and the
            // function then returns false. On false the caller's point has not been written and
            // must not be used.
            for (const auto& sp :
                 mMission ? mMission->mStartPoints : std::vector<engine::Ref<AircraftStartPoint>>{})
                if (sp && sp->mOnGround) {
                    const Vector3 p = sp->GetTransform()->GetPosition();
                    out = Vector3(p.x, Ground(p), p.z);
                    return true;
                }
            return false;
        }
        GameObject* zone = Resolve(target);
        engine::Bounds b;
        if (!zone || !ZoneBounds(zone, b)) return false;
        out = Vector3(b.center.x, Ground(b.center), b.center.z);
        return true;
    }

    void Damage(const Action& a) {
        // Exactly one source is used, in the order target, link, group: a named target hides a
        // link, and a link hides a group.
        std::vector<GameObject*> targets;
        if (!a.target.empty()) {
            GameObject* go = Resolve(a.target);
            ASSERT_NE(go, nullptr) << "no object " << a.target;
            targets.push_back(go);
        } else if (!a.link.empty()) {
            targets = Link(a.link);
            ASSERT_FALSE(targets.empty()) << "the link " << a.link << " holds no object";
        } else {
            targets = Group(a.group);
            ASSERT_FALSE(targets.empty()) << "no live member of the group " << a.group;
        }
        // A count of 0 takes all the targets, 3 out of 5 takes the first three in the order found,
        // and a count larger than the list changes nothing.
        if (a.count > 0 && static_cast<size_t>(a.count) < targets.size())
            targets.resize(static_cast<size_t>(a.count));
        GameObject* player = Aircraft() ? Aircraft()->GetGameObject() : nullptr;
        for (GameObject* go : targets) {
            DamageTaker* taker = TakerOf(go);
            ASSERT_NE(taker, nullptr) << go->GetName() << " takes no damage";
            const float amount =
                a.kind == ActionKind::DESTROY ? taker->GetCurHitPoints() + taker->Armor() + 1 : a.damage;
            // The player's object is passed as the attacker, so the game can credit the hit to the
            // player; it is null when there is no aircraft.
            taker->DoDamage(amount, player, nullptr, static_cast<ProjectileType>(a.weapon), false);
            if (a.kind == ActionKind::DESTROY) {
                EXPECT_LE(taker->GetCurHitPoints(), 0) << go->GetName() << " outlived its destruction";
            }
            // A frame after each target lets the game handle the losses one by one and not all in
            // the same frame.
            Frames(1);
        }
    }

    void Photograph() {
        AircraftBase* aircraft = Aircraft();
        AircraftWeaponSystem* weapons = aircraft ? aircraft->GetWeaponSystem() : nullptr;
        // Each weapon package is looked at, and with no aircraft or no weapon system the loop does
        // not run, so the flag stays false and the photograph is sent as a message.
        bool camera = false;
        for (int32_t i = 0; weapons && i < weapons->GetNumWeaponPackages(); ++i)
            if (const WeaponPackage* p = weapons->GetWeaponPackage(i))
                camera = camera || p->mCategory == PurchasablesInfo::CATEGORIES::CAMERA;
        if (!camera) {
            // No camera aboard: the shot the camera would report.
            MsgPlayerPhotograph::Send();
            Frames(1);
            return;
        }
        // The camera made current, then the HUD's fire button held for a moment.
        weapons->SetWeapon(PurchasablesInfo::CATEGORIES::CAMERA);
        Frames(1);
        const engine::UiResult pressed = Driver().Press(kFireButton);
        EXPECT_TRUE(pressed.ok) << "the fire button: " << pressed.reason;
        Frames(3);
        // Only a press that succeeded is released; a failed one has already been reported, and the
        // path goes on.
        if (pressed.ok) Driver().Release();
        Frames(1);
    }

    // ---- the outcome ----

    void Check() {
        const Expect& e = mPath.expect;
        const int bound = FramesFor(e.within);
        if (e.screen == MenuGameRunning::NAME) {
            // A flight that should go on has no event to wait for, so the whole time is played out
            // before the HUD and the mission are checked. Stopping early would miss an ending that
            // comes late.
            Frames(bound);
            EXPECT_EQ(Top(), MenuGameRunning::NAME) << "the flight was to go on";
            EXPECT_FALSE(mMission && mMission->EndingStarted()) << "the mission ended";
            if (e.warning) {
                const MenuGameRunning* hud = mMission ? mMission->mMgr.Get() : nullptr;
                ASSERT_NE(hud, nullptr);
                const GameObject* warning = hud->mHudPlayAreaWarning.Get();
                EXPECT_EQ(warning && warning->ActiveInHierarchy(), *e.warning) << "the play-area warning";
            }
        } else {
            // Any other screen is awaited and the wait ends on the first frame it is on top, so
            // the checks below see the game at that moment.
            ASSERT_TRUE(Until([&] { return Top() == e.screen; }, bound))
                << "stuck: '" << e.screen << "' did not come within " << e.within
                << " s of the last action (on '" << Top() << "'" << FailNote() << ")";
        }
        const int32_t fail = mMission ? static_cast<int32_t>(mMission->GetFailState()) : -1;
        // An expectation without a fail reason is turned into -1, the number that also stands for
        // a missing mission one line up.
        const std::string expected = FailReasonName(e.fail.value_or(-1));
        if (e.fail) {
            // The mission's reason and the one the fail screen shows.
            const MenuFail* screen = engine::FindInLiveScenes<MenuFail>();
            const std::string shown = screen ? FailReasonName(screen->mFailState) : "no fail screen";
            // Both reasons are joined into one text, so a single comparison covers them and a
            // mismatch shows at a glance whether the mission or the screen differs.
            EXPECT_EQ(FailReasonName(fail) + ", shown " + shown, expected + ", shown " + expected)
                << "the fail reason";
        } else {
            EXPECT_EQ(FailReasonName(fail), expected) << "the fail reason";
        }
        EXPECT_EQ(FlightStars(), e.stars) << "stars of the flight";
        // The capture has been running since the session was constructed, so an error logged
        // during the boot or the loading fails the path too. Each such entry is reported and the
        // checks go on.
        for (const engine::LogEntry& entry : mLog.Entries())
            if (entry.level >= engine::LogLevel::Error)
                ADD_FAILURE() << "the game logged an error: " << entry.text;
        // The flight is still under way, so there is no road back to follow and no result in the
        // profile to compare.
        if (e.screen == MenuGameRunning::NAME) return;
        if (e.leave && !IsMenu(e.screen)) {
            ASSERT_NO_FATAL_FAILURE(Leave());
        }
        if (e.returns) {
            EXPECT_EQ(Top(), *e.returns) << "the road back ends elsewhere";
        }
        EXPECT_EQ(ProfileStars(), e.profileStars) << "stars in the profile";
        // The difference must be exactly 1 for a completed mission, so counting it twice fails as
        // surely as not counting it.
        EXPECT_EQ(mLogic->GetProfile().mMissionsCompleted - mCompletedBefore, e.completed ? 1 : 0)
            << "missions completed";
    }

    // Through the screens that follow the flight, as the player taps on, to a menu.
    void Leave() {
        const int bound = FramesFor(120);
        for (int i = 0; i < bound && !IsMenu(Top()); ++i) {
            // At most one tap is made per frame, and the top screen is read again on the next one,
            // because a tap may have replaced it. A button that cannot be touched yet is simply
            // tried again until the 120 s are over.
            for (const auto& [screen, button] : LeaveButtons())
                if (Top() == screen && Driver().CanTouch(button).ok) {
                    Driver().Tap(button);
                    break;
                }
            Frames(1);
        }
        ASSERT_TRUE(IsMenu(Top())) << "the road back to the menus is stuck on '" << Top() << "'";
    }

    std::vector<int32_t> FlightStars() {
        std::vector<int32_t> stars;
        // Star numbers start at 1 and indices at 0: flags set at the indices 0 and 2 give the list
        // 1, 3. Without a statistics component the list is empty.
        if (PlayerStat* stat = mLogic->GetPlayerStat())
            for (size_t i = 0; i < stat->mMissionStars.size(); ++i)
                if (stat->mMissionStars[i]) stars.push_back(static_cast<int32_t>(i) + 1);
        return stars;
    }

    std::vector<int32_t> ProfileStars() {
        std::vector<int32_t> stars;
        for (int32_t i = 0; i < 5; ++i)
            if (mLogic->GetProfile().HasStar(mRecord.mRegion, mRecord.mSeq, i)) stars.push_back(i + 1);
        return stars;
    }

    std::string FailNote() const {
        if (!mMission || mMission->GetFailState() == kNoFailState) return "";
        return ", failed with " + FailReasonName(static_cast<int32_t>(mMission->GetFailState()));
    }

    // ---- scene look-ups ----

    // An object by scene id, by path of names, or by name (active or not).
    GameObject* Resolve(const std::string& target) const {
        // A scene id is translated to its path first. If the id is unknown, or nothing is found at
        // its path, the target itself is tried as a path or name.
        const auto id = mIds.find(target);
        if (id != mIds.end())
            if (GameObject* go = engine::UiDriver::Find(id->second)) return go;
        return engine::UiDriver::Find(target);
    }

    static bool InPlay(GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return false;
        // A ring can be active long before it is its turn, so a Checkpoint must also be the
        // current one. For an object without that component being active is enough.
        const Checkpoint* ring = go->GetComponent<Checkpoint>();
        return !ring || ring->Mode() == Checkpoint::MODE::CURRENT;
    }

    // The objects a link field of the mission script holds (one, or a list).
    std::vector<GameObject*> Link(const std::string& field) const {
        std::vector<GameObject*> out;
        if (!mMission) return out;
        // typeid on a reference to the script gives its real class and not MissionBase. The field
        // is therefore looked up in the type that registered it, such as mTargets in
        // WalkFixtureMission.
        const MissionBase& script = *mMission.Get();
        const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(script)));
        const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
        EXPECT_NE(info, nullptr) << "the mission script has no field " << field;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and the empty list is returned here.
        if (!info) return out;
        LinkCapture capture;
        info->Write(mMission.Get(), capture);
        // An empty reference is captured as null, and both casts then give null, so it drops out.
        // A reference to a component stands for the object that carries it.
        for (const engine::Object* o : capture.objects) {
            auto* object = const_cast<engine::Object*>(o);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                out.push_back(go);
            } else if (auto* c = dynamic_cast<engine::Component*>(object)) {
                out.push_back(c->GetGameObject());
            }
        }
        return out;
    }

    // The live objects whose Classify carries every bit of the mask and that can still be hurt.
    static std::vector<GameObject*> Group(int32_t mask) {
        std::vector<GameObject*> out;
        engine::Runtime* rt = engine::Runtime::Current();
        // A std::function and not a plain lambda, because the visit has to call itself for the
        // children. Parents come before their children, which fixes the order in which Damage cuts
        // the list down to its count.
        std::function<void(GameObject*)> visit = [&](GameObject* go) {
            const Classify* c = go->GetComponent<Classify>();
            const DamageTaker* taker = go->GetComponent<DamageTaker>();
            if (go->ActiveInHierarchy() && c && c->Is(mask) && taker && taker->GetCurHitPoints() > 0)
                out.push_back(go);
            for (size_t i = 0; i < go->GetTransform()->ChildCount(); ++i)
                visit(go->GetTransform()->GetChild(i)->GetGameObject());
        };
        // The scene tests sit in the inner loop's condition: for a scene that is not loaded, or
        // for the store of templates, the loop ends before its first root. Templates are therefore
        // never damaged in place of their live copies.
        for (engine::Scene* scene : rt->GetScenes())
            for (size_t i = 0; scene->IsLoaded() && !scene->IsTemplateStore() && i < scene->RootCount(); ++i)
                visit(scene->GetRoot(i));
        return out;
    }

    static DamageTaker* TakerOf(GameObject* go) {
        // The object's own component comes first; a child's is the fallback for a target that
        // carries its health on a part below the root.
        if (DamageTaker* own = go->GetComponent<DamageTaker>()) return own;
        return go->GetComponentInChildren<DamageTaker>();
    }

    // The bounds of the object's trigger collider (its own or a child's).
    static bool ZoneBounds(GameObject* zone, engine::Bounds& out) {
        // The first trigger collider in the list decides; solid colliders are passed over, since
        // their bounds are not the zone. When none is found, `out` keeps its old value.
        std::vector<engine::Collider*> colliders = zone->GetComponentsInChildren<engine::Collider>(true);
        for (engine::Collider* c : colliders)
            if (c->GetIsTrigger()) {
                out = c->GetBounds();
                return true;
            }
        return false;
    }

    // A point `margin` past the face of the box nearest to `from` (the floor excepted), with the
    // outward direction kept for the flight out.
    Vector3 OutsideOf(const engine::Bounds& b, Vector3 from, float margin, Vector3 heading) {
        const Vector3 lo = b.min(), hi = b.max();
        struct Face {
            float distance;
            Vector3 point;
            Vector3 out;
        };
        // From inside the box the smallest distance marks the nearest face; a point already past a
        // face has a negative distance there, so that face wins. In a box with x from 0 to 100, a
        // point at x 90 and a margin of 20 go to x 120, if no other face is closer than 10.
        const Face faces[] = {
            {hi.x - from.x, Vector3(hi.x + margin, from.y, from.z), Vector3(1, 0, 0)},
            {from.x - lo.x, Vector3(lo.x - margin, from.y, from.z), Vector3(-1, 0, 0)},
            {hi.z - from.z, Vector3(from.x, from.y, hi.z + margin), Vector3(0, 0, 1)},
            {from.z - lo.z, Vector3(from.x, from.y, lo.z - margin), Vector3(0, 0, -1)},
            {hi.y - from.y, Vector3(from.x, hi.y + margin, from.z), heading},
        };
        const Face* best = &faces[0];
        for (const Face& f : faces)
            if (f.distance < best->distance) best = &f;
        mLeaveDirection = best->out.y != 0 || best->out.x != 0 || best->out.z != 0 ? best->out : heading;
        return best->point;
    }

    // Height of the ground or sea below a point (0 when nothing is below).
    static float Ground(Vector3 at) {
        // The ray starts at 10000 m whatever the height of the point, so a point under the terrain
        // still gets the surface above it, and it reaches down to -10000. The higher of land and
        // water is hit first. Triggers are ignored, or a zone's volume could pass for ground.
        engine::RaycastHit hit;
        const int mask = (1 << engine::Layer::Terrain) | (1 << engine::Layer::Water);
        if (engine::Physics::Raycast(Vector3(at.x, 10000, at.z), Vector3(0, -1, 0), hit, 20000, mask,
                                     engine::QueryTriggerInteraction::Ignore))
            return hit.point.y;
        return 0;
    }

    Vector3 Heading() const {
        AircraftBase* aircraft = Aircraft();
        if (!aircraft) return Vector3(0, 0, 1);
        const Vector3 f = aircraft->GetTransform()->Forward();
        // The climb or dive is taken out, leaving a level direction of length 1. An aircraft
        // pointing almost straight up or down has no usable level part and gets +z.
        const Vector3 level(f.x, 0, f.z);
        return level.Magnitude() > 0.01f ? level.Normalized() : Vector3(0, 0, 1);
    }

    // Valid between the emplace and the reset in Run; outside that stretch the optional is empty
    // and must not be dereferenced.
    engine::UiDriver& Driver() { return *mDriverStore; }
    AircraftBase* Aircraft() const { return mLogic ? mLogic->PlayerAircraft() : nullptr; }
    static std::string Top() {
        MenuManager* menus = MenuManager::Instance();
        // Empty while there is no menu manager, so a comparison with a screen's name is false and
        // a message still prints.
        return menus ? menus->CurMenuName() : std::string();
    }

    // ---- frames ----

    static int FramesFor(float seconds) { return std::max(1, static_cast<int>(std::ceil(seconds / kDt))); }
    void Frames(int n) {
        for (int i = 0; i < n && mRt; ++i)
            mRt->Frame(kDt);
    }
    bool Until(const std::function<bool()>& done, int frames) {
        // The condition is tested before each frame and once more after the last: with 3 frames it
        // is tried up to four times, and one that already holds costs no frame at all.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Game seconds (the world's clock: it stands while paused, runs fast at double time).
    void WaitGame(float seconds) {
        const float start = ZennTime::elapsedGameTime;
        // The limit is four times the frames needed at normal speed plus one second: for 2 s that
        // is 120 * 4 + 60 = 540 frames. A clock at quarter speed still gets there, while a stopped
        // one ends the loop and fails below.
        const int bound = FramesFor(seconds) * 4 + 60;
        for (int i = 0; i < bound && ZennTime::elapsedGameTime - start < seconds; ++i)
            Frames(1);
        EXPECT_GE(ZennTime::elapsedGameTime - start, seconds) << "the game clock stood still";
    }
    bool TapWhenReady(const std::string& button, int frames) {
        if (!Until([&] { return Driver().CanTouch(button).ok; }, frames)) {
            // The driver is asked once more for its reason, since the wait itself returns nothing
            // but false.
            ADD_FAILURE() << "cannot tap " << button << ": " << Driver().CanTouch(button).reason;
            return false;
        }
        const engine::UiResult r = Driver().Tap(button);
        EXPECT_TRUE(r.ok) << button << ": " << r.reason;
        return r.ok;
    }

    // One line per action for the failure report: where the aircraft is and what is on top.
    void Note(const std::string& action) {
        std::ostringstream line;
        line << "  after " << action << ": '" << Top() << "'";
        if (const AircraftBase* aircraft = Aircraft()) {
            const Vector3 p = aircraft->GetPosition();
            line << ", aircraft at (" << p.x << ", " << p.y << ", " << p.z << ") "
                 << static_cast<int>(aircraft->Airspeed()) << " kn, crash state "
                 << static_cast<int>(aircraft->GetCrashState());
        }
        if (mMission && mMission->GetFailState() != kNoFailState)
            line << ", failed " << FailReasonName(static_cast<int32_t>(mMission->GetFailState()));
        mTrace += line.str() + "\n";
    }

    void DumpLog() const {
        const auto& entries = mLog.Entries();
        // With 55 entries the print starts at index 15. The comparison comes first because the
        // subtraction is unsigned and would wrap to a huge index when there are fewer than 40.
        const size_t from = entries.size() > 40 ? entries.size() - 40 : 0;
        std::string text;
        for (size_t i = from; i < entries.size(); ++i)
            text += "  " + entries[i].text + "\n";
        std::cerr << mPath.scene << "/" << mPath.name << ": the actions\n"
                  << mTrace << "the last lines of the game's log:\n"
                  << text;
    }

    const Table& mTable;
    const Path& mPath;
    std::string mContentRoot;
    TempFolder mData;
    // Constructed with the session, before Run, so it covers the boot as well as the flight for
    // both Check and DumpLog.
    engine::LogCapture mLog;
    engine::ScriptedInput mInput;
    engine::Runtime* mRt = nullptr;
    std::optional<engine::UiDriver> mDriverStore;
    GameLogic* mLogic = nullptr;
    engine::Ref<MissionBase> mMission;
    MissionInfo mRecord;
    // Scene ids and the name paths they stand for. The ids are read from the scene files, and
    // Resolve turns them into paths that can be looked up in the running game.
    std::map<std::string, std::string> mIds;
    int32_t mCompletedBefore = 0;
    std::string mTrace;
    Vector3 mLeaveDirection{0, 0, 1};
};

}  // namespace

void RunPath(const Table& table, const Path& path, const std::string& contentRoot) {
    // The temporary session lives until the end of this statement, so the references it holds to
    // the caller's table and path stay valid for the whole run.
    Session(table, path, contentRoot).Run();
}

}  // namespace walkthrough

// The mission template library and the standard rig: every template builds and wakes through the
// engine without a loader report and carries the components of its kind; the balloons' armour
// holds off the trainer's guns on the heavy one only; the rig's zones are the player's axis-aligned
// boxes, the play area inside the legal area, and its cameras register and follow the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/cameras/CamOrbitTarget.hpp"
#include "flight/damage/DamageDoer.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/movers/AIController.hpp"
#include "flight/movers/Rider2.hpp"
#include "flight/projectiles/ProjectileBase.hpp"
#include "flight/targets/AAAGun1.hpp"
#include "flight/targets/BarrageBaloon.hpp"
#include "flight/targets/TargetBase.hpp"
#include "flight/weapons/AircraftWeaponGun.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "flight/zones/PlayerZoneTrigger.hpp"
#include "flight/zones/TriggerMessageSender.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/core/Classify.hpp"
#include "missions/MissionMessageTrigger.hpp"
#include "tests/framework/support/FrameworkTest.hpp"
#include "ui/hud/aids/IndicatorAdder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

template <class T>
bool Has(GameObject* go) {
    return go->GetComponent<T>() != nullptr;
}

bool IsTriggerBox(GameObject* go) {
    auto* box = go->GetComponent<engine::BoxCollider>();
    return box && box->GetIsTrigger();
}

// A zone the player's aircraft reports in: a trigger box whose zone counts objects tagged "Player"
// (the zone object itself carries no such tag, or cameras and searches would take it for the player).
bool PlayerZone(GameObject* go) {
    auto* zone = go->GetComponent<PlayerZoneTrigger>();
    return zone && zone->mTag == "Player" && IsTriggerBox(go) && go->GetTag() != "Player";
}

bool Target(GameObject* go, int32_t cats) {
    return Has<DamageTaker>(go) && Has<TargetBase>(go) && GameObjectExtensions::Is(go, cats);
}

// A start point leaves the aircraft frozen until the script's flight start turns its physics on.
bool StartPoint(GameObject* go, bool onGround) {
    auto* sp = go->GetComponent<AircraftStartPoint>();
    return sp && sp->mOnGround == onGround && !sp->mEnablePhysics;
}

// Has the name of the engine's type, which is why that type is written as engine::Camera here.
bool Camera(GameObject* go) {
    return Has<engine::Camera>(go) && Has<CameraHelper>(go);
}

class MissionTemplates : public FrameworkTest {
protected:
    // A woken copy of the template, or null.
    GameObject* Make(const std::string& path) {
        // A path that gives no template comes back as null and is left to the caller's assert.
        // Damage and activation in the tests touch the copy and not the loaded template.
        GameObject* tmpl = engine::Resources::LoadTemplate(path);
        return tmpl ? engine::Instantiate(tmpl) : nullptr;
    }
    engine::Runtime rt;
};

TEST_F(MissionTemplates, EveryTemplateBuildsAndCarriesItsKind) {
    using C = Classify;
    // Keyed by template file name without its extension. A new file in the Missions folder needs
    // an entry here, and an entry needs its file, or the test fails.
    const std::map<std::string, std::function<bool(GameObject*)>> kinds = {
        {"StartGround", [](GameObject* g) { return StartPoint(g, true); }},
        {"StartCarrier", [](GameObject* g) { return StartPoint(g, true); }},
        {"StartAir",
         [](GameObject* g) {
             return StartPoint(g, false) && g->GetComponent<AircraftStartPoint>()->mUseAircraftCruiseSpeed;
         }},
        {"Checkpoint",
         [](GameObject* g) { return Has<Checkpoint>(g) && GameObjectExtensions::Is(g, C::CHECKPOINT); }},
        {"Ring",
         [](GameObject* g) { return Has<Checkpoint>(g) && GameObjectExtensions::Is(g, C::CHECKPOINT); }},
        {"FinalCheckpoint",
         [](GameObject* g) {
             return Has<Checkpoint>(g) && GameObjectExtensions::Is(g, C::CHECKPOINT | C::ENDPOINT);
         }},
        {"PlayerZone", PlayerZone},
        {"LandingZone",
         [](GameObject* g) { return PlayerZone(g) && g->GetComponent<PlayerZoneTrigger>()->mTriggerOnStop; }},
        {"TriggerZone",
         [](GameObject* g) {
             auto* s = g->GetComponent<TriggerMessageSender>();
             return s && s->mTriggerEnter && s->mTag.empty() && IsTriggerBox(g);
         }},
        {"DropZone",
         [](GameObject* g) {
             return Has<TriggerMessageSender>(g) && Has<IndicatorAdder>(g) && IsTriggerBox(g);
         }},
        {"MessageTrigger",
         [](GameObject* g) {
             auto* m = g->GetComponent<MissionMessageTrigger>();
             return m && m->mTag == "Player" && m->mOnEnter && IsTriggerBox(g);
         }},
        {"Group", [](GameObject* g) { return g->Components().size() == 1; }},
        {"Marker", Has<IndicatorAdder>},
        {"StaticCamera", Camera},
        {"OrbitCamera",
         [](GameObject* g) {
             return Camera(g) && g->GetComponent<CamOrbitTarget>()->mTargetTag == "Player";
         }},
        {"WoodenTarget", [](GameObject* g) { return Target(g, C::LAND | C::PRACTICE); }},
        {"BalloonLight",
         [](GameObject* g) { return Target(g, C::AIR | C::BALLOON) && Has<BarrageBaloon>(g); }},
        {"BalloonMedium",
         [](GameObject* g) { return Target(g, C::AIR | C::BALLOON) && Has<BarrageBaloon>(g); }},
        {"BalloonHeavy",
         [](GameObject* g) { return Target(g, C::AIR | C::BALLOON) && Has<BarrageBaloon>(g); }},
        {"Building", [](GameObject* g) { return Target(g, C::LAND | C::BUILDING | C::ENEMY); }},
        {"Vehicle", [](GameObject* g) { return Target(g, C::LAND | C::ENEMY); }},
        {"AAGun", [](GameObject* g) { return Target(g, C::LAND | C::ENEMY) && Has<AAAGun1>(g); }},
        {"CargoShip",
         [](GameObject* g) {
             // The two ships share the NavalTarget tag and differ in side: this one is neutral,
             // the warship an enemy.
             return Target(g, C::SEA | C::SHIP | C::NEUTRAL) && g->GetTag() == "NavalTarget";
         }},
        {"Warship",
         [](GameObject* g) {
             return Target(g, C::SEA | C::SHIP | C::ENEMY) && g->GetTag() == "NavalTarget";
         }},
        {"Drone",
         [](GameObject* g) { return Target(g, C::AIR | C::AIRCRAFT | C::ENEMY) && Has<AIController>(g); }},
        {"Mover", Has<Rider2>},
        {"Rig", [](GameObject* g) { return g->GetTransform()->ChildCount() == 7; }},
    };
    // Starts before the first template is loaded, so errors from loading, copying and waking are
    // all collected for the check after the loop.
    engine::LogCapture log;
    std::set<std::string> seen;
    // Walks the folder on disk rather than the map, so a newly added template can't go unnoticed.
    // The order is unspecified and subfolders aren't entered.
    for (const auto& e : fs::directory_iterator(fs::path(NIMBO_CONTENT_DIR) / "resources" / "Missions")) {
        const std::string name = e.path().stem().string();
        seen.insert(name);
        SCOPED_TRACE(name);
        GameObject* go = Make("Missions/" + name);
        ASSERT_NE(go, nullptr);
        auto kind = kinds.find(name);
        // The assert also keeps the call below from using a missing entry; it ends the test at the
        // first unknown name.
        ASSERT_NE(kind, kinds.end()) << "a template without a check of its kind";
        EXPECT_TRUE(kind->second(go));
    }
    // Each name seen was found in the map, so equal sizes mean equal sets; a smaller count points
    // to a kind whose file is gone.
    EXPECT_EQ(seen.size(), kinds.size()) << "every kind has its template";
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// No shot is fired: the damage figures and projectile types are read from the shipped templates
// and handed to DamageTaker, so a change to the guns, the shell or a balloon's armour can turn
// these results.
TEST_F(MissionTemplates, TheTrainersGunsHurtEveryBalloonButTheHeavyOne) {
    GameObject* guns = engine::Resources::LoadTemplate("Weapons/Trainer/Guns1");
    ASSERT_NE(guns, nullptr);
    auto* gun = guns->GetComponentInChildren<AircraftWeaponGun>(true);
    ASSERT_NE(gun, nullptr);
    // The chain from gun to bullet template to DamageDoer is checked link by link because each is
    // dereferenced to reach the next.
    ASSERT_NE(gun->mBulletPrefab.Get(), nullptr);
    auto* bullet = gun->mBulletPrefab->GetComponent<DamageDoer>();
    GameObject* shellTemplate = engine::Resources::LoadTemplate("Projectiles/CannonShell");
    ASSERT_TRUE(bullet && shellTemplate);
    auto* shell = shellTemplate->GetComponent<DamageDoer>();
    ASSERT_NE(shell, nullptr);

    struct Case {
        const char* balloon;
        bool bulletHurts;
    };
    for (const Case c :
         {Case{"BalloonLight", true}, Case{"BalloonMedium", true}, Case{"BalloonHeavy", false}}) {
        SCOPED_TRACE(c.balloon);
        GameObject* balloon = Make(std::string("Missions/") + c.balloon);
        ASSERT_NE(balloon, nullptr);
        auto* taker = balloon->GetComponent<DamageTaker>();
        // Starting points can differ between balloons, so the check compares with this reading and
        // not with a fixed number.
        const float full = taker->GetCurHitPoints();
        taker->DoDamage(bullet->mImpactHP, nullptr, nullptr, bullet->mProjectileType, false);
        // Compares two bools, so it works both ways: for the heavy balloon "less than full" must
        // be false, for the others true.
        EXPECT_EQ(taker->GetCurHitPoints() < full, c.bulletHurts);
        // Read again because the bullet may have taken points; comparing the shell's result with
        // full would pass on the bullet's damage alone.
        const float afterBullet = taker->GetCurHitPoints();
        taker->DoDamage(shell->mImpactHP, nullptr, nullptr, shell->mProjectileType, false);
        EXPECT_LT(taker->GetCurHitPoints(), afterBullet) << "a cannon shell gets through";
    }
}

TEST_F(MissionTemplates, TheRigsZonesAndCamerasStandReady) {
    GameObject* rig = Make("Missions/Rig");
    ASSERT_NE(rig, nullptr);
    GameObject* play = rig->FindChild("PlayArea");
    GameObject* legal = rig->FindChild("LegalArea");
    ASSERT_TRUE(play && legal);
    for (GameObject* zone : {play, legal}) {
        EXPECT_TRUE(PlayerZone(zone)) << zone->GetName();
        // The bounds below are centre plus or minus half the size on the world axes, which holds
        // only for an unrotated box.
        EXPECT_TRUE(zone->GetTransform()->GetRotation() == engine::Quaternion::identity()) << "axis-aligned";
    }
    // Gives the world coordinate of one face: side -1 is the low one, 1 the high one. A centre at
    // 500 with a size of 1000 gives 0 and 1000. The transform's scale isn't counted.
    const auto bounds = [](GameObject* zone, int axis, int side) {
        auto* box = zone->GetComponent<engine::BoxCollider>();
        const engine::Vector3 c = zone->GetTransform()->GetPosition() + box->mCenter;
        return c[axis] + side * box->mSize[axis] / 2;
    };
    // Faces may coincide; equality counts as inside.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(bounds(play, axis, -1), bounds(legal, axis, -1)) << axis;
        EXPECT_LE(bounds(play, axis, 1), bounds(legal, axis, 1)) << axis;
    }

    // No frame has run since the rig was made, so its cameras must have registered while it was
    // being built and woken.
    Zenn::CameraManager* cameras = Zenn::CameraManager::instance();
    ASSERT_NE(cameras, nullptr);
    for (const char* name :
         {"CamPreMission", "CamPostMission", "CamPostMissionStatic", "CamBeautyShot", "CamCrash"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(cameras->Find(name), nullptr) << "registered";
        // The lookup has to work while the camera is off, because Activate is given the name of an
        // inactive camera.
        EXPECT_FALSE(cameras->Find(name)->GetGameObject()->ActiveSelf()) << "off until activated";
    }
    // An orbiting camera, once activated, looks at the player's aircraft.
    GameObject* player = GameObject::Create("Aircraft");
    // A bare object with the tag and a position stands for the aircraft: the camera is expected to
    // find its target without any flight component on it.
    player->SetTag("Player");
    player->GetTransform()->SetPosition({500, 300, 200});
    // One frame follows, so the switch must not blend: with a gradual transition the view could
    // still be on its way when it is measured.
    cameras->Activate("CamCrash", Zenn::CameraManager::Transition::IMMEDIATE);
    rt.Frame(0.02f);
    engine::Transform* cam = cameras->Find("CamCrash")->GetTransform();
    // Both vectors must have length 1 for the dot product to be the cosine of the angle between
    // them.
    const engine::Vector3 toPlayer =
        (player->GetTransform()->GetPosition() - cam->GetPosition()).Normalized();
    // A cosine of 0.99 allows the camera to be off by about 8 degrees.
    EXPECT_GT(engine::Vector3::Dot(cam->Forward(), toPlayer), 0.99f);
}

}  // namespace

// Weapon system, packages and mounts on the engine's frame delta: held-fire cadence (fire period
// capped at a second, heat, clips, reload, unlimited mounts), package firing and cycling, the
// loaders and shipped loadouts, the gun, bomb and torpedo mounts, the camera and gun auto-aim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Random.hpp"
#include "engine/math/Ray.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/projectiles/ProjectileBullet.hpp"
#include "flight/projectiles/ProjectileTorpedo.hpp"
#include "flight/weapons/AircraftWeaponBase.hpp"
#include "flight/weapons/AircraftWeaponBomb.hpp"
#include "flight/weapons/AircraftWeaponCam.hpp"
#include "flight/weapons/AircraftWeaponGun.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/AircraftWeaponTorpedo.hpp"
#include "flight/weapons/GunAutoAim.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// The tests count in frames: 0.125 s is exactly 8 of them, 0.25 s is 16 and 0.5 s is 32. With a
// length that is not a power of two, rounding could move a shot by one frame and break the
// expected lists.
constexpr float kFrame = 1.0f / 64;  // frame length, seconds (exact in binary, so timers land on 0)

// Kept outside the fixture because the listener is a plain function without access to it. The
// count survives from test to test, so a test has to reset it before listening.
int gPhotos = 0;  // "PLYR_PHOTOGRAPH" messages heard
void CountPhoto(const engine::Message&) {
    ++gPhotos;
}

// Fixture that drives mounts and packages one fixed frame at a time. The helpers build objects,
// run the frame that starts them and report shots by frame number.
class WeaponTest : public FrameworkTest {
protected:
    // The sound latch and the auto-aim switch are static and outlive a test, so both are set to
    // known values here. The frame at the end lets the clock start before any mount is created.
    void SetUp() override {
        engine::Random::InitState(5);
        AircraftWeaponBase::mSndLatch = false;
        GunAutoAim::gAutoAimOn = true;
        AddClock();
        rt.Frame(kFrame);
    }

    void Frames(int n) {
        for (; n > 0; --n)
            rt.Frame(kFrame);
    }

    // A mount of type T on a new object, started.
    template <class T = AircraftWeaponBase>
    T* Mount(int clip, int clips, float period, GameObject* parent = nullptr) {
        // With a parent the mount keeps its local pose and so takes over the parent's place and
        // rotation. The fields are set before the frame because the start fills the clip from
        // mClipSize; changing the size later would not change the ammunition already loaded.
        GameObject* go = GameObject::Create("Mount");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        T* m = go->AddComponent<T>();
        m->mClipSize = clip;
        m->mNumClips = clips;
        m->mFirePeriod = period;
        rt.Frame(kFrame);  // start: a full clip
        return m;
    }

    // Holds fire for n frames and lists the frames (0-based) in which a shot was fired.
    std::vector<int> Hold(AircraftWeaponBase* m, int n) {
        // A shot is noticed by a change of the used count, not of the remaining count, so this
        // works for unlimited mounts too. Fire is pressed once and still held on return; a test
        // that needs a new press edge must call FireReleased first.
        std::vector<int> shots;
        m->FirePressed();
        for (int i = 0; i < n; ++i) {
            const int before = m->GetAmmoUsed();
            rt.Frame(kFrame);
            if (m->GetAmmoUsed() != before) shots.push_back(i);
        }
        return shots;
    }

    // A package object with `count` base mounts below it, started.
    WeaponPackage* Package(int category, int count, bool parallel = true, int clip = 10) {
        // The mounts are created below the package before the frame runs, so that both start
        // together and the package knows its mounts when it is returned. Fire period and reload
        // time keep their defaults; a test that needs others sets them afterwards.
        GameObject* go = GameObject::Create("Package");
        WeaponPackage* p = go->AddComponent<WeaponPackage>();
        p->mCategory = category;
        p->mParallelFiring = parallel;
        for (int i = 0; i < count; ++i) {
            GameObject* child = GameObject::Create("Mount" + std::to_string(i));
            child->GetTransform()->SetParent(go->GetTransform(), false);
            AircraftWeaponBase* m = child->AddComponent<AircraftWeaponBase>();
            m->mClipSize = clip;
        }
        rt.Frame(kFrame);
        return p;
    }

    engine::Runtime rt;
};

// ---- the mount: cadence, heat, clips, reload ----

TEST_F(WeaponTest, HeldFireCadenceFollowsThePeriodCappedAtASecond) {
    struct Case {
        bool autoFire;  // keeps firing while held
        float period;   // fire period, s
        int interval;   // frames between shots while held; 0: a single shot
    };
    // A period of 0 gives a shot every frame and 0.125 s one every 8 frames. The 3 s period is cut
    // to 1 s, and the next shot comes 65 frames later, one more than the 64 of a second but far
    // from the 192 of the full period.
    for (const Case c :
         {Case{true, 0.125f, 8}, Case{true, 0, 1}, Case{true, 3, 65}, Case{false, 0.125f, 0}}) {
        SCOPED_TRACE(c.period);
        AircraftWeaponBase* m = Mount(-1, 0, c.period);
        m->mAutoFire = c.autoFire;
        // Long enough for the slowest case to repeat: with an interval of 65 it fires in frames 0,
        // 65, 130 and 195.
        const std::vector<int> shots = Hold(m, 200);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots.front(), 0);
        if (c.interval == 0) {
            EXPECT_EQ(shots.size(), 1u);
            // A new press fires one more.
            m->FireReleased();
            // The release before it is what allows this shot. The fire period of 8 frames has long
            // passed, so it was the missing press edge that held the mount back, and the 20 frames
            // again yield a single shot.
            EXPECT_EQ(Hold(m, 20).size(), 1u);
            continue;
        }
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_EQ(shots[i] - shots[i - 1], c.interval);
    }
}

TEST_F(WeaponTest, OverheatedMountWaitsForCoolingAndANewPress) {
    // Unlimited ammunition and no fire period, so that heat is the only thing that can stop this
    // mount.
    AircraftWeaponBase* m = Mount(-1, 0, 0);
    m->mHeatUpRate = 0.3f;
    m->mCoolDownRate = 0.5f;
    EXPECT_EQ(Hold(m, 10).size(), 4u);  // 0.3, 0.6, 0.9, 1.2: then overheated and released
    EXPECT_TRUE(m->IsOverHeated());
    // Overheating drops the trigger by itself. Without that, a player who keeps holding would
    // resume firing as soon as the mount had cooled.
    EXPECT_FALSE(m->IsFirePressed());
    EXPECT_TRUE(Hold(m, 64).empty());  // pressed again while still hot: nothing
    m->FireReleased();
    // Cooling went on during the 64 frames of the held attempt, so together with these 64 it has
    // had 128 frames or 2 s. At 0.5 per second that takes away a full heat of 1.
    Frames(64);  // cooled to 0 (1 / 0.5 s)
    EXPECT_FALSE(m->IsOverHeated());
    EXPECT_FALSE(Hold(m, 2).empty());
}

TEST_F(WeaponTest, ClipsReloadAndAmmunitionUsed) {
    // One loaded clip of 3 and one spare make the 6 rounds expected below; the count includes the
    // spare clips.
    AircraftWeaponBase* m = Mount(3, 1, 0);
    m->mReloadTime = 0.5f;
    EXPECT_EQ(m->GetAmmoCount(), 6);
    EXPECT_EQ(Hold(m, 3).size(), 3u);
    EXPECT_TRUE(m->IsReloading());  // started in the frame of the emptying shot
    // The value is the share of the reload time still to go, so it begins at 1 and falls towards
    // 0.
    EXPECT_FLOAT_EQ(m->GetReloadNrm(), 1);
    // 0.5 s of reload take 32 of the 40 frames. The 8 that remain are more than the clip of 3
    // needs, so all three shots fall inside and the mount is empty again, with its last spare clip
    // spent.
    EXPECT_EQ(Hold(m, 40).size(), 3u);  // 32 frames of reload, then a full clip
    EXPECT_EQ(m->mNumClips, 0);
    EXPECT_EQ(Hold(m, 100).size(), 0u);  // empty: no clips left
    // The used count runs on across the reload, 3 from each clip, whereas the ammunition of the
    // mount was refilled in between.
    EXPECT_EQ(m->GetAmmoUsed(), 6);
    EXPECT_EQ(m->GetAmmoCount(), 0);
}

TEST_F(WeaponTest, AmmoCountTable) {
    struct Case {
        int ammo, clips, clip, expected;
    };
    // 3 rounds and 2 spare clips of 10 make 23. A clip number of -1 means unlimited reloads and
    // adds nothing, so the loaded 3 remain; an ammunition of -1 means an unlimited mount and is
    // passed on as -1.
    for (const Case c : {Case{3, 2, 10, 23}, Case{3, -1, 10, 3}, Case{0, 0, 10, 0}, Case{-1, 0, -1, -1}}) {
        AircraftWeaponBase* m = Mount(c.clip, c.clips, 0);
        // Overwrites what the start loaded, so any combination can be tested without firing. No
        // frame may run before the check, or the mount could begin a reload.
        m->mAmmoCount = c.ammo;
        EXPECT_EQ(m->GetAmmoCount(), c.expected) << c.ammo << " " << c.clips << " " << c.clip;
    }
}

TEST_F(WeaponTest, UnlimitedMountNeverReloadsNorCountsBelowMinusOne) {
    // A clip size of -1 makes the mount unlimited. It sits in a package because the package also
    // looks at the ammunition and could take the negative count for an empty mount.
    WeaponPackage* p = Package(14, 1, true, -1);
    AircraftWeaponBase* m = p->GetWeapon(0);
    // With its own reload off, the package would be the one to start a reload. The two spare clips
    // and the reload time are there to make a wrongly started one visible.
    m->mAutoReload = false;
    m->mNumClips = 2;
    m->mReloadTime = 0.5f;
    // A shot in each of the 100 frames: no pause for a reload, and the count must stay at -1
    // instead of running down to -101.
    EXPECT_EQ(Hold(m, 100).size(), 100u);
    EXPECT_EQ(m->mAmmoCount, -1);
    EXPECT_EQ(m->GetAmmoCount(), -1);
    EXPECT_EQ(p->GetAmmoCount(), -1);
    EXPECT_FALSE(m->IsReloading());
    EXPECT_EQ(m->mNumClips, 2);
}

TEST_F(WeaponTest, ZeroReloadTimeReloadsNextFrameWithoutDividingByZero) {
    // One round and one spare clip, with the reload time left at its default of zero.
    AircraftWeaponBase* m = Mount(1, 1, 0);
    EXPECT_EQ(Hold(m, 1).size(), 1u);
    EXPECT_TRUE(m->IsReloading());
    // The share still to go would be 0 / 0 here. It must come out as 0, because a NaN would spread
    // into whatever displays it.
    EXPECT_EQ(m->GetReloadNrm(), 0);
    EXPECT_FALSE(std::isnan(m->GetReloadNrm()));
    EXPECT_EQ(Hold(m, 2).size(), 1u);  // reload done in the next frame, then it fires
}

TEST_F(WeaponTest, BelowTheHeightLimitNothingFires) {
    AircraftWeaponBase* m = Mount(10, 0, 0);
    // The limit itself is allowed: at 19 m nothing fires, at 20 m the mount does. The height is
    // not measured by the mount but handed in through SetAgl.
    m->mAglLimit = 20;
    m->SetAgl(19);
    EXPECT_TRUE(Hold(m, 10).empty());
    m->SetAgl(20);
    EXPECT_EQ(Hold(m, 1).size(), 1u);
}

// ---- packages ----

TEST_F(WeaponTest, PackageFiresTogetherOrOnePerPressInTurn) {
    WeaponPackage* seq = Package(15, 2, false);
    // A mount that fires automatically would shoot in both frames of a press. With that off, one
    // press stands for one shot, and the order of the mounts can be read from the counts.
    for (AircraftWeaponBase* m : {seq->GetWeapon(0), seq->GetWeapon(1)})
        m->mAutoFire = false;
    std::vector<int> order;
    for (int press = 0; press < 4; ++press) {
        seq->FireWeaponsPressed();  // one press edge
        Frames(2);
        seq->FireWeaponsReleased();
        // Packs both counts into one number, tens for the first mount and units for the second.
        // 10, 11, 21, 22 therefore means first, second, first, second.
        order.push_back(seq->GetWeapon(0)->GetAmmoUsed() * 10 + seq->GetWeapon(1)->GetAmmoUsed());
    }
    EXPECT_EQ(order, (std::vector<int>{10, 11, 21, 22}));

    WeaponPackage* par = Package(14, 2, true);
    par->FireWeaponsPressed();
    EXPECT_TRUE(par->IsFiring());
    Frames(3);
    par->FireWeaponsReleased();
    EXPECT_EQ(par->GetWeapon(0)->GetAmmoUsed(), 3);
    EXPECT_EQ(par->GetWeapon(1)->GetAmmoUsed(), 3);
    // Two mounts with 10 rounds each, less the three shots of both: 20 - 6 = 14.
    EXPECT_EQ(par->GetAmmoCount(), 14);
}

TEST_F(WeaponTest, PackageWithoutAutoReloadReloadsAllOnceEveryMountIsEmpty) {
    WeaponPackage* p = Package(14, 2, true, 2);
    for (AircraftWeaponBase* m : {p->GetWeapon(0), p->GetWeapon(1)}) {
        // A mount with its own reload off waits for its package, which starts the reload for all
        // mounts together.
        m->mAutoReload = false;
        m->mNumClips = -1;  // unlimited reloads: the count shows the clip only
        m->mReloadTime = 0.25f;
    }
    // The mount is fired directly and not through the package, because a parallel package would
    // empty both at the same time and the case of one empty mount would not arise.
    p->GetWeapon(0)->FirePressed();
    Frames(2);  // the first is empty, the second full: no reload
    EXPECT_FALSE(p->GetWeapon(0)->IsReloading());
    p->GetWeapon(1)->FirePressed();
    // Two frames empty the second clip and the third leaves the package time to notice. The reload
    // lasts 16 frames, so both mounts are still in it when they are checked.
    Frames(3);
    EXPECT_TRUE(p->GetWeapon(0)->IsReloading());
    EXPECT_TRUE(p->GetWeapon(1)->IsReloading());
}

// ---- the weapon system ----

class WeaponSystemTest : public WeaponTest {
protected:
    // The system reads its orders from the aircraft state, so tests act as the pilot by setting
    // request flags there. The two counters record the events the system raises for its own fire
    // edges.
    void SetUp() override {
        WeaponTest::SetUp();
        aircraft = GameObject::Create("Aircraft");
        state = aircraft->AddComponent<AircraftState>();
        sys = aircraft->AddComponent<AircraftWeaponSystem>();
        sys->mInputState = state;
        sys->mFirePressed.AddListener(aircraft, 1, [this] { ++presses; });
        sys->mFireReleased.AddListener(aircraft, 2, [this] { ++releases; });
    }
    WeaponPackage* Add(int category) {
        // The package starts in its own frame before it is attached to the aircraft. The order of
        // the calls is the order in which CycleWeapon visits the packages, and the first one added
        // is the active one.
        WeaponPackage* p = Package(category, 1);
        p->GetTransform()->SetParent(aircraft->GetTransform(), false);
        sys->AddWeaponPackage(p);
        return p;
    }
    GameObject* aircraft = nullptr;
    AircraftState* state = nullptr;
    AircraftWeaponSystem* sys = nullptr;
    int presses = 0;
    int releases = 0;
};

TEST_F(WeaponSystemTest, FireEdgesAndCyclingWhileHeld) {
    WeaponPackage* guns = Add(14);
    WeaponPackage* bombs = Add(15);
    // The request stays set for all three frames, yet one press is counted: the system reacts to
    // the change of the flag and not to its value.
    state->primaryFireRequest = true;
    Frames(3);
    EXPECT_EQ(presses, 1);  // edges only
    EXPECT_TRUE(guns->IsFiring());
    // The trigger is still held during the change. Without a new press, the bombs would stay
    // silent until the pilot let go and pressed again.
    state->cycleWeaponRequest = true;
    Frames(1);
    EXPECT_FALSE(state->cycleWeaponRequest);  // consumed
    EXPECT_FALSE(guns->IsFiring());           // old package released...
    EXPECT_TRUE(bombs->IsFiring());           // ...the new one pressed in the same frame
    EXPECT_EQ(presses, 2);
    state->primaryFireRequest = false;
    Frames(1);
    // Two presses but one release: changing the package lets go of the old one without raising the
    // release event. A listener must not expect the two events to come in pairs.
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(bombs->IsFiring());
    EXPECT_EQ(sys->GetActiveWeaponPackage(), bombs);
    sys->CycleWeapon();
    EXPECT_EQ(sys->GetActiveWeaponPackage(), guns);  // wraps
    // The argument is a category and not a position in the list, which is why 15 below selects the
    // second package.
    sys->SetWeapon(99);
    EXPECT_EQ(sys->GetActiveWeaponPackage(), guns);  // no such category: unchanged
    sys->SetWeapon(15);
    EXPECT_EQ(sys->GetActiveWeaponPackage(), bombs);
}

TEST_F(WeaponSystemTest, VelocityAimAndIndexAfterDeletingPackages) {
    auto* rb = aircraft->AddComponent<engine::Rigidbody>();
    // Without gravity the velocity is still exactly (0, 0, 70) after the frame, so it can be
    // compared without a tolerance.
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 70});
    Add(14);
    Add(15);
    WeaponPackage* third = Add(22);
    // Makes the third package active. The velocity is therefore checked on a mount that is in use,
    // and the index is left at 2 for the second half of the test.
    sys->SetWeapon(22);
    sys->mRb = rb;
    Frames(1);
    EXPECT_EQ(third->GetWeapon(0)->mVelocity, Vector3(0, 0, 70));
    // Deleting empties the list at once but leaves the index at 2. From here on the index can
    // point past the end, and the active package is then null.
    sys->DeleteAllWeapons();
    EXPECT_EQ(sys->GetNumWeaponPackages(), 0);
    EXPECT_EQ(sys->GetActiveWeaponPackage(), nullptr);
    state->primaryFireRequest = true;
    Frames(2);  // nothing to press: no fault
    // Adding a package does not repair the index: the list now has one entry and the index is
    // still 2, so nothing is active. CycleWeapon brings it back into range by wrapping to 0.
    WeaponPackage* only = Add(14);
    EXPECT_EQ(sys->mCurWeaponIndex, 2);
    EXPECT_EQ(sys->GetActiveWeaponPackage(), nullptr);
    sys->CycleWeapon();
    EXPECT_EQ(sys->mCurWeaponIndex, 0);
    EXPECT_EQ(sys->GetActiveWeaponPackage(), only);
}

TEST_F(WeaponSystemTest, LoadersAndShippedLoadouts) {
    // The capture must exist before the first loader runs, because the last check counts the
    // warnings of everything in between, the templates included.
    engine::LogCapture log;
    WeaponPackage* drops = sys->CreateDrops(aircraft->GetTransform(), 5);
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->GetCategory(), 16);
    EXPECT_EQ(drops->GetTransform()->GetParent(), aircraft->GetTransform());
    ASSERT_EQ(drops->GetNumWeapons(), 1u);
    EXPECT_EQ(drops->GetWeapon(0)->GetOwner(), aircraft);
    WeaponPackage* cam = sys->CreateCameraRig(aircraft->GetTransform());
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetCategory(), 21);
    // The ammunition is loaded when the mounts start, so the 5 passed to CreateDrops shows up in
    // the count only after a frame. The camera reports -1, the value of a mount without a limit.
    Frames(1);
    EXPECT_EQ(drops->GetWeapon(0)->GetAmmoCount(), 5);
    EXPECT_EQ(cam->GetWeapon(0)->GetAmmoCount(), -1);
    // The loaders register their packages with the system themselves; a call to AddWeaponPackage
    // after them would enter a package twice.
    EXPECT_EQ(sys->GetNumWeaponPackages(), 2);
    for (const char* path : {"Weapons/GunLoadout", "Weapons/BombLoadout", "Weapons/RocketLoadout",
                             "Weapons/TorpedoLoadout", "Weapons/DepthChargeLoadout"}) {
        GameObject* t = engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_NE(t->GetComponent<WeaponPackage>(), nullptr) << path;
        // The flag includes mounts on inactive objects, since a template is looked at here and not
        // a running instance.
        EXPECT_FALSE(t->GetComponentsInChildren<AircraftWeaponBase>(true).empty()) << path;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// ---- concrete mounts ----

TEST_F(WeaponTest, GunFlashShowsThreeFramesAndAimDecidesGravity) {
    GameObject* parent = GameObject::Create("Wing");
    auto* gun = Mount<AircraftWeaponGun>(-1, 0, 1, parent);
    GameObject* flash = GameObject::Create("Flash");
    gun->mMuzzleFlash = flash;
    gun->mBulletPrefab =
        engine::Resources::LoadTemplate("Projectiles/Bullet")->GetComponent<ProjectileBase>();
    // One shot for the whole hold, so the flash is lit once and the five frames show it going out.
    // The frame of the shot counts as the first of the three.
    gun->mAutoFire = false;
    gun->FirePressed();
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        rt.Frame(kFrame);
        shown.push_back(flash->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));

    // The gravity flag of every live bullet, in scene order.
    auto liveBullets = [] {
        // Goes through all scenes because a bullet need not be in the scene of the gun. Inactive
        // objects are left out, and IsAlive also drops bullets that exist but are no longer
        // flying.
        std::vector<ProjectileBullet*> out;
        for (engine::Scene* scene : engine::Runtime::Current()->GetScenes()) {
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                for (ProjectileBullet* b :
                     scene->GetRoot(i)->GetComponentsInChildren<ProjectileBullet>(false)) {
                    if (b->IsAlive()) out.push_back(b);
                }
            }
        }
        return out;
    };
    std::vector<ProjectileBullet*> first = liveBullets();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]->mEnableGravity);  // no aim target: it drops

    GameObject* targetGo = GameObject::Create("Target");
    targetGo->GetTransform()->SetPosition({0, 0, 500});
    auto* target = targetGo->AddComponent<DamageTaker>();
    gun->FireTowards(target);
    gun->FireReleased();
    // The period of 1 s is 64 frames, so these bring back both the next shot and the aim. Fired
    // earlier, the gun would not yet point at the target.
    Frames(64);  // fire timer run out; the gun swings onto the target over a second
    gun->FirePressed();
    rt.Frame(kFrame);
    // The first bullet, which does have gravity, may still be in the list, so one bullet without
    // gravity is enough to pass.
    bool aimedWithoutGravity = false;
    for (ProjectileBullet* b : liveBullets())
        aimedWithoutGravity |= !b->mEnableGravity;
    EXPECT_TRUE(aimedWithoutGravity);
    gun->FireReleased();
    // Losing the target takes effect within one frame: the gun is back on the rotation of its
    // parent at once, without the slow swing it makes towards a target.
    gun->FireTowards(nullptr);
    Frames(1);
    EXPECT_LT(
        engine::Quaternion::Angle(gun->GetTransform()->GetRotation(), parent->GetTransform()->GetRotation()),
        1e-3f);
}

TEST_F(WeaponTest, BombMountDropsThenHangsTheNextWhenItCanFireAgain) {
    auto* mount = GameObject::Create("BombMount")->AddComponent<AircraftWeaponBomb>();
    mount->mPrefab = engine::Resources::LoadTemplate("Projectiles/Bomb")->GetComponent<ProjectileBase>();
    mount->mClipSize = -1;
    mount->mFirePeriod = 0.25f;  // 16 frames
    mount->GetTransform()->SetPosition({0, 500, 0});
    // The start hangs the first bomb. All fields, the prefab above all, must be set before this
    // frame.
    rt.Frame(kFrame);
    ProjectileBase* first = mount->mBomb.Get();
    ASSERT_NE(first, nullptr);
    // The 34 frames end just before a third drop in frame 34. The period after the shot in frame
    // 17 runs out in frame 33, the last one, so a new bomb already hangs on the mount when the
    // hold is over.
    const std::vector<int> shots = Hold(mount, 34);
    EXPECT_EQ(shots,
              (std::vector<int>{0, 17}));  // next bomb hung in the frame it can fire, dropped in the next
    // A dropped bomb must leave the mount's hierarchy, or it would go on moving with the aircraft.
    EXPECT_FALSE(first->GetTransform()->IsChildOf(mount->GetTransform()));
    EXPECT_NE(mount->mBomb.Get(), nullptr);
}

TEST_F(WeaponTest, TorpedoMountReleasesAFreeFiredStoreThatRunsNoMountLogic) {
    // A store template that carries a mount of its own, under an inactive holder.
    GameObject* holder = GameObject::Create("Templates");
    // Under an inactive holder the copied store does not start. Its own mount would otherwise
    // begin to work on the template itself.
    holder->SetActive(false);
    GameObject* storeTmpl =
        engine::Instantiate(engine::Resources::LoadTemplate("Projectiles/Torpedo"), holder->GetTransform());
    auto* inner = storeTmpl->AddComponent<AircraftWeaponTorpedo>();
    // The inner mount has the store itself as its prefab and no limit. Were it to run, it would
    // hang another store carrying the same mount, and so on without end.
    inner->mPrefab = storeTmpl->GetComponent<ProjectileBase>();
    inner->mClipSize = -1;

    auto* mount = GameObject::Create("TorpedoMount")->AddComponent<AircraftWeaponTorpedo>();
    mount->GetTransform()->SetPosition({0, 30, 0});
    mount->mPrefab = storeTmpl->GetComponent<ProjectileBase>();
    mount->mClipSize = 1;
    mount->mFirePeriod = 1;
    rt.Frame(kFrame);
    auto* store = dynamic_cast<ProjectileTorpedo*>(mount->mTorpedo.Get());
    ASSERT_NE(store, nullptr);
    // While it hangs, the store's body is kinematic and follows the mount; the release has to hand
    // it back to the physics.
    EXPECT_TRUE(store->GetComponent<engine::Rigidbody>()->GetIsKinematic());
    // The mount does not measure its speed; it is told, as the weapon system does for the mounts
    // of the active package.
    mount->SetVelocity({0, 0, 60});
    mount->FirePressed();
    rt.Frame(kFrame);
    EXPECT_EQ(mount->GetAmmoUsed(), 1);
    // The clip held a single round, so no new store is hung and the mount stays empty after the
    // release.
    EXPECT_EQ(mount->mTorpedo.Get(), nullptr);
    EXPECT_TRUE(store->mIsReleased);  // fired
    EXPECT_FALSE(store->GetComponent<engine::Rigidbody>()->GetIsKinematic());
    EXPECT_FALSE(store->GetTransform()->IsChildOf(mount->GetTransform()));
    // Gives the store's own mount time to act. It came along with the copy, so it must be
    // disabled, not merely idle, and it must have hung nothing.
    Frames(10);
    auto* storeMount = store->GetComponent<AircraftWeaponTorpedo>();
    EXPECT_FALSE(storeMount->GetEnabled());
    EXPECT_EQ(storeMount->mTorpedo.Get(), nullptr);  // hung nothing of its own
}

TEST_F(WeaponTest, CameraPhotographsOncePerPeriodWithoutAmmunition) {
    gPhotos = 0;
    engine::MessageDispatcher::Instance().AddListener(MsgPlayerPhotograph::gMsg, &CountPhoto);
    // Clip and clips are both 0, with which another mount could not fire at all; the camera must
    // ignore the count. 0.5 s are 32 frames, so 70 frames give pictures in 0, 32 and 64.
    AircraftWeaponCam* cam = Mount<AircraftWeaponCam>(0, 0, 0.5f);  // no ammunition at all
    const std::vector<int> shots = Hold(cam, 70);
    EXPECT_EQ(shots, (std::vector<int>{0, 32, 64}));
    EXPECT_EQ(gPhotos, 3);
}

// ---- auto-aim ----

class AutoAimTest : public WeaponTest {
protected:
    // The auto-aim sits on the camera's object, and the extra frame lets it start. What it
    // collects at its start, such as the guns and the screen size, is therefore fixed before a
    // test adds anything.
    void SetUp() override {
        WeaponTest::SetUp();
        GameObject* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<engine::Camera>();
        aim = camGo->AddComponent<GunAutoAim>();
        rt.Frame(kFrame);
    }
    // A live taker at the point `dist` metres along the ray through the pixel offset from the centre.
    DamageTaker* TakerAt(float dx, float dy, float dist, float hp = 100) {
        // Offsets are in pixels from the centre of the current picture, so a test that changes the
        // resolution must do so before placing the taker. A negative distance puts the taker
        // behind the camera.
        const engine::Rect px = cam->GetPixelRect();
        const engine::Ray ray =
            cam->ScreenPointToRay({px.x + px.width / 2 + dx, px.y + px.height / 2 + dy, 0});
        GameObject* go = GameObject::Create("Taker");
        go->GetTransform()->SetPosition(ray.GetPoint(dist));
        auto* t = go->AddComponent<DamageTaker>();
        t->mHitPointsCur = hp;
        return t;
    }
    engine::Camera* cam = nullptr;
    GunAutoAim* aim = nullptr;
};

TEST_F(AutoAimTest, BoxScalesWithTheScreenAndDistanceLimitsHold) {
    struct Case {
        int width, height;  // screen, pixels
        float dx, dy;       // offset from the centre, pixels
        float dist;         // metres
        float hp;           // current hit points
        bool picked;
    };
    // The box reaches 50 pixels from the centre on a screen 1280 wide and doubles with it: 95 is
    // inside at 2560 and 105 is not, 45 is inside at 1280 and 60 is not. Takers at 50 m and 2500 m
    // are out of range, and one with 0 hit points is passed over.
    const Case cases[] = {
        {2560, 1440, 95, 0, 500, 100, true},   {2560, 1440, 0, -99, 500, 100, true},
        {2560, 1440, 105, 0, 500, 100, false}, {2560, 1440, 0, 110, 500, 100, false},
        {1280, 720, 45, 45, 500, 100, true},   {1280, 720, 60, 0, 500, 100, false},
        {2560, 1440, 0, 0, 50, 100, false},    {2560, 1440, 0, 0, 2500, 100, false},
        {2560, 1440, 0, 0, 500, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy) +
                     " @" + std::to_string(c.dist));
        engine::Screen::SetResolution(c.width, c.height);
        aim->Start();  // re-reads the screen
        EXPECT_FLOAT_EQ(aim->mWidthFact, c.width / 1280.0f);
        DamageTaker* t = TakerAt(c.dx, c.dy, c.dist, c.hp);
        EXPECT_EQ(aim->FindClosestToCenter() == t, c.picked);
        // Removes the taker at once and not at the end of a frame, since no frame runs in this
        // loop and the next case would find it still there.
        engine::DestroyImmediate(t->GetGameObject());
    }
    // Behind the camera: never.
    DamageTaker* behind = TakerAt(0, 0, -500);
    EXPECT_EQ(aim->FindClosestToCenter(), nullptr);
    engine::DestroyImmediate(behind->GetGameObject());
    // The nearer of two wins.
    TakerAt(0, 0, 900);
    // This taker lies 10 pixels off the centre while the other is exactly on it, and still it is
    // chosen. Inside the box the distance in metres decides, not the closeness to the centre.
    DamageTaker* near = TakerAt(10, 0, 300);
    EXPECT_EQ(aim->FindClosestToCenter(), near);
}

TEST_F(AutoAimTest, GunsTrackWhileHeldAndKeepTheirTargetAfterRelease) {
    GameObject* aircraft = GameObject::Create("Aircraft");
    aircraft->GetTransform()->SetParent(cam->GetTransform(), false);
    auto* gun = Mount<AircraftWeaponGun>(-1, 0, 1, aircraft);
    auto* sys = cam->GetGameObject()->AddComponent<AircraftWeaponSystem>();
    auto* state = cam->GetGameObject()->AddComponent<AircraftState>();
    sys->mInputState = state;
    // The fixture's auto-aim started before the gun existed and has an empty list. A new one is
    // added after gun, system and state are in place, so that its start finds all of them.
    engine::DestroyImmediate(aim);
    aim = cam->GetGameObject()->AddComponent<GunAutoAim>();
    rt.Frame(kFrame);
    ASSERT_EQ(aim->mGuns.size(), 1u);
    // Placed straight ahead at 500 m, inside the box and the range, so it is the one taker to pick
    // while fire is held.
    DamageTaker* t = TakerAt(0, 0, 500);
    state->primaryFireRequest = true;
    rt.Frame(kFrame);
    EXPECT_EQ(gun->mAimTarget.Get(), t);
    state->primaryFireRequest = false;
    Frames(2);
    EXPECT_FALSE(aim->mIsFirePressed);
    // Letting go ends the search but does not clear the target, so the gun stays on it until a
    // later press picks another.
    EXPECT_EQ(gun->mAimTarget.Get(), t);
}

}  // namespace

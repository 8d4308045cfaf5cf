#pragma once
// ProjectileBase: every shot, bomb, rocket, torpedo, depth charge and supply crate that leaves a
// weapon. It knows who fired it, the object it was fired from with that object's velocity at
// release, an optional aim point, the firing side's classification and its kind. It also builds
// the blast volumes that ordnance leaves when it goes off.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/messages/ProjectileType.hpp"

class Classify;
class DamageDoer;

class ProjectileBase : public engine::Component {
public:
    // Kind of projectile, as carried by damage records and the target messages.
    using TYPE = ProjectileType;

    // Layer mask of layer "Terrain" and layer "Water".
    static constexpr int LAYER_TERRAIN_WATER =
        engine::Layer::Mask(engine::Layer::Terrain) | engine::Layer::Mask(engine::Layer::Water);

    engine::Ref<engine::GameObject> mOwner;     // the aircraft or gun that fired it
    engine::Event mOnFire;                      // invoked by the base firing forms
    engine::Event mOnDetonate;                  // invoked by the bomb when it goes off
    TYPE mType = TYPE::NONE;                    // kind of projectile; set by each subclass in Awake
    engine::Ref<engine::GameObject> mPlatform;  // the object it was fired from
    engine::Vector3 mPlatformVelocity;          // world velocity of the platform at release, m/s
    engine::Vector3 mPlatformTargetPos;         // aim point given at release (world), metres
    engine::Ref<Classify> mClassify;            // the firing side's classification (carried only)

    engine::GameObject* GetOwner() const { return mOwner.Get(); }
    void SetOwner(engine::GameObject* owner) { mOwner = owner; }

    // Invokes mOnFire.
    virtual void Fire();
    // Stores the platform and its velocity, then invokes mOnFire.
    virtual void Fire(engine::GameObject* platform, engine::Vector3 velocity);
    // Stores platform, velocity and aim point, then invokes mOnFire.
    virtual void Fire(engine::GameObject* platform, engine::Vector3 velocity, engine::Vector3 targetPos);
    virtual void SetClassify(Classify* classify);
    Classify* GetClassify() const;
    virtual TYPE GetProjectileType() const { return mType; }

    // Instantiates the template at this projectile's world pose under the current world's
    // dynamic-object root; a DamageDoer on the new object is stamped with this projectile's
    // classification, owner, object and type. None when the template is none.
    engine::GameObject* CreateBlast(engine::GameObject* blastTemplate);

    // True when the object carries an InterActMaterial that detects collisions: solid scenery and
    // targets, as opposed to volumes projectiles pass through.
    static bool IsInterActAble(const engine::GameObject* object);

    // Height above terrain or water: length of an unbounded ray straight down against
    // LAYER_TERRAIN_WATER, metres; -1 when it hits nothing.
    float CalcAgl() const;

    // Writes the projectile record into a damage dealer (null dealers are ignored).
    static void StampDamageDoer(DamageDoer* dealer, Classify* classify, engine::GameObject* owner,
                                engine::GameObject* projectile, TYPE type);

protected:
    // Sends "PLYR_NEW_CONTEXT" with this projectile's object, its world position and a life in
    // seconds of game time.
    void SendContext(float life);
    // Moves the object under the current world's dynamic-object root, keeping its world pose.
    void ReparentToWorld();
};

#pragma once
// The game message catalogue: one class per key. Classes of one shape (the same payload fields)
// are generated from the tables below; the few of a shape of their own are written out after them.
// Every class offers Send (see its shape), and Add and Remove from GameMessage<D>.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/messages/GameMessage.hpp"
#include "framework/messages/MsgRecords.hpp"
#include "framework/messages/ProjectileType.hpp"

class ProjectileBase;  // a flying projectile component (bullet, bomb, torpedo, depth charge...)
class UiMissionItem;   // a mission entry of the mission lists

using MsgObjectRef = engine::Ref<engine::GameObject>;  // a scene object, possibly none
// A ProjectileBase component, held as a plain component handle (the projectile classes include
// this header, not the other way round).
using MsgProjectileRef = engine::Ref<engine::Component>;
// A UiMissionItem component of the mission lists.
using MsgMissionItemRef = engine::Ref<engine::Component>;

// ---- shapes ----

// No payload: Send hands no data at all (handlers see null).
template <class D>
class MsgNoDataShape : public GameMessage<D> {
public:
    static void Send() { GameMessage<D>::Deliver(nullptr); }
};

// No payload: Send hands an empty instance.
template <class D>
class MsgEmptyShape : public GameMessage<D> {
public:
    static void Send() {
        D m;
        GameMessage<D>::Deliver(&m);
    }
};

// A target and what hit it.
template <class D>
class MsgTargetInfoShape : public GameMessage<D> {
public:
    MsgObjectRef mTarget;                                   // the target object
    MsgObjectRef mOwner;                                    // who fired the projectile, or none
    MsgObjectRef mProjectile;                               // the projectile's object, or none
    ProjectileType mProjectileType = ProjectileType::NONE;  // kind of the projectile

    // Target only: owner and projectile none, type NONE.
    static void Send(MsgObjectRef o) { Send(o, nullptr, nullptr, ProjectileType::NONE); }
    static void Send(MsgObjectRef o, MsgObjectRef owner, MsgObjectRef projectile,
                     ProjectileType projectileType) {
        D m;
        m.mTarget = o;
        m.mOwner = owner;
        m.mProjectile = projectile;
        m.mProjectileType = projectileType;
        GameMessage<D>::Deliver(&m);
    }
};

// The player and a zone trigger.
template <class D>
class MsgPlayerZoneShape : public GameMessage<D> {
public:
    MsgObjectRef mPlayer;  // the player aircraft
    MsgObjectRef mZone;    // the zone's object

    static void Send(MsgObjectRef p, MsgObjectRef z) {
        D m;
        m.mPlayer = p;
        m.mZone = z;
        GameMessage<D>::Deliver(&m);
    }
};

// An object and the trigger it entered or left.
template <class D>
class MsgTriggerShape : public GameMessage<D> {
public:
    MsgObjectRef mObject;   // the object that moved
    MsgObjectRef mTrigger;  // the trigger's object

    static void Send(MsgObjectRef o, MsgObjectRef t) {
        D m;
        m.mObject = o;
        m.mTrigger = t;
        GameMessage<D>::Deliver(&m);
    }
};

// A checkpoint pass: the data is the checkpoint's own MsgPlayerVsCheckpoint record (read it with
// msg.As<MsgPlayerVsCheckpoint>()); the class's fields are never set.
template <class D>
class MsgCheckpointShape : public GameMessage<D> {
public:
    MsgObjectRef mPlayer;  // never set
    MsgObjectRef mZone;    // never set

    static void Send(MsgPlayerVsCheckpoint& o) { GameMessage<D>::Deliver(&o); }
};

// ---- classes generated from a shape: X(class, key, shape) ----

#define NIMBO_SHAPED_MESSAGES(X)                                                                      \
    X(MsgCameraPress, "PLYR_CAM_PRESS", MsgEmptyShape)             /* camera button pressed */        \
    X(MsgCameraRelease, "PLYR_CAM_RELEASE", MsgEmptyShape)         /* camera button released */       \
    X(MsgPlyrHitChkPt, "PLYR_HIT_CKPT", MsgCheckpointShape)        /* checkpoint passed */            \
    X(MsgPlyrHitChkPtRot, "PLYR_HIT_CKPT_ROT", MsgCheckpointShape) /* passed, roll matched */         \
    X(MsgPlyrEnterZone, "PLYR_ENTR_ZONE", MsgPlayerZoneShape)      /* player entered a zone */        \
    X(MsgPlyrExitZone, "PLYR_EXIT_ZONE", MsgPlayerZoneShape)       /* player left a zone */           \
    X(MsgPlyrStopZone, "PLYR_STOP_ZONE", MsgPlayerZoneShape)       /* slow inside, per step */        \
    X(MsgTargetScoreHit, "TRGT_HIT_BY_PLAYER", MsgTargetInfoShape) /* scored by the player */         \
    X(MsgTargetFirstHit, "TRGT_FIRST_HIT", MsgTargetInfoShape)     /* first damage taken */           \
    X(MsgTargetDestroyed, "TRGT_DEST", MsgTargetInfoShape)         /* target destroyed */             \
    X(MsgTimerExpired, "TIMR_EXPR", MsgNoDataShape)                /* mission or HUD clock ran out */ \
    X(MsgTriggerEnter, "TRIGGER_ENTER", MsgTriggerShape)           /* object entered a trigger */     \
    X(MsgTriggerExit, "TRIGGER_EXIT", MsgTriggerShape)             /* object left a trigger */        \
    X(MsgPlayerPhotograph, "PLYR_PHOTOGRAPH", MsgNoDataShape)      /* camera weapon took a shot */    \
    X(MsgSettingsChanged, "SETTINGS_CHANGED", MsgNoDataShape)      /* settings were changed */        \
    X(MsgProfileChanged, "PROFILE_CHANGED", MsgNoDataShape)        /* player profile changed */       \
    X(MsgCrateReset, "CRATE_RESET", MsgNoDataShape)                /* reward crates reset */          \
    X(MsgPlayerWatchedAd, "PLAYER_WATCHED_AD", MsgNoDataShape)     /* an ad was watched */            \
    X(MsgAdReady, "AD_READY", MsgNoDataShape)                      /* an ad can be shown */

// ---- classes with one payload field: X(class, key, field type, field) ----

#define NIMBO_ONE_FIELD_MESSAGES(X)                                                                          \
    X(MsgBombDestroyed, "BOMB_DESTROYED", MsgProjectileRef, mBomb)          /* the bomb that went off */     \
    X(MsgBombReleased, "BOMB_RELEASED", MsgProjectileRef, mBomb)            /* the bomb released */          \
    X(MsgTorpedoDestroyed, "TORPEDO_DESTROYED", MsgProjectileRef, mTorpedo) /* the torpedo gone */           \
    X(MsgTorpedoReleased, "TORPEDO_RELEASED", MsgProjectileRef, mTorpedo)   /* the torpedo dropped */        \
    X(MsgDepthChargeDestroyed, "DEPTH_CHARGE_DESTROYED", MsgProjectileRef, mDepthCharge) /* went off */      \
    X(MsgDepthChargeReleased, "DEPTH_CHARGE_RELEASED", MsgProjectileRef, mDepthCharge)   /* dropped */       \
    X(MsgGotStar, "GOT_STAR", int32_t, mId)                                 /* star index 0..4 */            \
    X(MsgPlyrInStall, "PLYR_IN_STALL", MsgObjectRef, mPlayer)               /* the stalling player */        \
    X(MsgPlyrRcvrStall, "PLYR_RCVR_STALL", MsgObjectRef, mPlayer)           /* the recovered player */       \
    X(MsgMiscTask, "PLYR_MISC_TASK", MsgObjectRef, mTarget)                 /* object of the task */         \
    X(MsgPlayerMach1, "PLYR_AT_MACH1", MsgObjectRef, mTarget)               /* none from the flight model */ \
    X(MsgPlayerMaxAlt, "PLYR_AT_MAXALT", MsgObjectRef, mTarget)             /* none from the flight model */ \
    X(MsgPlayerRecordAlt, "PLYR_AT_RECALT", MsgObjectRef, mTarget)          /* none from the flight model */ \
    X(MsgPlayerRecordRecoverAlt, "PLYR_RCVR_RECALT", MsgObjectRef, mTarget) /* none from the flight model */ \
    X(MsgAddScramblePoints, "SCRAMBLE_POINTS", int32_t, mPoints)            /* points to add */              \
    X(MsgCrateOpened, "CRATE_OPENED", int32_t, crateId)                     /* id of the opened crate */     \
    X(MsgBuyMission, "PLAYER_BUY_MISSION", MsgMissionItemRef, mMissionItem) /* the mission entry bought */   \
    X(MsgKamekaziDestroyed, "KAMEKAZI_DESTROYED", MsgObjectRef, mKamekazi)  /* the kamikaze */               \
    X(MsgReferGold, "REFER_GOLD", bool, fromAcceptFriend) /* gold came from accepting a friend */            \
    X(MsgRequestReferralGenCodeResponse, "REFER_GENCODE_RESPONSE", int32_t, response) /* result code */      \
    X(MsgRequestReferralUsedCodeResponse, "REFER_USED_RESPONSE", int32_t, response)   /* result code */      \
    X(MsgRequestReferralCheckResponse, "REFER_CODE_RESPONSE", int32_t, response)      /* result code */      \
    X(MsgGoDestroyed, "GO_DESTROYED", MsgObjectRef, mGameObject) /* object being destroyed */

#define NIMBO_DECLARE_SHAPED_MESSAGE(Name, Key, Shape) \
    class Name final : public Shape<Name> {            \
    public:                                            \
        static constexpr std::string_view gMsg = Key;  \
    };
#define NIMBO_DECLARE_ONE_FIELD_MESSAGE(Name, Key, Type, field) \
    class Name final : public GameMessage<Name> {               \
    public:                                                     \
        static constexpr std::string_view gMsg = Key;           \
        Type field{}; /* see the table row */                   \
        static void Send(Type value) {                          \
            Name m;                                             \
            m.field = std::move(value);                         \
            Deliver(&m);                                        \
        }                                                       \
    };

NIMBO_SHAPED_MESSAGES(NIMBO_DECLARE_SHAPED_MESSAGE)
NIMBO_ONE_FIELD_MESSAGES(NIMBO_DECLARE_ONE_FIELD_MESSAGE)

#undef NIMBO_DECLARE_SHAPED_MESSAGE
#undef NIMBO_DECLARE_ONE_FIELD_MESSAGE

// ---- classes of a shape of their own ----

// A context target for the context camera: shown for mLife seconds of game time.
class MsgNewContext final : public GameMessage<MsgNewContext> {
public:
    static constexpr std::string_view gMsg = "PLYR_NEW_CONTEXT";
    MsgObjectRef mTargetObj;  // object to show, or none
    engine::Vector3 mPos;     // world position to show, metres
    float mLife = 0;          // how long the entry lives, seconds of game time (0 = until replaced)

    static void Send(MsgObjectRef targetObj, engine::Vector3 pos, float life) {
        MsgNewContext m;
        m.mTargetObj = targetObj;
        m.mPos = pos;
        m.mLife = life;
        Deliver(&m);
    }
};

// A target took damage.
class MsgTargetHit final : public GameMessage<MsgTargetHit> {
public:
    static constexpr std::string_view gMsg = "TRGT_HIT";
    MsgObjectRef mTargetHit;                                // the damaged target
    float mDamageDone = 0;                                  // damage applied, health points
    MsgObjectRef mProjectileOwner;                          // who fired, or none
    MsgObjectRef mProjectile;                               // the projectile's object, or none
    ProjectileType mProjectileType = ProjectileType::NONE;  // kind of the projectile

    static void Send(MsgObjectRef targetHit, float damageDone, MsgObjectRef projectileOwner,
                     MsgObjectRef projectile, ProjectileType projectileType) {
        MsgTargetHit m;
        m.mTargetHit = targetHit;
        m.mDamageDone = damageDone;
        m.mProjectileOwner = projectileOwner;
        m.mProjectile = projectile;
        m.mProjectileType = projectileType;
        Deliver(&m);
    }
};

// Sends an empty instance; the argument is not carried.
class MsgTimeExpired final : public GameMessage<MsgTimeExpired> {
public:
    static constexpr std::string_view gMsg = "TIME_EXPIRED";

    static void Send(MsgObjectRef /*target*/) {
        MsgTimeExpired m;
        Deliver(&m);
    }
};

// The player respawns (scramble flights).
class MsgPlayerRespawn final : public GameMessage<MsgPlayerRespawn> {
public:
    static constexpr std::string_view gMsg = "PLYR_RESPAWN";
    MsgObjectRef mTarget;  // the respawned aircraft, or none

    static void Send() { Deliver(nullptr); }  // no data
    static void Send(MsgObjectRef o) {
        MsgPlayerRespawn m;
        m.mTarget = o;
        Deliver(&m);
    }
};

// The player crashed or was shot down.
class MsgPlayerCrashed final : public GameMessage<MsgPlayerCrashed> {
public:
    static constexpr std::string_view gMsg = "PLYR_CRSH";
    MsgObjectRef mPlayer;  // the player aircraft
    MsgObjectRef mOther;   // what was hit, or none

    static void Send() { Deliver(nullptr); }  // no data (debug crash)
    static void Send(MsgObjectRef player, MsgObjectRef other) {
        MsgPlayerCrashed m;
        m.mPlayer = player;
        m.mOther = other;
        Deliver(&m);
    }
};

// The player aircraft took damage.
class MsgPlayerDamaged final : public GameMessage<MsgPlayerDamaged> {
public:
    static constexpr std::string_view gMsg = "PLYR_DAMAGE";
    MsgObjectRef mPlayer;  // the player aircraft
    float mDamage = 0;     // health fraction reported by the damage model (0..1)

    static void Send(MsgObjectRef player, float damage) {
        MsgPlayerDamaged m;
        m.mPlayer = player;
        m.mDamage = damage;
        Deliver(&m);
    }
};

// The player's answer to the rate-us prompt.
class MsgRateResponse final : public GameMessage<MsgRateResponse> {
public:
    static constexpr std::string_view gMsg = "RATE_RESPONSE";
    enum class RESPONSE : int32_t {
        R_DECLINED = 0,  // never ask again
        R_ACCEPTED = 1,  // went to rate
        R_LATER = 2,     // ask again later
    };
    RESPONSE mResposne = RESPONSE::R_DECLINED;  // the answer

    static void Send(RESPONSE r) {
        MsgRateResponse m;
        m.mResposne = r;
        Deliver(&m);
    }
};

// Every key of the catalogue (the literal keys of MsgLiteralKeys excluded), for tools and checks.
#define NIMBO_MESSAGE_KEY_OF(Name, ...) Name::gMsg,
inline constexpr std::array<std::string_view, 49> gAllMessageKeys = {
    NIMBO_SHAPED_MESSAGES(NIMBO_MESSAGE_KEY_OF) NIMBO_ONE_FIELD_MESSAGES(NIMBO_MESSAGE_KEY_OF)
        MsgNewContext::gMsg,
    MsgTargetHit::gMsg,
    MsgTimeExpired::gMsg,
    MsgPlayerRespawn::gMsg,
    MsgPlayerCrashed::gMsg,
    MsgPlayerDamaged::gMsg,
    MsgRateResponse::gMsg};
#undef NIMBO_MESSAGE_KEY_OF

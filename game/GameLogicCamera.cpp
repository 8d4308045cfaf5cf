// The controller's camera director: every frame during a mission it derives the wanted view from
// the player's active weapon, holds a firing view for a while, switches the chase camera's
// parameter set when the view changes, aims it at the context target on request, applies the
// bomb view's dive offsets and keeps the cockpit view. Also the game time scale.
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Transform.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/NimboFlightModel.hpp"
#include "flight/cameras/CamAircraft.hpp"
#include "flight/weapons/AircraftWeaponSystem.hpp"
#include "flight/weapons/WeaponPackage.hpp"
#include "flight/zones/ContextManager.hpp"
#include "framework/camera/CameraHelper.hpp"
#include "framework/camera/CameraManager.hpp"
#include "framework/core/Classify.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/messages/Messages.hpp"
#include "game/GameLogic.hpp"
#include "game/catalogue/PurchasablesInfo.hpp"
#include "game/profile/Profile.hpp"

namespace {

using Cat = PurchasablesInfo::CATEGORIES;
using Mode = GameLogic::PlayerCamMode;

constexpr const char* kPlayerCamera = "CamPlayer";

void ActivatePlayerCamera() {
    if (Zenn::CameraManager* registry = Zenn::CameraManager::instance())
        registry->Activate(kPlayerCamera, Zenn::CameraManager::Transition::IMMEDIATE);
}

}  // namespace

// The value is kept in mTimeScale as well as written to the game clock, so
// PlayerCameraCalcDesiredMode can later tell whether the clock still runs at this controller's
// scale.
void GameLogic::SetTimeScale(float t) {
    mTimeScale = t;
    ZennTime::timeScaleGame = t;
    if (AircraftBase* aircraft = mPlayerAircraft.Get()) aircraft->SetTimeScale(t);
}

void GameLogic::Update() {
    PlayerCameraUpdate();
}

void GameLogic::PlayerCameraInit() {
    mCamLockTimer = 0;
    mModeCur = Mode::NONE;
    mModeNew = Mode::FOLLOW;
}

// Clearing the current mode forces a fresh camera setup: the next enabled update that wants a view
// other than NONE takes the switching path, even if that view was active before.
void GameLogic::CameraDirectorEnable(bool enable) {
    mModeCur = Mode::NONE;
    mPlayerCameraEnabled = enable;
}

// Besides choosing a view this counts down the hold, so a second call in the same frame would
// shorten it. NONE means there is no player aircraft; one without weapons or an active package
// gets FOLLOW.
GameLogic::PlayerCamMode GameLogic::PlayerCameraCalcDesiredMode() {
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (!aircraft) return Mode::NONE;
    AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem();
    if (!weapons) return Mode::FOLLOW;
    // The hold counts game time only: it stops while the world is paused and stretches with slow
    // motion, without dividing by any scale.
    mCamLockTimer -= ZennTime::deltaGameTime;
    const WeaponPackage* package = weapons->GetActiveWeaponPackage();
    if (!package) return Mode::FOLLOW;
    switch (package->GetCategory()) {
        case Cat::GUNS:
            if (package->IsFiring()) {
                // Firing restarts the full hold every frame, so it runs down only once firing
                // stops. With a hold of 1.0 and frames of 0.25, the timer reads 0.75, 0.5, 0.25
                // and 0 with the view kept, then -0.25, which lets it go.
                mCamLockTimer = GUNS_HOLD_TIME;
                return Mode::GUNS;
            }
            break;
        case Cat::ROCKETS:
            if (package->IsFiring()) {
                mCamLockTimer = ROCKETS_HOLD_TIME;
                return Mode::ROCKETS;
            }
            break;
        case Cat::BOMBS:
        case Cat::TORPEDOS:
        case Cat::DEPTHCHARGES:
            // These weapons set the view while selected, firing or not. Zeroing the timer drops
            // the rest of a gun or rocket hold, which would otherwise keep the bomb view alive
            // after a switch back to guns.
            mCamLockTimer = 0;
            return Mode::BOMBS;
        case Cat::CAMERA:
            mCamLockTimer = 0;
            return Mode::CAMERA;
        default:
            break;
    }
    if (mCamLockTimer >= 0) return mModeCur;
    // The hold is over: slow motion set through this controller ends. A scale some other writer
    // put on the game clock since (a paused world, a screen's own scale) is not this controller's
    // to undo, and a scale it never set (0 before the first SetTimeScale) is left alone.
    if (mTimeScale > 0 && mTimeScale < 1 && ZennTime::timeScaleGame == mTimeScale) SetTimeScale(1);
    return Mode::FOLLOW;
}

void GameLogic::PlayerCameraUpdate() {
    if (!mPlayerCameraEnabled) {
        if (mCockpitView > 0) {
            mCockpitView = 0;
            ShowAircraftModel();
        }
        return;
    }
    Mode wanted = PlayerCameraCalcDesiredMode();
    mModeNew = wanted;
    Zenn::CameraManager* registry = Zenn::CameraManager::instance();
    // The cockpit view hides the aircraft for the player camera only; once the manager shows
    // another camera, the model has to be visible again.
    if (mCockpitView > 0 && registry && registry->GetCurCamera() != mCamHelperPlayer.Get()) {
        mCockpitView = 0;
        ShowAircraftModel();
    }
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (mCockpitView > 0) {
        wanted = Mode::COCKPIT;
    } else if (mModeCur == Mode::COCKPIT && aircraft) {
        ShowAircraftModel();
    }
    // From the first sign of a crash the mode, the parameter set and the aim point stay as they
    // are; only the cockpit handling above still runs.
    if (aircraft && aircraft->crashState != AircraftBase::CrashState::NONE) return;
    CamAircraft* cam = mCamPlayer.Get();

    if (mModeCur == wanted) {
        if (mRequestContextCam && cam) {
            const ContextManager* context = mContextManager.Get();
            if (context && context->GetTargetCount() > 0) {
                cam->mTargetPosAbs = context->GetContextTarget();
            } else if (aircraft) {
                cam->mTargetPosAbs = cam->GetTransform()->GetPosition() -
                                     aircraft->GetTransform()->Forward() * CONTEXT_FALLBACK_DISTANCE;
            }
        }
        const NimboFlightModel* model = aircraft ? aircraft->GetComponent<NimboFlightModel>() : nullptr;
        if (mModeCur == Mode::BOMBS && model && cam) {
            const float pitch = model->GetPitchInDegrees();
            // The offsets are written only when the pitch crosses DIVE_PITCH, with mDiveBombing
            // remembering the side. A pitch exactly at the limit counts as not diving.
            if (pitch > DIVE_PITCH && !mDiveBombing) {
                mDiveBombing = true;
                cam->mParamsAltered = true;
                cam->mElevationDelta = DIVE_ELEVATION_DELTA;
                cam->mOffsetYDelta = DIVE_OFFSET_Y_DELTA;
            } else if (pitch <= DIVE_PITCH && mDiveBombing) {
                mDiveBombing = false;
                cam->mElevationDelta = 0;
                cam->mOffsetYDelta = 0;
                cam->mParamsAltered = true;
            }
        }
        return;
    }

    if (cam) {
        cam->mElevationDelta = 0;
        cam->mOffsetYDelta = 0;
    }
    using Set = CamAircraft::MODE2;
    bool cameraCalled = true;
    Set set = Set::FOLLOW;
    switch (wanted) {
        case Mode::GUNS:
        case Mode::ROCKETS:
            // With the guns camera turned off in the profile the camera stays as it is, but the
            // mode is still recorded at the end, so the switch is not attempted again each frame.
            cameraCalled = mProfile->mUseGunsCamera;
            set = Set::GUNS;
            break;
        case Mode::CAMERA:
            set = Set::CAMERA;
            break;
        case Mode::BOMBS:
            // Height is tested only on entering the bomb view. Entering at or below
            // MIN_BOMB_CAM_AGL, or without an aircraft, gives the FOLLOW set for as long as the
            // mode stays BOMBS.
            set = aircraft && aircraft->Agl() > MIN_BOMB_CAM_AGL ? Set::BOMB : Set::FOLLOW;
            break;
        case Mode::CONTEXT:
            set = Set::CONTEXT;
            break;
        case Mode::COCKPIT:
            set = Set::COCKPIT;
            break;
        case Mode::NONE:
        case Mode::FOLLOW:
        case Mode::BOMB_HIT:
            set = Set::FOLLOW;
            break;
    }
    if (cameraCalled) {
        ActivatePlayerCamera();
        if (cam) {
            cam->SetMode2(set);
            // From NONE there is no earlier view to glide from, so the camera goes straight to its
            // place.
            if (mModeCur == Mode::NONE) cam->SkipSmoothing();
        }
    }
    mModeCur = wanted;
}

// mCockpitView is 0 for off, 1 for cockpit with the aircraft hidden and 2 for cockpit with it
// drawn. Toggling from 1 or 2 goes to off; turning on picks 1.
void GameLogic::ToggleCockpitView() {
    if (mCockpitView > 0) {
        mCockpitView = 0;
        ShowAircraftModel();
    } else {
        mCockpitView = 1;
        HideAircraftModel();
    }
}

void GameLogic::EnableCockpitView() {
    if (mCockpitView == 1) return;
    mCockpitView = 1;
    HideAircraftModel();
}

// The model is shown explicitly because state 1 may have hidden it.
void GameLogic::EnableCockpitViewWithModel() {
    if (mCockpitView == 2) return;
    mCockpitView = 2;
    ShowAircraftModel();
}

void GameLogic::DisableCockpitView() {
    if (mCockpitView == 0) return;
    mCockpitView = 0;
    ShowAircraftModel();
}

void GameLogic::HideAircraftModel() {
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (!aircraft) return;
    if (NimboFlightModel* model = aircraft->GetComponent<NimboFlightModel>()) model->HideModel();
    if (AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem()) weapons->SetDrawWeapons(false);
}

void GameLogic::ShowAircraftModel() {
    AircraftBase* aircraft = mPlayerAircraft.Get();
    if (!aircraft) return;
    if (NimboFlightModel* model = aircraft->GetComponent<NimboFlightModel>()) model->ShowModel();
    if (AircraftWeaponSystem* weapons = aircraft->GetWeaponSystem()) weapons->SetDrawWeapons(true);
}

// Turns absolute aiming on; PlayerCameraUpdate fills in the point on frames that keep the mode.
void GameLogic::ActivateContextCamera() {
    mRequestContextCam = true;
    if (CamAircraft* cam = mCamPlayer.Get()) cam->mTargetAbs = true;
}

void GameLogic::DeactivateContextCamera() {
    mRequestContextCam = false;
    if (CamAircraft* cam = mCamPlayer.Get()) cam->mTargetAbs = false;
}

void GameLogic::ClearContextCamera() {
    DeactivateContextCamera();
    if (ContextManager* context = mContextManager.Get()) context->ClearTargets();
}

// The reference in the message can already be empty; then no new context is sent.
void GameLogic::HandleTargetDestroyed(const engine::Message& msg) {
    const MsgTargetDestroyed* data = msg.As<MsgTargetDestroyed>();
    engine::GameObject* target = data ? data->mTarget.Get() : nullptr;
    if (!target) return;
    if (!GameObjectExtensions::Is(target, Classify::AIRCRAFT | Classify::ENEMY)) return;
    MsgNewContext::Send(target, engine::Vector3::zero(), 0);
}

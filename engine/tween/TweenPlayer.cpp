/*
 * Turns the component's fields, or a builder set in code, into one tween and ties it to the
 * enable, disable and destroy calls. Play, Restart and Complete go through Build, which makes the
 * tween on demand and hands back the same one while it lives; Pause and Rewind touch only a tween
 * already built. The engine then pushes values back through lambdas: into mValue, a transform
 * setter, or OnPath, which moves the target before telling the listeners.
 */
#include "engine/tween/TweenPlayer.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tweens.hpp"

ENGINE_REGISTER_TYPE_AS(engine::TweenPlayer, "TweenPlayer", __COUNTER__) {
    using T = engine::TweenPlayer;
    type.ENGINE_FIELD(mKind)
        .ENGINE_FIELD(mTarget)
        .ENGINE_FIELD(mUseFrom)
        .ENGINE_FIELD(mFrom)
        .ENGINE_FIELD(mTo)
        .ENGINE_FIELD(mPoints)
        .ENGINE_FIELD(mPathType)
        .ENGINE_FIELD(mPathLocal)
        .ENGINE_FIELD(mOrientToPath)
        .ENGINE_FIELD(mDuration)
        .ENGINE_FIELD(mDelay)
        .ENGINE_FIELD(mEase)
        .ENGINE_FIELD(mLoops)
        .ENGINE_FIELD(mLoopType)
        .ENGINE_FIELD(mAutoPlay)
        .ENGINE_FIELD(mOnComplete)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("Rewind", &T::Rewind)
        .Method("Restart", &T::Restart)
        .Method("Complete", &T::Complete);
}

namespace engine {

// The old tween is killed first because Build returns a live one as it is and would not call the
// new builder. An empty function goes back to the fields.
void TweenPlayer::SetCustomTween(std::function<Tween()> build) {
    mTween.Kill();
    mTween = Tween{};
    mCustom = std::move(build);
}

int TweenPlayer::AddPathListener(std::function<void(const Vector3&, const Vector3&)> fn) {
    const int id = mNextListenerId++;
    mPathListeners.push_back({id, std::move(fn)});
    return id;
}

void TweenPlayer::RemovePathListener(int id) {
    std::erase_if(mPathListeners, [id](const PathListener& l) { return l.id == id; });
}

Transform* TweenPlayer::TargetTransform() const {
    if (Transform* t = mTarget.Get()) return t;
    return GetTransform();
}

void TweenPlayer::OnPath(const Vector3& position, const Vector3& direction) {
    if (Transform* t = TargetTransform()) {
        if (mPathLocal)
            t->SetLocalPosition(position);
        else
            t->SetPosition(position);
        // A path without length gives a zero direction, which has no facing, so the rotation stays
        // as it was.
        if (mOrientToPath && direction != Vector3::zero()) {
            const Quaternion look = Quaternion::LookRotation(direction);
            if (mPathLocal)
                t->SetLocalRotation(look);
            else
                t->SetRotation(look);
        }
    }
    // A snapshot: a listener may remove itself.
    const auto listeners = mPathListeners;
    // A listener removed by an earlier one in this loop is still called this time; one added waits
    // for the next update.
    for (const PathListener& l : listeners)
        if (l.fn) l.fn(position, direction);
}

// Fields such as mTo and mDuration are read only here, so edits made while the tween lives do not
// reach it. The same goes for mTarget, except on a Path, where OnPath looks it up on each update.
Tween TweenPlayer::Build() {
    if (mTween.IsActive()) return mTween;
    Ref<TweenPlayer> self(this);
    Tween t;
    if (mCustom) {
        t = mCustom();
    } else {
        Ref<Transform> target(TargetTransform());
        using Getter = std::function<Vector3()>;
        using Setter = std::function<void(const Vector3&)>;
        Getter get;
        Setter set;
        switch (mKind) {
            case Kind::Value:
                t = Tweens::FromTo<Vector3>(
                    [self](const Vector3& v) {
                        if (self) self->mValue = v;
                    },
                    mFrom, mTo, mDuration);
                break;
            case Kind::LocalMove:
                get = [target] { return target ? target->GetLocalPosition() : Vector3::zero(); };
                set = [target](const Vector3& v) {
                    if (target) target->SetLocalPosition(v);
                };
                break;
            case Kind::Move:
                get = [target] { return target ? target->GetPosition() : Vector3::zero(); };
                set = [target](const Vector3& v) {
                    if (target) target->SetPosition(v);
                };
                break;
            case Kind::LocalScale:
                get = [target] { return target ? target->GetLocalScale() : Vector3::one(); };
                set = [target](const Vector3& v) {
                    if (target) target->SetLocalScale(v);
                };
                break;
            case Kind::LocalRotate:
                get = [target] { return target ? target->GetLocalEulerAngles() : Vector3::zero(); };
                set = [target](const Vector3& v) {
                    if (target) target->SetLocalEulerAngles(v);
                };
                break;
            case Kind::Path:
                t = Tweens::Path(PathCurve(mPoints, mPathType), mDuration,
                                 [self](const Vector3& p, const Vector3& d) {
                                     if (self) self->OnPath(p, d);
                                 });
                break;
        }
        if (set) {
            // Without mUseFrom the start is read once, after the first delay, and replays reuse
            // it: moving x from 2 to 10, a Restart at 7 jumps back to 2.
            t = mUseFrom ? Tweens::FromTo<Vector3>(set, mFrom, mTo, mDuration)
                         : Tweens::To<Vector3>(get, set, mTo, mDuration);
        }
        t.SetEase(mEase).SetDelay(mDelay).SetLoops(mLoops, mLoopType);
    }
    // Reached by a Path without points or a builder that returned no live tween. mTween is left
    // unset, so the next call builds again.
    if (!t.IsActive()) {
        Log::Warning("TweenPlayer on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string("?")) +
                     "': no tween to play");
        return t;
    }
    // This replaces a completion callback that the custom builder set.
    t.SetAutoKill(false).SetTarget(this).OnComplete([self] {
        if (self) self->mOnComplete.Invoke();
    });
    mTween = t;
    return t;
}

void TweenPlayer::Play() {
    Build().Play();
}
void TweenPlayer::Pause() {
    mTween.Pause();
}
void TweenPlayer::Rewind() {
    mTween.Rewind();
}
void TweenPlayer::Restart() {
    Build().Restart();
}
void TweenPlayer::Complete() {
    Build().Complete();
}

void TweenPlayer::Awake() {
    mValue = mFrom;
}

// Play would not do here: a completed tween ignores it, and a paused one would go on from the
// middle.
void TweenPlayer::OnEnable() {
    if (mAutoPlay) Restart();
}

void TweenPlayer::OnDisable() {
    mTween.Pause();
}

// Killed without completing, so mOnComplete does not fire.
void TweenPlayer::OnDestroy() {
    mTween.Kill();
    mTween = Tween{};
}

}  // namespace engine

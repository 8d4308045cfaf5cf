#pragma once
// TweenPlayer: a tween configured on a scene object, played when the component is enabled.
// It animates its target transform (its own when none is set): local or world position, local
// scale, local Euler angles, or a walk along a path through points; or only its own value
// (Value(), for other components to read); or a tween built in code (SetCustomTween). The tween
// is kept after it completes (no auto-kill) so it can be rewound and replayed; it pauses when the
// component is disabled, restarts from its start when it is enabled again (mAutoPlay), and is
// killed with the component. mOnComplete fires each time the tween completes.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/PathCurve.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

class TweenPlayer : public Component {
public:
    // What the configured tween animates.
    enum class Kind : int32_t {
        Value = 0,        // Value() from mFrom to mTo; nothing else is written
        LocalMove = 1,    // the target's local position
        Move = 2,         // the target's world position
        LocalScale = 3,   // the target's local scale
        LocalRotate = 4,  // the target's local Euler angles, degrees
        Path = 5,         // the target's position along mPoints (local or world by mPathLocal)
    };

    Kind mKind = Kind::LocalMove;               // what is animated
    Ref<Transform> mTarget;                     // transform animated; the own one when none
    bool mUseFrom = false;                      // start at mFrom; otherwise at the value found when it starts
    Vector3 mFrom;                              // start value (with mUseFrom, and always for Value)
    Vector3 mTo;                                // end value (unused by Path)
    std::vector<Vector3> mPoints;               // Path: the points walked through, in order
    PathType mPathType = PathType::CatmullRom;  // Path: how points are joined
    bool mPathLocal = true;                     // Path: points are local positions (else world)
    bool mOrientToPath = false;                 // Path: the target faces its direction of travel
    float mDuration = 1;                        // seconds of one loop, tween time (UI clock)
    float mDelay = 0;                           // seconds before the first loop
    Ease mEase = Ease::OutQuad;                 // easing curve
    int mLoops = 1;                             // loops (-1 forever)
    LoopType mLoopType = LoopType::Restart;     // what happens between loops
    bool mAutoPlay = true;                      // plays (from the start) whenever the component is enabled
    Event mOnComplete;                          // invoked each time the tween completes

    // Builds the tween in code instead of from the fields (any value, any setter). The player
    // still owns it: it sets no auto-kill, its completion event and its play-on-enable.
    void SetCustomTween(std::function<Tween()> build);
    // Called after every path update with the position and unit direction (Path only); returns
    // an id for RemovePathListener.
    int AddPathListener(std::function<void(const Vector3& position, const Vector3& direction)> fn);
    void RemovePathListener(int id);

    void Play();
    void Pause();
    void Rewind();
    void Restart();
    void Complete();
    bool IsPlaying() const { return mTween.IsPlaying(); }
    // The tween (none before the first play or after the component is destroyed).
    Tween GetTween() const { return mTween; }
    // Current value of a Value tween (mFrom before it starts).
    const Vector3& Value() const { return mValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The tween, built on first use.
    Tween Build();
    Transform* TargetTransform() const;
    void OnPath(const Vector3& position, const Vector3& direction);

    Tween mTween;                    // the built tween
    Vector3 mValue;                  // Value's current value
    std::function<Tween()> mCustom;  // builder set in code
    struct PathListener {
        int id;                                                  // handle for removal
        std::function<void(const Vector3&, const Vector3&)> fn;  // called after each path update
    };
    std::vector<PathListener> mPathListeners;  // in the order added
    int mNextListenerId = 1;                   // next id handed out
};

}  // namespace engine

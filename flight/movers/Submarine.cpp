/*
 * Cycles a boat between the surface and a set depth as a state machine. In the two resting states
 * mTimer runs down to Dive or Surface; in the two moving states the height reached decides, and a
 * snap method ends the move. Heights are measured from mInitialPos, so Awake must run before the
 * others. The methods do not check the current state, so a call takes effect from whichever one
 * the boat is in.
 */
#include "flight/movers/Submarine.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(Submarine) {
    type.ENGINE_FIELD(mStartSubmerged)
        .ENGINE_FIELD(mSurfaceTime)
        .ENGINE_FIELD(mSubmergeTime)
        .ENGINE_FIELD(mDiveRate)
        .ENGINE_FIELD(mSubmergeDepth)
        .ENGINE_FIELD(mOnStartSubmerge)
        .ENGINE_FIELD(mOnSubmerge)
        .ENGINE_FIELD(mOnStartSurface)
        .ENGINE_FIELD(mOnSurface)
        .Method("Dive", &Submarine::Dive)
        .Method("DiveButton", &Submarine::DiveButton)
        .Method("Surface", &Submarine::Surface)
        .Method("SurfaceButton", &Submarine::SurfaceButton)
        .Method("SnapToSubmerged", &Submarine::SnapToSubmerged)
        .Method("SnapToSubmergeButton", &Submarine::SnapToSubmergeButton)
        .Method("SnapToSurface", &Submarine::SnapToSurface)
        .Method("SnapToSurfaceButton", &Submarine::SnapToSurfaceButton);
}

void Submarine::Awake() {
    mInitialPos = GetTransform()->GetPosition();
    mState = STATE::SURFACED;
    // With the timer at 0, a boat left on the surface dives on the first Update with a dt above 0;
    // later waits are drawn by the snap methods.
    mTimer = 0;
}

void Submarine::Start() {
    if (mStartSubmerged) SnapToSubmerged();
}

void Submarine::Dive() {
    // The state is set before the event, so a listener that calls another method here has the last
    // word.
    mState = STATE::DIVING;
    mOnStartSubmerge.Invoke();
}

void Submarine::Surface() {
    mState = STATE::SURFACING;
    mOnStartSurface.Invoke();
}

void Submarine::SetHeight(float y) {
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->GetPosition();
    p.y = y;
    t->SetPosition(p);
}

void Submarine::SnapToSubmerged() {
    mState = STATE::SUBMERGED;
    // Setting the exact height removes the overshoot of the last step, so it cannot build up over
    // many cycles.
    SetHeight(mInitialPos.y - mSubmergeDepth);
    mTimer = mSubmergeTime.Random();
    mOnSubmerge.Invoke();
}

void Submarine::SnapToSurface() {
    mState = STATE::SURFACED;
    SetHeight(mInitialPos.y);
    mTimer = mSurfaceTime.Random();
    mOnSurface.Invoke();
}

void Submarine::Update() {
    const float dt = ZennTime::deltaGameTime;
    engine::Transform* t = GetTransform();
    // The timer also runs during a move, which does no harm because the snap at the end draws it
    // anew.
    mTimer -= dt;
    switch (mState) {
        case STATE::SURFACED:
            if (mTimer < 0) Dive();
            break;
        case STATE::SUBMERGED:
            if (mTimer < 0) Surface();
            break;
        case STATE::DIVING:
            t->Translate(engine::Vector3(0, -dt * mDiveRate, 0), engine::Space::Self);
            // The move follows the boat's own up axis but the test uses world height, so a tilted
            // boat needs longer to arrive.
            if (t->GetPosition().y <= mInitialPos.y - mSubmergeDepth) SnapToSubmerged();
            break;
        case STATE::SURFACING:
            t->Translate(engine::Vector3(0, dt * mDiveRate, 0), engine::Space::Self);
            if (t->GetPosition().y >= mInitialPos.y) SnapToSurface();
            break;
        case STATE::NONE:
            break;
    }
}

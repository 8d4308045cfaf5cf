#pragma once
// RotateObject: turns its object about its own up axis at a steady rate on the engine's frame
// delta, from a random start angle and in a random direction when so set. With mSkipIfCulled it
// turns only in frames after a camera was about to draw its renderer from closer than mCullDist,
// so distant or unseen objects cost nothing.
#include "engine/core/Component.hpp"

class RotateObject : public engine::Component {
public:
    float rate = 4;                     // degrees per second
    bool mRandomizeInitialRot = false;  // start at a random angle 1..360 degrees
    bool mRandomDirection = false;      // turn the other way with probability one half
    bool mSkipIfCulled = false;         // turn only while a camera draws it within mCullDist
    float mCullDist = 2000;             // metres from the drawing camera
    float mCurRate = 0;                 // degrees per second in use (rate, perhaps negated)
    bool mNeedUpdate = false;           // a camera was about to draw it since the last turn

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int mListener = 0;  // the camera pre-render listener, 0 when none
};

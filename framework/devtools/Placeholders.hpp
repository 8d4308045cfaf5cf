#pragma once
// Components that scenes carry for the people building them and that have no behaviour:
// ObjectABTester (two variants of an object), Player (an id; the game recognises the player by
// the tag "Player", not by this), SplineVisualizer (spline drawing heights).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class ObjectABTester : public engine::Component {
public:
    engine::Ref<engine::GameObject> mA;  // variant A
    engine::Ref<engine::GameObject> mB;  // variant B
    bool mTestB = false;                 // B is the variant under test
};

class Player : public engine::Component {
public:
    int mId = 0;  // player number
};

class SplineVisualizer : public engine::Component {
public:
    float heightAboveTerrain = 100;  // metres above the terrain the spline is drawn
    float height = 100;              // metres of the drawn curtain
};

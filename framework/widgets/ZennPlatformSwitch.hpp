#pragma once
// ZennPlatformSwitch: keeps its object on the Android build and removes it elsewhere (destroyed,
// or only deactivated). Only mAndroid and mDestroyOnAwake are read.
#include "engine/core/Component.hpp"

class ZennPlatformSwitch : public engine::Component {
public:
    bool miOS = false;             // kept in the scene data; not read
    bool mAndroid = false;         // the object stays
    bool mAmazon = false;          // kept in the scene data; not read
    bool mUWP = false;             // kept in the scene data; not read
    bool mStandAlone = false;      // kept in the scene data; not read
    bool mDestroyOnAwake = false;  // without mAndroid: destroy the object (else only deactivate it)

    void Awake() override;
};

#pragma once
// HangarAircraftData: the hangar display request the game controller keeps for the app's life:
// the uuid last asked for, its completion callback, the two object templates of the aircraft (the
// flyable one and the locked display), the two pending loads of an aircraft kept in an asset bundle,
// and the instances made from them in the hangar.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/services/Bundle.hpp"

class HangarAircraftData {
public:
    // Completion of a load request: true when both templates of the aircraft asked for are there.
    using LoadComplete = std::function<void(bool success)>;

    LoadComplete mOnLoadComplete;                       // stored with the last accepted request
    engine::Ref<engine::GameObject> mAircraftPrefab;    // template of the aircraft
    engine::Ref<engine::GameObject> mLockedPrefab;      // template of its locked display
    uint32_t mUuid = 0;                                 // uuid of the last accepted request; 0 at first
    std::shared_ptr<BundleAsset> mAirplaneBundleAsset;  // pending load of an aircraft kept in a bundle
    std::shared_ptr<BundleAsset> mLockedBundleAsset;    // pending load of its locked display
    engine::Ref<engine::GameObject> mAircraftInstance;  // the aircraft shown, or none
    engine::Ref<engine::GameObject> mLockedInstance;    // the locked display shown, or none
};

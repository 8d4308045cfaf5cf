#pragma once
// GunAutoAim: on the player aircraft beside its weapon system. While fire is held it turns every
// gun towards the nearest live damageable object that the main camera sees near the centre of the
// screen (a box of +-50 pixels at 1280 x 720, scaled with the screen), between 100 m and 2000 m.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AircraftWeaponGun;
class AircraftWeaponSystem;
class DamageTaker;

class GunAutoAim : public engine::Component {
public:
    static inline bool gAutoAimOn = true;      // the player's auto-aim setting
    static inline int32_t mPixOffCenter = 50;  // half-size of the aim box at 1280 x 720, pixels
    static inline float mMinDist = 100;        // nearest pick, m
    static inline float mMaxDist = 2000;       // farthest pick, m

    bool mIsFirePressed = false;                        // fire held on the weapon system
    engine::Ref<DamageTaker> mClosest;                  // the last pick
    std::vector<engine::Ref<AircraftWeaponGun>> mGuns;  // guns found in the scene at start
    float mHeightFact = 1;                              // screen height over 720
    float mWidthFact = 1;                               // screen width over 1280

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFirePressed();
    void OnFireReleased();
    // The nearest qualifying taker (the later in the list on equal distance); none when none.
    DamageTaker* FindClosestToCenter() const;

private:
    engine::Ref<AircraftWeaponSystem> mSystem;  // whose fire events it listens to
    void Refresh();
};

#pragma once
// TargetIndicator2: the screen-space marker that targets and zones hang over their objects, kept
// in the pool "TargetIndicators". Each use starts from the template's mode and distances. AUTO
// shows it only between mMinDist and mMaxDist from the main camera; it hides behind the camera.
// When its target's object sends "GO_DESTROYED" it drops the target and turns ALWAYS_OFF; without a
// live target its image is hidden.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Image.hpp"

class TargetIndicator2 : public engine::Component {
public:
    enum class MODE : int32_t {
        AUTO = 0,        // shown between the distances
        ALWAYS_ON = 1,   // shown whatever the distance
        ALWAYS_OFF = 2,  // never shown
    };
    static constexpr const char* POOL = "TargetIndicators";  // pool of markers

    // What each frame's LateUpdate reads comes first, together (the target and the mode first).
    engine::Ref<engine::Transform> mTarget;  // followed transform, or none
    MODE mMode = MODE::AUTO;                 // visibility rule
    float mWorldOffsetY = 0;                 // world height above the target, metres
    engine::Vector2 mScreenOffset;           // added to the screen point, pixels
    float mMinDistSqu = 0;                   // mMinDist squared, m²
    float mMaxDistSqu = 0;                   // mMaxDist squared, m²
    engine::Ref<engine::Image> mImage;       // the first image below it
    float mMinDist = 0;                      // AUTO: nearest shown distance, metres
    float mMaxDist = 0;                      // AUTO: farthest shown distance, metres
    MODE mSaveMode = MODE::AUTO;             // the template's mode, saved when created
    float mSaveMinDist = 0;                  // the template's mMinDist, metres
    float mSaveMaxDist = 0;                  // the template's mMaxDist, metres

    static TargetIndicator2* Spawn(TargetIndicator2* templ, engine::Transform* attachTo, float yOffset);
    // Back to the pool when its object is active.
    void Despawn();
    static void Despawn(TargetIndicator2* marker);
    // ALWAYS_ON and ALWAYS_OFF hide the image at once (ALWAYS_ON shows it again next frame).
    void SetMode(MODE m);
    void UpdatePrecalcs();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnGoDestroyed(const engine::Message& msg);
    void ShowImage(bool show);
};

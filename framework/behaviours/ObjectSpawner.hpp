#pragma once
// ObjectSpawner: creates copies of weighted object templates as its own children, at its position
// or spread over a box, turned by random pitch, yaw and roll; spawns when it starts and again
// after its last child is gone (NO_CHILDREN mode, on the game clock). Choices and offsets come
// from the engine's seeded random source.
//
// Count and choice: a spawn makes mMinToSpawn..mMaxToSpawn objects (both ends included), and a
// record of weight w is chosen w times in (sum of weights): a record of weight 0 is never chosen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/devtools/EditorGizmos.hpp"

class ObjectSpawner : public engine::Component, public Zenn::IGizmoDrawer {
public:
    // Where spawned objects are placed.
    enum class Shape : int32_t {
        POINT = 0,      // at the spawner's position
        RECTANGLE = 1,  // anywhere in the box of half extents mSize around it (world axes)
        SPHERE = 2,     // at the spawner's position (no spread of its own)
        DISCXZ = 3,     // at the spawner's position (no spread of its own)
    };
    // When the spawner spawns again.
    enum class RespawnMode : int32_t {
        NEVER = 0,        // only when it starts or when called
        NO_CHILDREN = 1,  // mRespawnDelay after its last child is gone
        TIMED = 2,        // as NEVER (no behaviour of its own)
    };
    // One weighted template.
    struct ChildInfo {
        engine::Ref<engine::GameObject> mPrefab;  // the template ("@Path"); none spawns nothing
        int mWeight = 0;                          // relative chance, not negative
        bool mReplaceParent = false;  // the copy's children move under the spawner and the copy goes
    };

    std::vector<engine::Ref<engine::GameObject>> mPrefabs;  // kept with the scene data, not read
    std::vector<ChildInfo> mPrefabs2;                       // the weighted templates
    Shape mShape = Shape::RECTANGLE;                        // placement shape
    engine::Vector3 mSize;                                  // half extents of the box, metres
    float mYawBias = 0;                                     // yaw spread ±, degrees
    float mPitchBias = 0;                                   // pitch spread ±, degrees
    float mRollBias = 0;                                    // roll spread ±, degrees
    bool mSpawnOnStart = true;                              // Spawn() when it starts
    RespawnMode mRespawnMode = RespawnMode::NEVER;          // when it spawns again
    float mRespawnDelay = 0;    // game-clock seconds from the last child gone to the respawn
    int mRespawnCount = 0;      // kept with the scene data, not read
    int mMinToSpawn = 1;        // fewest objects per spawn
    int mMaxToSpawn = 1;        // most objects per spawn
    float mRespawnTimer = 0;    // game-clock seconds left before the respawn (0: none due)
    bool mForceLowest = false;  // place at the bottom of the box (y = -mSize.y)

    // Makes mMinToSpawn..mMaxToSpawn objects.
    void Spawn();
    // Destroys every child at once, then Spawn().
    void ResetAndRespawn();
    // ResetAndRespawn() with every object at the bottom of the box.
    void ResetAndRespawnAtLowest();

    // The weighted choice; null when there are no records. "Serious error!" is logged when no
    // record matches the draw (negative or all-zero weights) and the first record is returned.
    const ChildInfo* ChooseChild() const;
    // The random placement offset (world axes) and the random rotation offset.
    engine::Vector3 ChooseOffset() const;
    engine::Quaternion ChooseRotation() const;

    void Start() override;
    void Update() override;
    // Scene view: a ray 20 m along its forward axis and its shape, green (yellow when selected).
    void DrawGizmos(bool selected) override;

private:
    void SpawnSingle();
};

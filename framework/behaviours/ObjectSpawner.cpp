/*
 * Instantiates weighted random prefabs under its own transform. Spawn draws a count and calls
 * SpawnSingle for each copy, which picks a record and varies the spawner's pose at random. In
 * NO_CHILDREN mode Update calls Spawn again, after a delay, once the child list is empty, so
 * spawned objects hold off the respawn only while they remain children.
 */
#include "framework/behaviours/ObjectSpawner.hpp"

#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Random.hpp"
#include "framework/core/ZennTime.hpp"
#include "framework/util/TransformExtensions.hpp"

ENGINE_REGISTER_TYPE_AS(ObjectSpawner::ChildInfo, "ObjectSpawner.ChildInfo", __COUNTER__) {
    type.ENGINE_FIELD(mPrefab).ENGINE_FIELD(mWeight).ENGINE_FIELD(mReplaceParent);
}

ENGINE_REGISTER_COMPONENT(ObjectSpawner) {
    type.ENGINE_FIELD(mPrefabs)
        .ENGINE_FIELD(mPrefabs2)
        .ENGINE_FIELD(mShape)
        .ENGINE_FIELD(mSize)
        .ENGINE_FIELD(mYawBias)
        .ENGINE_FIELD(mPitchBias)
        .ENGINE_FIELD(mRollBias)
        .ENGINE_FIELD(mSpawnOnStart)
        .ENGINE_FIELD(mRespawnMode)
        .ENGINE_FIELD(mRespawnDelay)
        .ENGINE_FIELD(mRespawnCount)
        .ENGINE_FIELD(mMinToSpawn)
        .ENGINE_FIELD(mMaxToSpawn)
        .ENGINE_FIELD(mRespawnTimer)
        .ENGINE_FIELD(mForceLowest)
        .Method("Spawn", &ObjectSpawner::Spawn)
        .Method("ResetAndRespawn", &ObjectSpawner::ResetAndRespawn)
        .Method("ResetAndRespawnAtLowest", &ObjectSpawner::ResetAndRespawnAtLowest);
}

void ObjectSpawner::Start() {
    if (mSpawnOnStart) Spawn();
}

void ObjectSpawner::Spawn() {
    // Both ends included: Range's upper end is exclusive.
    const int count = engine::Random::Range(mMinToSpawn, mMaxToSpawn + 1);
    for (int i = 0; i < count; ++i)
        SpawnSingle();
}

const ObjectSpawner::ChildInfo* ObjectSpawner::ChooseChild() const {
    if (mPrefabs2.empty()) return nullptr;
    int sum = 0;
    for (const ChildInfo& info : mPrefabs2)
        sum += info.mWeight;
    // a in [0, sum): record k owns [t_k, t_k + w_k), exactly w_k of the sum outcomes.
    if (sum > 0) {
        const int a = engine::Random::Range(0, sum);
        int t = 0;
        for (const ChildInfo& info : mPrefabs2) {
            // Weights 1, 3 and 2 sum to 6: a value of 0 picks the first record, 1..3 the second,
            // 4..5 the third. A weight of 0 owns an empty interval and is not picked here.
            if (t <= a && a < t + info.mWeight) return &info;
            t += info.mWeight;
        }
    }
    // Reached, for example, when all weights are 0: no draw is possible, so the first record is
    // used.
    engine::Log::Error("Serious error!");
    return &mPrefabs2.front();
}

engine::Vector3 ObjectSpawner::ChooseOffset() const {
    if (mShape != Shape::RECTANGLE) return {};
    // mSize holds half extents: an x of 5 spreads copies over -5..5, a box 10 wide, hence the
    // doubled size in DrawGizmos.
    const float x = engine::Random::Range(-mSize.x, mSize.x);
    const float y = mForceLowest ? -mSize.y : engine::Random::Range(-mSize.y, mSize.y);
    const float z = engine::Random::Range(-mSize.z, mSize.z);
    return {x, y, z};
}

engine::Quaternion ObjectSpawner::ChooseRotation() const {
    const float pitch = engine::Random::Range(-mPitchBias, mPitchBias);
    const float yaw = engine::Random::Range(-mYawBias, mYawBias);
    const float roll = engine::Random::Range(-mRollBias, mRollBias);
    return engine::Quaternion::Euler(pitch, yaw, roll);
}

void ObjectSpawner::SpawnSingle() {
    const ChildInfo* info = ChooseChild();
    if (!info) return;
    const engine::GameObject* prefab = info->mPrefab.Get();
    if (!prefab) return;
    const bool replaceParent = info->mReplaceParent;  // `info` is not read after the copy wakes
    engine::Transform* self = GetTransform();
    // The offset is added along world axes and does not turn with the spawner, whereas the random
    // rotation below applies in the spawner's own frame.
    const engine::Vector3 position = self->GetPosition() + ChooseOffset();
    const engine::Quaternion rotation = self->GetRotation() * ChooseRotation();
    engine::GameObject* copy = engine::Instantiate(prefab, position, rotation, self);
    if (!copy || !replaceParent) return;
    // Collected first because SetParent takes each child out of the copy; walking the live list by
    // index would skip every second one.
    std::vector<engine::Ref<engine::Transform>> children;
    for (size_t i = 0; i < copy->GetTransform()->ChildCount(); ++i)
        children.emplace_back(copy->GetTransform()->GetChild(i));
    for (auto& child : children)
        if (engine::Transform* c = child.Get()) c->SetParent(self, true);
    // Only after the children have moved out, or they would go with it. A deferred destroy would
    // leave the copy in the child count for a while.
    engine::DestroyImmediate(copy);
}

void ObjectSpawner::Update() {
    // A running countdown takes precedence over the child check; otherwise an empty spawner would
    // reload the delay every frame and never reach zero.
    if (mRespawnTimer > 0) {
        mRespawnTimer -= ZennTime::deltaGameTime;  // game clock: stands still while paused
        if (mRespawnTimer <= 0) Spawn();
    } else if (mRespawnMode == RespawnMode::NO_CHILDREN && GetTransform()->ChildCount() == 0) {
        mRespawnTimer = mRespawnDelay;
    }
}

void ObjectSpawner::ResetAndRespawn() {
    Zenn::TransformExtensions::DestroyChildrenImmediate(GetTransform());
    Spawn();
}

void ObjectSpawner::ResetAndRespawnAtLowest() {
    // Passed as a member because ChooseOffset reads it deep in the call chain; cleared afterwards
    // so that later respawns vary in height again.
    mForceLowest = true;
    ResetAndRespawn();
    mForceLowest = false;
}

// Draws a ray of length 20 along the forward axis, then the shape as a faint fill with a stronger
// outline; selection raises both alphas.
void ObjectSpawner::DrawGizmos(bool selected) {
    const engine::Transform* t = GetTransform();
    engine::Color color = selected ? engine::Color(1, 0.92f, 0.016f, 1) : engine::Color(0, 1, 0, 1);
    color.a = selected ? 1.0f : 0.5f;
    Zenn::EditorGizmos::DrawRay(t->GetPosition(), t->Forward() * 20.0f, color);
    const float fillAlpha = selected ? 0.3f : 0.1f;
    const float lineAlpha = selected ? 1.0f : 0.3f;
    engine::Color fill = color, line = color;
    fill.a = fillAlpha;
    line.a = lineAlpha;
    switch (mShape) {
        case Shape::POINT:
        case Shape::SPHERE: {
            const float radius = mShape == Shape::POINT ? 2.0f : mSize.x;
            Zenn::EditorGizmos::DrawSphere(t->GetPosition(), radius, fill);
            Zenn::EditorGizmos::DrawWireSphere(t->GetPosition(), radius, line);
            break;
        }
        case Shape::RECTANGLE:
            Zenn::EditorGizmos::DrawCube(t->GetPosition(), mSize * 2.0f, fill);
            Zenn::EditorGizmos::DrawWireCube(t->GetPosition(), mSize * 2.0f, line);
            break;
        case Shape::DISCXZ:
            break;
    }
}

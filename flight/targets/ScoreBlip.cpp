/*
 * Shows a score as text that flies across the screen and returns itself to the pool. The full
 * spawn places the blip, sets its text and starts the flight; the update then moves and fades it
 * by the UI clock until the time is up.
 */
#include "flight/targets/ScoreBlip.hpp"

#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "flight/targets/HealthBar.hpp"
#include "framework/core/ZennTime.hpp"

ENGINE_REGISTER_COMPONENT(ScoreBlip) {
    type.ENGINE_FIELD(mText)
        .ENGINE_FIELD(mDuration)
        .ENGINE_FIELD(mRt)
        .ENGINE_FIELD(mStartPoint)
        .Method("Reset", &ScoreBlip::Reset)
        .Method("Despawn", &ScoreBlip::Despawn);
}

ScoreBlip* ScoreBlip::Spawn(ScoreBlip* templ) {
    if (!templ) return nullptr;
    engine::GameObject* go = engine::ObjectPools::Get(POOL).Spawn(templ->GetGameObject());
    return go ? go->GetComponent<ScoreBlip>() : nullptr;
}

// Set3dPos must come before Reset, which takes the current position as the start of the flight.
// Without a main camera the blip starts from wherever the instance already was.
ScoreBlip* ScoreBlip::Spawn(ScoreBlip* templ, engine::Vector3 position, int points) {
    ScoreBlip* b = Spawn(templ);
    if (!b) return nullptr;
    b->Set3dPos(position);
    b->SetValue(static_cast<float>(points));
    b->Reset();
    return b;
}

void ScoreBlip::Awake() {
    if (!mRt) mRt = GetComponent<engine::RectTransform>();
    if (!mText) mText = GetComponentInChildren<engine::TextLabel>(true);
    // The template's colour: every flight starts from it (a flight ends transparent).
    mFromColor = mText ? mText->color : engine::Color::white();
}

void ScoreBlip::Set3dPos(engine::Vector3 worldPosition) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector3 sp = cam->WorldToScreenPoint(worldPosition);
    GetTransform()->SetPosition(engine::Vector3(sp.x, sp.y, 0));
}

void ScoreBlip::SetValue(float v) {
    // Shortest text that reads back as the same float: 100 gives "100", 2.5 gives "2.5".
    char buf[64];
    // The shortest form of a float fits easily in 64 characters, so the result code needs no
    // check.
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    std::string text(buf, res.ptr);
    // The multiplier is only appended, not applied: 100 with a multiplier of 1.5 reads "100 x
    // 1.5".
    if (gMultiplier > 1) {
        char m[32];
        std::snprintf(m, sizeof(m), " x %.1f", static_cast<double>(gMultiplier));
        text += m;
    }
    if (mText) mText->text = text;
}

void ScoreBlip::Reset() {
    mFrom = GetTransform()->GetPosition();
    if (mText) mText->color = mFromColor;
    mTimer = mDuration;
    mRunning = true;
}

void ScoreBlip::Update() {
    if (!mRunning) return;
    // A duration of 0 ends the flight at the first update, before anything is moved.
    mTimer -= ZennTime::deltaUiTime;
    if (mTimer <= 0) {
        mRunning = false;
        OnDone();
        return;
    }
    // Linear flight toward the top-left: t runs 0..1 over mDuration.
    const float t = mDuration > 0 ? 1 - mTimer / mDuration : 1;
    // From (400, 300), halfway through the flight, t is 0.5 and the blip is at (200, 364) with all
    // four colour channels halved.
    GetTransform()->SetPosition(engine::Vector3(mFrom.x * (1 - t), mFrom.y + RISE * t, 0));
    if (mText) {
        const engine::Color& c = mFromColor;
        mText->color = engine::Color(c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a * (1 - t));
    }
}

void ScoreBlip::Despawn() {
    mRunning = false;
    engine::ObjectPools::Get(POOL).Despawn(GetGameObject());
}

void ScoreBlip::Despawn(HealthBar* bar) {
    if (bar) bar->Despawn();
}

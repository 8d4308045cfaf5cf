#pragma once
// Set-up shared by the collision-effect tests: a runtime with the shipped content, no pools or
// cached templates from earlier tests, physics at its defaults and a seeded random source.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

class InterActTestBase : public FrameworkTest {
protected:
    // One fixed step per frame, seconds.
    static constexpr float kStep = 0.02f;

    InterActTestBase() {
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        engine::Resources::ClearCache();
        engine::ObjectPools::Clear();
        engine::Assets::Clear();
        engine::SoundLog::Clear();
        engine::Physics::ResetSettings();
        engine::Time::SetTimeScale(1);
        engine::Random::InitState(11);
    }
    ~InterActTestBase() override {
        engine::Assets::Clear();
        engine::Physics::ResetSettings();
        engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    }

    // An object at a world position on a layer.
    engine::GameObject* Make(const char* name, const engine::Vector3& position, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }

    engine::Runtime rt;
};

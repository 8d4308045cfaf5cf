// The shipped locked-aircraft displays of the hangar: each class's model under a camouflage net
// that the display's helper shows, hides and fades; nothing on them flies or collides.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/aircraft/AircraftState.hpp"
#include "game/LockedHelper.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

class LockedDisplay : public FrameworkTest {
protected:
    engine::Runtime mRuntime;
};

TEST_F(LockedDisplay, EveryClassShowsItsModelUnderANetItsHelperDrives) {
    AddClock();
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    // Each name completes a template path, so "Trainer" loads "Aircraft/Locked/Trainer".
    for (const char* name : {"Trainer", "Liaison", "Fighter", "HeavyFighter", "DiveBomber", "TorpedoBomber",
                             "Bomber", "FlyingBoat"}) {
        SCOPED_TRACE(name);
        // Made anew for each class, so the warning count at the end covers that class alone, from
        // loading to the end of its fade.
        engine::LogCapture log;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(std::string("Aircraft/Locked/") + name);
        ASSERT_NE(tmpl, nullptr);
        engine::GameObject* shown = engine::Instantiate(tmpl, stand->GetTransform());
        const engine::Transform* net = shown->GetTransform()->Find("CamoNet");
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->GetParent(), shown->GetTransform());
        const engine::Renderer* netRenderer = net->GetGameObject()->GetComponent<engine::Renderer>();
        ASSERT_NE(netRenderer, nullptr);
        ASSERT_NE(netRenderer->GetSharedMaterial(), nullptr);
        // Read before this copy fades; on later passes it would also catch an earlier fade that
        // had written to a material the templates share.
        EXPECT_EQ(netRenderer->GetSharedMaterial()->GetMainColor().a, 1);
        // The net's own renderer is among those counted, so more than two leaves at least two for
        // the model.
        EXPECT_GT(shown->GetComponentsInChildren<engine::Renderer>(true).size(), 2u)
            << "a model under the net";
        EXPECT_TRUE(shown->GetComponentsInChildren<AircraftBase>(true).empty());
        EXPECT_TRUE(shown->GetComponentsInChildren<AircraftState>(true).empty());
        EXPECT_TRUE(shown->GetComponentsInChildren<engine::Rigidbody>(true).empty());
        EXPECT_TRUE(shown->GetComponentsInChildren<engine::Collider>(true).empty());

        auto* helper = shown->GetComponent<LockedHelper>();
        ASSERT_NE(helper, nullptr);
        mRuntime.Frame(0.02f);
        EXPECT_TRUE(net->GetGameObject()->ActiveSelf());
        // No frame runs between the call and the check, so the net has to be hidden within the
        // call itself.
        helper->ShowCamoNet(false);
        EXPECT_FALSE(net->GetGameObject()->ActiveSelf());
        // The net is shown again first; otherwise the last check would pass on a net still hidden
        // by the call above, whatever the fade did.
        helper->ShowCamoNet(true);
        helper->FadeOutCamoNet();
        // 60 frames of 0.05 s give the fade 3 s of frame time to finish and hide the net.
        for (int i = 0; i < 60; ++i)
            mRuntime.Frame(0.05f);
        EXPECT_FALSE(net->GetGameObject()->ActiveSelf()) << "the net is gone once the fade has run out";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
}

}  // namespace

// The screen base's helpers on the shipped hangar and screens: the hangar preview camera fitted to
// the aircraft on show (its camera values, or none), the top bar's Back hidden and shown, and the
// pad navigation switch of the event system.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "flight/aircraft/AircraftBase.hpp"
#include "flight/cameras/CamPreviewOrbit.hpp"
#include "flight/cameras/CamValues.hpp"
#include "tests/ui/support/ScreenTest.hpp"
#include "ui/frame/ScreenNames.hpp"
#include "ui/medals/MenuMedals.hpp"

namespace {

// Drives the helpers of MenuBaseGame from real screens and checks what they change elsewhere.
// UpdateOrbitCamRadius takes the aircraft from the controller's mHangarAircraft, reads its
// CamValues and writes zoom, limits and target to the CamPreviewOrbit of the loaded hangar. The
// other helpers switch the top bar's Back button and the event system's navigation flag. BuildMain
// has to run first, because the tests use the controller, menu manager and driver it leaves ready.
class MenuBaseGameTest : public ScreenTest {
protected:
    void SetUp() override { BuildMain(); }
};

TEST_F(MenuBaseGameTest, ThePreviewCameraFitsTheAircraftOnShow) {
    MenuBaseGame* screen = AddStandIn(ScreenNames::MenuAircraftSelect);
    screen->UpdateOrbitCamRadius();  // no preview camera: nothing happens

    // Loaded additively, so the scene that holds the controller and the menus stays alive beside
    // the hangar.
    ASSERT_NE(engine::SceneManager::LoadScene("Hangar", engine::LoadSceneMode::Additive), nullptr);
    auto* cam = engine::FindInLiveScenes<CamPreviewOrbit>();
    ASSERT_NE(cam, nullptr);
    engine::GameObject* aircraft = engine::Instantiate(engine::Resources::LoadTemplate("Aircraft/Bomber"));
    ASSERT_NE(aircraft, nullptr);
    auto* values = aircraft->GetComponent<CamValues>();
    ASSERT_NE(values, nullptr);
    engine::GameObject* centre = engine::GameObject::Create("Centroid", aircraft);
    values->mOrbitCentroid = centre->GetTransform();
    // Limits that differ in sign and size, so a swapped or uncopied value shows up below.
    values->mMinZoom = -3;
    values->mMaxZoom = 4;
    logic->mHangarAircraft = aircraft->GetComponent<AircraftBase>();

    screen->UpdateOrbitCamRadius();
    // The zoom target is half the hangar view radius: a radius of 12 would give 6.
    EXPECT_FLOAT_EQ(cam->mOffsetZoomTgt, values->mHangarViewRadius * 0.5f);
    EXPECT_FLOAT_EQ(cam->mMinZoom, -3);
    EXPECT_FLOAT_EQ(cam->mMaxZoom, 4);
    EXPECT_EQ(cam->mTarget.Get(), centre->GetTransform());

    aircraft->RemoveComponent<CamValues>();
    // Lets the removal take effect before the camera is fitted again.
    driver.Wait();
    screen->UpdateOrbitCamRadius();
    // The aircraft is still on show here, so this is the fallback for missing values, not for a
    // missing aircraft.
    EXPECT_FLOAT_EQ(cam->mOffsetZoomTgt, 0) << "an aircraft without camera values";
}

TEST_F(MenuBaseGameTest, TopBarBackAndPadNavigationSwitches) {
    AddStandIn(ScreenNames::MenuMain);
    ASSERT_NE(manager->Push(ScreenNames::MenuMedals), nullptr);
    // Gives the pushed screen time to finish opening before its button is tapped.
    driver.Wait(30);
    auto* medals = ScreenAs<MenuMedals>(manager->FindMenu(ScreenNames::MenuMedals));
    ASSERT_NE(medals, nullptr);
    medals->EnableTopBarBack(false);
    EXPECT_FALSE(engine::UiDriver::IsActive("MenuMedals/Canvas/TopBar/BtnBack"));
    medals->EnableTopBarBack(true);
    // A successful tap shows more than an active node: the button can be reached again.
    EXPECT_TRUE(driver.Tap("MenuMedals/Canvas/TopBar/BtnBack").ok);

    auto* events = engine::FindInLiveScenes<engine::EventSystem>();
    medals->EnableNavigationEvents(false);
    EXPECT_FALSE(events->sendNavigationEvents);
    medals->EnableNavigationEvents(true);
    EXPECT_TRUE(events->sendNavigationEvents);
}

}  // namespace

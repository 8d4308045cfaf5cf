// The range mission's two scenes are a fresh output of tools/scenes/make_range_mission.py: the
// world is the range without what the main scene brings and without the start points, and the
// mission holds those start points and the scripted flight of the direct range flight.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.hpp"
#include "tests/engine/support/FileFaults.hpp"

namespace {

// Returned by value because doc ends with this call. A file that does not parse is recorded as a
// non-fatal failure, and a document without "objects" gives a default Json instead of a null
// pointer.
engine::Json Objects(const char* scene) {
    engine::JsonParseResult doc = engine::Json::Parse(
        enginetest::ReadFile(std::string(NIMBO_CONTENT_DIR) + "/scenes/" + scene + ".json"));
    EXPECT_TRUE(doc.ok) << scene << ": " << doc.error;
    const engine::Json* objects = doc.value.Find("objects");
    return objects ? *objects : engine::Json();
}

// An entry without a name gives an empty string, which is in neither list of the test below, so
// such an entry is expected in the world.
std::string Name(const engine::Json& object) {
    std::string name;
    if (const engine::Json* n = object.Find("name")) n->GetString(name);
    return name;
}

// The component of that type in an object entry, or null.
const engine::Json* ComponentOf(const engine::Json& object, const std::string& type) {
    const engine::Json* components = object.Find("components");
    // The null check sits in the loop condition, so an object without components runs no turn and
    // falls through to the null return.
    for (size_t i = 0; components && i < components->Size(); ++i) {
        std::string t;
        if (const engine::Json* k = components->At(i).Find("type"); k && k->GetString(t) && t == type)
            return &components->At(i);
    }
    return nullptr;
}

TEST(RangeMissionContent, TheMissionScenesAreAFreshGenerationOfTheRange) {
    const std::set<std::string> mainScene = {"Clock",     "PlayerInput",     "InterActManager",
                                             "CamPlayer", "ContextManager",  "BombRigs",
                                             "CamGuns",   "CamHangarPreview"};
    const std::vector<std::string> startPoints = {"RunwayStart", "CarrierApproach", "SeaStart"};
    const engine::Json range = Objects("FlightRange");
    const engine::Json world = Objects("RangeWorld");
    const engine::Json mission = Objects("RangeMission");
    const engine::Json flight = Objects("RangeFlight");

    // These point into range instead of copying its entries, so range has to outlive them. They
    // keep the order of the range, which makes the comparisons by index below check the order as
    // well as the content.
    std::vector<const engine::Json*> expectedWorld, expectedStarts;
    for (size_t i = 0; i < range.Size(); ++i) {
        const std::string name = Name(range.At(i));
        if (std::find(startPoints.begin(), startPoints.end(), name) != startPoints.end())
            expectedStarts.push_back(&range.At(i));
        else if (!mainScene.count(name))
            expectedWorld.push_back(&range.At(i));
    }
    // Fatal on a mismatch, because the loop indexes expectedWorld by the size of world.
    ASSERT_EQ(world.Size(), expectedWorld.size());
    for (size_t i = 0; i < world.Size(); ++i)
        EXPECT_TRUE(world.At(i) == *expectedWorld[i]) << Name(world.At(i));

    // The mission is its own controller, then the start points, then the flight: with three start
    // points that is five entries and the flight is at index 4.
    ASSERT_EQ(mission.Size(), 1 + expectedStarts.size() + 1);
    EXPECT_EQ(Name(mission.At(0)), "RangeMission");
    for (size_t i = 0; i < expectedStarts.size(); ++i)
        EXPECT_TRUE(mission.At(1 + i) == *expectedStarts[i]) << Name(*expectedStarts[i]);
    const engine::Json& flown = mission.At(mission.Size() - 1);
    ASSERT_GE(flight.Size(), 1u);
    for (const char* type : {"ScriptedPilot", "FlightTranscript", "FlightRecorder"}) {
        const engine::Json* mine = ComponentOf(flown, type);
        const engine::Json* theirs = ComponentOf(flight.At(0), type);
        ASSERT_TRUE(mine && theirs) << type;
        EXPECT_TRUE(*mine == *theirs) << type << ": rerun tools/scenes/make_range_mission.py";
    }
    // This component is not compared as a whole, unlike the three above: the mission's copy has to
    // lack the template field.
    const engine::Json* script = ComponentOf(flown, "RangeFlight");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Find("mAircraftTemplate"), nullptr) << "the mission flies the controller's aircraft";
}

}  // namespace

// The mission scene generator: every shipped world and mission scene is a fresh output of its
// source; a source's links, anchors, ring courses, scattered groups, paths and events come out as
// the engine loads them; and broken sources are refused with a message naming the fault.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneQuery.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "flight/aircraft/AircraftStartPoint.hpp"
#include "flight/damage/DamageTaker.hpp"
#include "flight/movers/Rider2.hpp"
#include "flight/movers/Waypoint.hpp"
#include "flight/zones/Checkpoint.hpp"
#include "framework/core/Classify.hpp"
#include "framework/messages/ProjectileType.hpp"
#include "tests/engine/support/FileFaults.hpp"
#include "tests/engine/support/TempFolder.hpp"
#include "tests/framework/support/FrameworkTest.hpp"
#include "tests/missions/scenes/SceneToolSupport.hpp"

// A script stand-in with links of every shape a mission script has.
class SceneLinkProbe : public engine::Component {
public:
    engine::Ref<engine::GameObject> mOne;
    // The pattern "R{01..12}" has to expand to twelve links, and their order matters, since entry
    // i must be ring i + 1.
    std::vector<engine::Ref<engine::GameObject>> mMany;
    // Mixes a plain name with a pattern: "Target" and "B{1..2}" give three entries, the target at
    // 0 and the balloons at 1 and 2.
    std::vector<engine::Ref<engine::GameObject>> mMixed;
    engine::Ref<engine::GameObject> mNone;
    // Not mentioned in the mission source's links, so the generator has to fill it from the
    // scene's start points. Unlike the other links it refers to a component, not a game object.
    std::vector<engine::Ref<AircraftStartPoint>> mStartPoints;
    int32_t mCount = 0;
};

// The sources name this type as their script, and their "links" and "fields" keys are the member
// names registered below. Renaming a member means changing the JSON texts too.
ENGINE_REGISTER_COMPONENT(SceneLinkProbe) {
    type.ENGINE_FIELD(mOne)
        .ENGINE_FIELD(mMany)
        .ENGINE_FIELD(mMixed)
        .ENGINE_FIELD(mNone)
        .ENGINE_FIELD(mStartPoints)
        .ENGINE_FIELD(mCount);
}

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

// A small island world: a flat island at sea level, an anchor in the air turned to the east and
// one on the ground.
constexpr const char* kWorld = R"({
 "terrain": {"origin": [-1000, -1000], "size": 2000, "resolution": 5, "seabed": -50, "height": 200,
             "islands": [{"center": [0, 0], "radius": 600, "shore": 200, "height": 0}]},
 "anchors": {"Pad": {"position": [100, 50, 200], "heading": 90}, "Field": {"position": [0, 0]}},
 "areas": {"PlayArea": {"center": [0, 500, 0], "size": [1600, 1000, 1600]},
           "LegalArea": {"center": [0, 900, 0], "size": [1900, 1800, 1900]}}
})";

// The load test below asserts the numbers in this text, so both change together. Pad faces east at
// (100, 50, 200): the target's offset of 10 ahead ends at (110, 50, 200), and the crate's offset
// of 5 to the right at (100, 50, 195).
constexpr const char* kMission = R"({
 "world": "Isle",
 "script": {"type": "SceneLinkProbe", "fields": {"mCount": 3},
            "links": {"mOne": "Target", "mMany": "R{01..12}", "mMixed": ["Target", "B{1..2}"], "mNone": null}},
 "objects": [
  {"id": "Start", "template": "Missions/StartGround", "at": "Field"},
  {"id": "Target", "template": "@Missions/WoodenTarget", "at": "Pad", "offset": [0, 0, 10], "classify": ["GROUP1"]},
  {"id": "Crates", "template": "Missions/Group", "children": [{"id": "Crate", "at": "Pad", "offset": [5, 0, 0]}]},
  {"id": "Truck", "template": "Missions/Mover", "path": "Road"}
 ],
 "paths": {"Road": {"points": [[0, 0, 0], [100, 0, 0], [100, 0, 100], [0, 0, 100]]}},
 "rings": [{"prefix": "R", "count": 12, "path": [[0, 100, 0], [0, 100, 1100]]}],
 "scatter": [{"prefix": "B", "count": 2, "digits": 1, "template": "Missions/BalloonLight",
              "area": {"center": "Pad", "size": [400, 100, 400]}, "seed": 5, "classify": ["GROUP2"], "spacing": 20}],
 "events": [{"object": "Target", "component": "DamageTaker", "event": "mOnDestroyEvent",
             "calls": [{"target": "Crates", "method": "SetActive", "arg": false}]}]
})";

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the Python tool is started.
    std::ofstream(path) << text;
}

// Compares each axis by itself with a strict limit. A tolerance is needed because positions pass
// through rotation maths and JSON text, where exact floats can't be expected.
bool Near(const Vector3& a, const Vector3& b, float eps = 0.01f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

class MissionSceneGenerator : public FrameworkTest {
protected:
    // The members are constructed before this body runs, so the folder is there to take the world.
    // The mission source refers to it as "Isle", the file's stem.
    MissionSceneGenerator() { Write(folder.Dir() / "worlds" / "Isle.json", kWorld); }

    // Generates the source text into out.json; the tool's result.
    scenetools::RunResult Generate(const std::string& source, const std::string& name = "Probe") {
        const fs::path src = folder.Dir() / (name + ".json");
        Write(src, source);
        // Templates come from the real content folder while worlds come from the temporary one, so
        // a changed shipped template can affect these tests but a changed shipped world can't.
        return scenetools::RunTool("make_mission_scene.py",
                                   {src.string(), "-o", Out().string(), "--content", NIMBO_CONTENT_DIR,
                                    "--worlds", (folder.Dir() / "worlds").string()});
    }
    // Shared by every Generate call of a test: a later run writes over an earlier result, so a
    // test that compares two runs must read the first file before starting the second.
    fs::path Out() const { return folder.Dir() / "out.json"; }

    // Declared before the runtime, so it is destroyed after it and the generated files outlive
    // whatever was loaded from them.
    TempFolder folder;
    engine::Runtime rt;
};

TEST(MissionScenesContent, EveryGeneratedSceneIsFresh) {
    const scenetools::RunResult run = scenetools::RunTool("make_scenes.py", {"--check"});
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(MissionSceneGenerator, LinksAnchorsCoursesGroupsPathsAndEventsLoadAsWritten) {
    const scenetools::RunResult run = Generate(kMission);
    ASSERT_EQ(run.code, 0) << run.output;
    const std::string first = enginetest::ReadFile(Out());
    ASSERT_EQ(Generate(kMission).code, 0);
    EXPECT_EQ(enginetest::ReadFile(Out()), first) << "the same source and seed give the same file";

    engine::LoadReport report;
    ASSERT_NE(scenetools::BuildSceneFile(rt, Out().string(), "Probe", report), nullptr);
    for (const std::string& r : report.reports)
        ADD_FAILURE() << r;
    rt.Frame(0.02f);

    auto* probe = engine::FindInLiveScenes<SceneLinkProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->mCount, 3);
    GameObject* target = probe->mOne.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetName(), "Target");
    EXPECT_EQ(probe->mNone.Get(), nullptr);
    ASSERT_EQ(probe->mStartPoints.size(), 1u) << "the start points are gathered when not linked";
    ASSERT_NE(probe->mStartPoints[0].Get(), nullptr);
    EXPECT_EQ(probe->mStartPoints[0]->GetGameObject()->GetName(), "Start");

    // The ring course: twelve rings in order from one end of the path to the other, facing along it.
    ASSERT_EQ(probe->mMany.size(), 12u);
    // Twelve rings share eleven gaps: 1100 / 11 = 100 units, so entry 0 stands at z = 0 and entry
    // 11 at z = 1100, both ends included.
    for (size_t i = 0; i < 12; ++i) {
        GameObject* ring = probe->mMany[i].Get();
        ASSERT_NE(ring, nullptr) << i;
        // Names count from 1 and are padded to two digits here: i = 8 gives "R09", i = 9 gives
        // "R10".
        EXPECT_EQ(ring->GetName(), (i < 9 ? "R0" : "R") + std::to_string(i + 1));
        EXPECT_TRUE(Near(ring->GetTransform()->GetPosition(), Vector3(0, 100, 100.0f * i)))
            << ring->GetName();
        EXPECT_TRUE(Near(ring->GetTransform()->Forward(), Vector3(0, 0, 1))) << ring->GetName();
        EXPECT_NE(ring->GetComponent<Checkpoint>(), nullptr);
    }

    // An offset at an anchor turns with the anchor's heading, as the engine turns the object.
    const Vector3 pad(100, 50, 200);
    EXPECT_TRUE(Near(target->GetTransform()->Forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(target->GetTransform()->GetPosition(), pad + target->GetTransform()->Forward() * 10));
    GameObject* crate = GameObject::Find("Crates/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(Near(crate->GetTransform()->GetPosition(), pad + target->GetTransform()->Right() * 5));

    // Group bits are added to the template's own categories.
    EXPECT_TRUE(GameObjectExtensions::Is(target, Classify::GROUP1 | Classify::LAND | Classify::PRACTICE));
    ASSERT_EQ(probe->mMixed.size(), 3u);
    // Entry 0 is the target, so the loop starts at 1 and i doubles as the balloon's number.
    for (size_t i = 1; i < 3; ++i) {
        GameObject* b = probe->mMixed[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetName(), "B" + std::to_string(i));
        EXPECT_TRUE(GameObjectExtensions::Is(b, Classify::GROUP2 | Classify::BALLOON | Classify::AIR));
        EXPECT_FALSE(GameObjectExtensions::Is(b, Classify::GROUP1));
        // The scatter area's size is a full extent around Pad, so 400 by 100 by 400 allows 200, 50
        // and 200 to each side.
        const Vector3 d = b->GetTransform()->GetPosition() - pad;
        EXPECT_TRUE(std::fabs(d.x) <= 200 && std::fabs(d.y) <= 50 && std::fabs(d.z) <= 200) << b->GetName();
    }
    EXPECT_GE(
        (probe->mMixed[1]->GetTransform()->GetPosition() - probe->mMixed[2]->GetTransform()->GetPosition())
            .Magnitude(),
        20.0f);

    // The mover starts on the path's first marker.
    GameObject* truck = GameObject::Find("Truck");
    ASSERT_NE(truck, nullptr);
    GameObject* w0 = GameObject::Find("Road/W0");
    ASSERT_NE(w0, nullptr);
    // The path's markers are children of "Road" numbered from 0, and the mover's "path" key
    // becomes a reference to the first marker's Waypoint component.
    EXPECT_EQ(truck->GetComponent<Rider2>()->mStartWpt.Get(), w0->GetComponent<Waypoint>());

    // The wired event: destroying the target hides the group.
    GameObject* crates = GameObject::Find("Crates");
    ASSERT_NE(crates, nullptr);
    // No frame runs between the damage and the check, so the event has to reach the group within
    // this call. It comes last because it changes the scene.
    target->GetComponent<DamageTaker>()->DoDamage(1000, nullptr, nullptr, ProjectileType::SCRIPT, true);
    EXPECT_FALSE(crates->ActiveSelf());
}

TEST_F(MissionSceneGenerator, BrokenSourcesAreRefusedWithTheirFault) {
    // Wraps a fault in an otherwise valid source with its own start point, so that the spliced
    // part is what gets refused. Objects and extra follow existing JSON and must begin with a
    // comma; links stands alone between braces and must not.
    const auto source = [](const std::string& objects, const std::string& links = "",
                           const std::string& extra = "") {
        return R"({"world": "Isle", "script": {"type": "SceneLinkProbe", "links": {)" + links +
               R"(}}, "objects": [{"id": "Start", "template": "Missions/StartGround", "at": "Field"})" +
               objects + "]" + extra + "}";
    };
    // With one digit the two rings are R1 and R2, so the pattern R{1..3} first fails at R3.
    const std::string ring =
        R"(, "rings": [{"prefix": "R", "count": 2, "digits": 1, "path": [[0, 99, 0], [0, 99, 50]]}])";
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    };
    // The last two cases write out their whole source because the helper always supplies a known
    // world and a start point. The play area case fails on width: 5000 reaches 2500 to each side
    // of the centre, where the legal area ends at 950.
    const Case cases[] = {
        {"unknown template", source(R"(, {"id": "A", "template": "Missions/Nope"})"),
         "unknown template 'Missions/Nope'"},
        {"unknown anchor", source(R"(, {"id": "A", "template": "Missions/Marker", "at": "Nowhere"})"),
         "unknown anchor 'Nowhere'"},
        {"duplicate id", source(R"(, {"id": "Start", "template": "Missions/Marker"})"),
         "the id 'Start' is used twice"},
        {"dangling link", source("", R"("mOne": "Ghost")"), "the link 'Ghost' names no object"},
        {"pattern past the course", source("", R"("mMany": "R{1..3}")", ring),
         "the link 'R3' names no object"},
        {"event calling a missing object",
         source(R"(, {"id": "T", "template": "Missions/WoodenTarget"})", "",
                R"(, "events": [{"object": "T", "component": "DamageTaker", "event": "mOnDestroyEvent",
                     "calls": [{"target": "Ghost", "method": "SetActive", "arg": true}]}])"),
         "the link 'Ghost' names no object"},
        {"event the template already binds",
         source(R"(, {"id": "T", "template": "Missions/WoodenTarget"})", "",
                R"(, "events": [{"object": "T", "component": "DamageTaker", "event": "mOnDamage3Event",
                     "calls": [{"target": "Start", "method": "SetActive", "arg": true}]}])"),
         "already binds DamageTaker.mOnDamage3Event"},
        {"play area outside the legal area",
         source("", "", R"(, "rig": {"playArea": {"center": [0, 500, 0], "size": [5000, 100, 100]}})"),
         "the play area reaches outside the legal area"},
        {"reference to a missing object in fields",
         source(
             R"(, {"id": "M", "template": "Missions/Mover", "fields": {"Rider2": {"mStartWpt": "#Ghost"}}})"),
         "the reference '#Ghost' names no object"},
        {"unknown key", source(R"(, {"id": "A", "template": "Missions/Marker", "colour": 1})"),
         "unknown key 'colour'"},
        {"unknown world", R"({"world": "Atlantis", "script": {"type": "SceneLinkProbe"}})",
         "unknown world 'Atlantis'"},
        {"no start point",
         R"({"world": "Isle", "script": {"type": "SceneLinkProbe"}, "objects": [{"id": "A", "template": "Missions/Marker"}]})",
         "no start point"},
    };
    for (const Case& c : cases) {
        // Clears any output a wrongly accepted earlier case left, which would otherwise fail this
        // one as well. Removing a missing file is no error.
        fs::remove(Out());
        const scenetools::RunResult run = Generate(c.source, "Broken");
        // Python also exits with 1 on an uncaught exception, so the code alone doesn't show a
        // proper refusal; the message check below does that.
        EXPECT_EQ(run.code, 1) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find("Broken.json"), std::string::npos) << c.what << ": names the file";
        EXPECT_FALSE(fs::exists(Out())) << c.what << ": nothing is written";
    }
}

}  // namespace

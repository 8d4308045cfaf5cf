// Editor-bound events: calls bound in content through registered methods with each argument
// kind, SetActive on game objects, dead targets, code listeners and the loader's reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"

namespace engine::coretest {
namespace {

// "<method>:<argument>" of every call an EventProbe received, in order.
Trace gEventCalls;

// The receiving end of the bound calls: a method for each parameter type, writing its own name and
// the value it got, so that one trace comparison checks the method, the argument and the order.
class EventProbe : public Component {
public:
    void Fire() { gEventCalls.push_back("Fire"); }
    void SetFlag(bool on) { gEventCalls.push_back(std::string("SetFlag:") + (on ? "true" : "false")); }
    void SetCount(int n) { gEventCalls.push_back("SetCount:" + std::to_string(n)); }
    // %g drops trailing zeros, so 2.5 is recorded as "SetSpeed:2.5" and 3 as "SetSpeed:3";
    // std::to_string would give "3.000000".
    void SetSpeed(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "SetSpeed:%g", static_cast<double>(v));
        gEventCalls.push_back(text);
    }
    void SetLabel(const std::string& s) { gEventCalls.push_back("SetLabel:" + s); }
    // A null argument is recorded as "none" instead of being dereferenced, so an empty reference
    // shows up as a trace mismatch.
    void SetTarget(GameObject* go) {
        gEventCalls.push_back("SetTarget:" + (go ? go->GetName() : std::string("none")));
    }
    void SetAny(Object* o) { gEventCalls.push_back("SetAny:" + (o ? o->GetName() : std::string("none"))); }
};

class EventHost : public Component {
public:
    Event mOnClick;  // bound in content
};

}  // namespace
}  // namespace engine::coretest

using engine::coretest::EventHost;
using engine::coretest::EventProbe;

// These strings are the names that content and Event::CallMethod look up, so renaming one also
// means changing the fixture and the tables below.
ENGINE_REGISTER_COMPONENT(EventProbe) {
    type.Method("Fire", &EventProbe::Fire)
        .Method("SetFlag", &EventProbe::SetFlag)
        .Method("SetCount", &EventProbe::SetCount)
        .Method("SetSpeed", &EventProbe::SetSpeed)
        .Method("SetLabel", &EventProbe::SetLabel)
        .Method("SetTarget", &EventProbe::SetTarget)
        .Method("SetAny", &EventProbe::SetAny);
}

// The field name is also the one that load reports print, as in "components[0].mOnClick[0]".
ENGINE_REGISTER_COMPONENT(EventHost) {
    type.ENGINE_FIELD(mOnClick);
}

namespace engine::coretest {
namespace {

const std::string kFixtureRoot = std::string(NIMBO_CONTENT_DIR) + "/../tests/fixtures/engine";

// Loads scenes/Events.json from the fixtures: Button and BadButton hold events aimed at Receiver
// and Lamp.
class EventTest : public CoreTest {
protected:
    // The content root has to be set before LoadScene, which finds "Events" under it. A fatal
    // failure here makes gtest skip the test body, so the tests can use the pointers unchecked.
    void SetUp() override {
        CoreTest::SetUp();
        Resources::SetContentRoot(kFixtureRoot);
        gEventCalls.clear();
        LogCapture quiet;  // BadButton's reports are checked in their own test
        scene = SceneManager::LoadScene("Events", LoadSceneMode::Additive);
        ASSERT_NE(scene, nullptr);
        // Roots are taken by their order in the fixture: 0 is the button, 1 the receiver, 2 the
        // lamp, and 3 holds the bad calls that EventReports looks at.
        button = scene->GetRoot(0)->GetComponent<EventHost>();
        receiver = scene->GetRoot(1);
        lamp = scene->GetRoot(2);
        ASSERT_NE(button, nullptr);
    }
    // The content root outlives the test, so it is put back for whatever runs next in the process.
    void TearDown() override {
        Resources::SetContentRoot(NIMBO_CONTENT_DIR);
        CoreTest::TearDown();
    }
    // A moved-from vector has an unspecified content, hence the clear before the next calls are
    // recorded.
    Trace TakeCalls() {
        Trace out = std::move(gEventCalls);
        gEventCalls.clear();
        return out;
    }

    Scene* scene = nullptr;
    EventHost* button = nullptr;
    GameObject* receiver = nullptr;
    GameObject* lamp = nullptr;
};

TEST_F(EventTest, BoundCallsReachRegisteredMethodsWithTheirArguments) {
    // Fatal, because the next lines index calls 0 and 7. Seven calls go to the probe and give the
    // seven trace entries; the eighth goes to the lamp and leaves no entry.
    ASSERT_EQ(button->mOnClick.mCalls.size(), 8u);
    EXPECT_EQ(button->mOnClick.mCalls[0].target.Get(), receiver->GetComponent<EventProbe>());
    EXPECT_EQ(button->mOnClick.mCalls[7].target.Get(), lamp);
    // The lamp must start active, or finding it inactive after Invoke would prove nothing.
    EXPECT_TRUE(lamp->ActiveSelf());
    button->mOnClick.Invoke();
    EXPECT_EQ(TakeCalls(), (Trace{"Fire", "SetFlag:true", "SetCount:7", "SetSpeed:2.5", "SetSpeed:3",
                                  "SetLabel:go", "SetTarget:Lamp"}));
    EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(EventTest, ADeadTargetIsSkippedAndTheRestStillRun) {
    // Destroying the receiver takes its EventProbe along, so the first seven calls lose their
    // target. They are passed over without a warning, unlike a call refused for a wrong method or
    // argument kind.
    runtime.DestroyImmediate(receiver);
    LogCapture log;
    button->mOnClick.Invoke();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(lamp->ActiveSelf());  // the last call still ran
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(EventTest, CodeListenersRunAfterBoundCallsByOwnerAndTag) {
    Event e;
    GameObject* owner = GameObject::Create("Owner");
    e.mCalls.push_back({receiver->GetComponent<EventProbe>(), "Fire", {}});
    e.AddListener(owner, 1, [] { gEventCalls.push_back("owner1"); });
    // Here the later callable wins, while MessageDispatcher keeps the first one for a repeated
    // pair. Four adds therefore leave three listeners.
    e.AddListener(owner, 1, [] { gEventCalls.push_back("owner1 again"); });  // same pair: replaced
    e.AddListener(owner, 2, [] { gEventCalls.push_back("owner2"); });
    // With no owner to die and no tag to name it, this listener stays until RemoveAllListeners.
    e.AddListener([] { gEventCalls.push_back("free"); });
    EXPECT_EQ(e.ListenerCount(), 3u);
    e.Invoke();
    EXPECT_EQ(TakeCalls(), (Trace{"Fire", "owner1 again", "owner2", "free"}));

    e.RemoveListener(owner, 2);
    e.Invoke();
    EXPECT_EQ(TakeCalls(), (Trace{"Fire", "owner1 again", "free"}));

    runtime.DestroyImmediate(owner);  // its listeners are skipped
    e.Invoke();
    EXPECT_EQ(TakeCalls(), (Trace{"Fire", "free"}));

    // A copy takes the bound calls, not the listeners.
    Event copy = e;
    EXPECT_EQ(copy.ListenerCount(), 0u);
    copy.Invoke();
    EXPECT_EQ(TakeCalls(), (Trace{"Fire"}));
    e.RemoveAllListeners();
    // Bound calls and listeners are separate lists, and the event counts as empty once both are
    // cleared.
    e.mCalls.clear();
    EXPECT_TRUE(e.Empty());
}

struct CallCase {
    const char* name;
    const char* method;
    EventArg arg;
    bool ok;      // CallMethod's answer
    Trace heard;  // calls received
};

// Fills every plain value, whatever the kind, so a call that read the wrong field would record a
// wrong value. The object value is left unset because the rows are built before a fixture has
// loaded the lamp.
EventArg Arg(EventArg::Kind kind) {
    EventArg a;
    a.kind = kind;
    a.boolValue = true;
    a.intValue = -4;
    a.floatValue = 0.25f;
    a.textValue = "hi";
    return a;
}

class CallMethod : public EventTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallMethod, ChecksTheMethodAndTheArgumentKind) {
    const CallCase& k = GetParam();
    EventArg arg = k.arg;
    // The lamp exists only after SetUp, so object rows get their target here, in a copy of the
    // shared row.
    if (arg.kind == EventArg::Kind::Object) arg.objectValue.Reset(lamp);
    LogCapture log;
    EXPECT_EQ(Event::CallMethod(receiver->GetComponent<EventProbe>(), k.method, arg), k.ok);
    EXPECT_EQ(TakeCalls(), k.heard);
    // A refusal is worth exactly one warning and an accepted call none.
    EXPECT_EQ(log.Count(LogLevel::Warning), k.ok ? 0u : 1u);
}

// The GameObject and Object rows pass the same lamp, once to a GameObject* parameter and once to
// an Object* one. WrongKind offers Text to SetCount: the argument also carries intValue -4, yet no
// call may be recorded, since the kind decides.
INSTANTIATE_TEST_SUITE_P(
    Event, CallMethod,
    ::testing::Values(CallCase{"None", "Fire", Arg(EventArg::Kind::None), true, {"Fire"}},
                      CallCase{"Bool", "SetFlag", Arg(EventArg::Kind::Bool), true, {"SetFlag:true"}},
                      CallCase{"Int", "SetCount", Arg(EventArg::Kind::Int), true, {"SetCount:-4"}},
                      CallCase{"Float", "SetSpeed", Arg(EventArg::Kind::Float), true, {"SetSpeed:0.25"}},
                      CallCase{"Text", "SetLabel", Arg(EventArg::Kind::Text), true, {"SetLabel:hi"}},
                      CallCase{
                          "GameObject", "SetTarget", Arg(EventArg::Kind::Object), true, {"SetTarget:Lamp"}},
                      CallCase{"Object", "SetAny", Arg(EventArg::Kind::Object), true, {"SetAny:Lamp"}},
                      CallCase{"WrongKind", "SetCount", Arg(EventArg::Kind::Text), false, {}},
                      CallCase{"UnknownMethod", "Explode", Arg(EventArg::Kind::None), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both directions are tried, off and then on, so that a call which merely toggled or ignored its
// argument would be caught by ActiveSelf.
TEST_F(EventTest, GameObjectsAnswerSetActiveOnly) {
    EventArg on = Arg(EventArg::Kind::Bool);
    on.boolValue = false;
    EXPECT_TRUE(Event::CallMethod(lamp, "SetActive", on));
    EXPECT_FALSE(lamp->ActiveSelf());
    on.boolValue = true;
    EXPECT_TRUE(Event::CallMethod(lamp, "SetActive", on));
    EXPECT_TRUE(lamp->ActiveSelf());
    LogCapture log;
    // "Fire" is registered for EventProbe, not for game objects, so the lamp refuses it. A wrong
    // kind and a null target are refused with false as well.
    EXPECT_FALSE(Event::CallMethod(lamp, "Fire", Arg(EventArg::Kind::None)));
    EXPECT_FALSE(Event::CallMethod(lamp, "SetActive", Arg(EventArg::Kind::Int)));
    EXPECT_FALSE(Event::CallMethod(nullptr, "SetActive", on));
}

struct EventReportCase {
    const char* name;
    const char* path;     // path of the call inside Events.json
    const char* message;  // a piece of the report
};

class EventReports : public EventTest, public ::testing::WithParamInterface<EventReportCase> {};

TEST_P(EventReports, NameTheFileAndTheCall) {
    const EventReportCase& k = GetParam();
    LogCapture log;
    // SetUp has already loaded this scene once; loading it again with the capture in place makes
    // both the log and LastReport belong to this load.
    Scene* again = SceneManager::LoadScene("Events", LoadSceneMode::Additive);
    ASSERT_NE(again, nullptr);
    bool found = false;
    // File, path and message must all occur in the same report. Checking them one by one over the
    // whole list could match pieces of different reports.
    for (const auto& r : SceneManager::LastReport().reports)
        found = found || (r.find("Events.json") != std::string::npos && r.find(k.path) != std::string::npos &&
                          r.find(k.message) != std::string::npos);
    EXPECT_TRUE(found) << ::testing::PrintToString(SceneManager::LastReport().reports);
    EXPECT_TRUE(log.Contains(k.message, LogLevel::Error));
    // The bad calls stay harmless.
    again->GetRoot(3)->GetComponent<EventHost>()->mOnClick.Invoke();
}

// objects[3] is the fourth object in the file and the last index is the position of the call in
// its event, so the fixture's order must match these rows.
INSTANTIATE_TEST_SUITE_P(
    Event, EventReports,
    ::testing::Values(EventReportCase{"UnknownMethod", "objects[3].components[0].mOnClick[0]",
                                      "method 'Explode'"},
                      EventReportCase{"WrongArgumentKind", "objects[3].components[0].mOnClick[1]",
                                      "takes another argument kind"},
                      EventReportCase{"MissingComponent", "objects[3].components[0].mOnClick[2]",
                                      "has no component 'EventHost'"},
                      EventReportCase{"UnknownKey", "objects[3].components[0].mOnClick[3]",
                                      "unknown key 'when' in an event call"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::coretest

// The message dispatcher: handler identity, delivery over the handlers present when a send
// began, nested sends, owners that die, payloads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MessageDispatcher.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/engine/support/CoreTestSupport.hpp"

namespace engine::coretest {
namespace {

Trace* gHeard = nullptr;

// A scene-object owner: its handlers go when it does.
class Ear : public Component {
public:
    std::string id = "ear";
    std::function<void()> also;  // extra work done inside OnA
    void OnA(const Message& m) {
        gHeard->push_back(id + ".A:" + std::string(m.key));
        if (also) also();
    }
    void OnB(const Message&) { gHeard->push_back(id + ".B"); }
};

// An owner that is not a scene object: never watched for liveness.
struct Plain {
    std::string id;
    void On(const Message&) { gHeard->push_back(id); }
};

// A bare Object owner, so a test can rebuild one at the same address.
class Listener : public Object {
public:
    explicit Listener(std::string name) { mName = std::move(name); }
    void On(const Message&) { gHeard->push_back(GetName()); }
};

void FreeOne(const Message&) {
    gHeard->push_back("free1");
}
void FreeTwo(const Message&) {
    gHeard->push_back("free2");
}

class DispatcherTest : public CoreTest {
protected:
    DispatcherTest() { gHeard = &heard; }
    ~DispatcherTest() override { gHeard = nullptr; }
    Ear* MakeEar(const std::string& id) {
        Ear* e = GameObject::Create(id)->AddComponent<Ear>();
        e->id = id;
        return e;
    }
    Trace Take() {
        Trace out = std::move(heard);
        heard.clear();
        return out;
    }
    MessageDispatcher& d = MessageDispatcher::Instance();
    Trace heard;
};

TEST_F(DispatcherTest, AHandlerIsItsOwnerAndFunction) {
    Ear* x = MakeEar("x");
    Ear* y = MakeEar("y");
    Plain p{"plain"};
    d.AddListener("A", x, &Ear::OnA);
    d.AddListener("A", x, &Ear::OnA);  // same pair: kept once
    d.AddListener("A", x, &Ear::OnB);  // same owner, other function
    d.AddListener("A", y, &Ear::OnA);  // other owner, same function
    d.AddListener("A", &p, &Plain::On);
    d.AddListener("A", &FreeOne);
    d.AddListener("A", &FreeOne);
    d.AddListener("A", &FreeTwo);
    EXPECT_EQ(d.HandlerCount("A"), 6u);
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"x.A:A", "x.B", "y.A:A", "plain", "free1", "free2"}));

    d.RemoveListener("A", x, &Ear::OnA);
    d.RemoveListener("A", &FreeOne);
    d.RemoveListener("B", y, &Ear::OnA);  // other key: no effect
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"x.B", "y.A:A", "plain", "free2"}));
    d.Send("Nobody");  // no handlers: nothing happens
    EXPECT_TRUE(Take().empty());
}

TEST_F(DispatcherTest, CallablesAreIdentifiedByOwnerAndTag) {
    Ear* x = MakeEar("x");
    auto note = [this](const char* what) { return [this, what](const Message&) { heard.push_back(what); }; };
    d.AddListener("A", x, 1, note("x1"));
    d.AddListener("A", x, 1, note("x1 again"));  // same pair: kept once
    d.AddListener("A", x, 2, note("x2"));
    d.AddListener("A", nullptr, 1, note("none1"));
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"x1", "x2", "none1"}));
    d.RemoveListener("A", x, 1);
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"x2", "none1"}));
}

// During one delivery of "A" to handlers h1, h2, h3, handler h1 does something to the list.
struct DuringCase {
    const char* name;
    std::function<void(MessageDispatcher&, std::vector<Ear*>&)> act;  // what h1 does, once
    Trace first;                                                      // heard in the send that acted
    Trace second;                                                     // heard in the next send
};

class DuringDelivery : public DispatcherTest, public ::testing::WithParamInterface<DuringCase> {};

TEST_P(DuringDelivery, CoversTheHandlersPresentWhenItBegan) {
    const DuringCase& k = GetParam();
    std::vector<Ear*> ears = {MakeEar("h1"), MakeEar("h2"), MakeEar("h3"), MakeEar("h4")};
    for (int i = 0; i < 3; ++i)
        d.AddListener("A", ears[i], &Ear::OnA);
    bool done = false;
    ears[0]->also = [&] {
        if (done) return;
        done = true;
        k.act(d, ears);
    };
    d.Send("A");
    EXPECT_EQ(Take(), k.first);
    d.Send("A");
    EXPECT_EQ(Take(), k.second);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, DuringDelivery,
    ::testing::Values(
        DuringCase{"RemoveALaterHandler",
                   [](MessageDispatcher& d, std::vector<Ear*>& e) { d.RemoveListener("A", e[1], &Ear::OnA); },
                   {"h1.A:A", "h3.A:A"},
                   {"h1.A:A", "h3.A:A"}},
        DuringCase{"RemoveItself",
                   [](MessageDispatcher& d, std::vector<Ear*>& e) { d.RemoveListener("A", e[0], &Ear::OnA); },
                   {"h1.A:A", "h2.A:A", "h3.A:A"},
                   {"h2.A:A", "h3.A:A"}},
        DuringCase{"AddAHandler",
                   [](MessageDispatcher& d, std::vector<Ear*>& e) { d.AddListener("A", e[3], &Ear::OnA); },
                   {"h1.A:A", "h2.A:A", "h3.A:A"},
                   {"h1.A:A", "h2.A:A", "h3.A:A", "h4.A:A"}},
        DuringCase{"RemoveAndAddBackALaterHandler",
                   [](MessageDispatcher& d, std::vector<Ear*>& e) {
                       d.RemoveListener("A", e[1], &Ear::OnA);
                       d.AddListener("A", e[1], &Ear::OnA);
                   },
                   {"h1.A:A", "h3.A:A"},
                   {"h1.A:A", "h3.A:A", "h2.A:A"}},
        DuringCase{"DestroyALaterOwner",
                   [](MessageDispatcher&, std::vector<Ear*>& e) {
                       Runtime::Current()->DestroyImmediate(e[2]->GetGameObject());
                   },
                   {"h1.A:A", "h2.A:A"},
                   {"h1.A:A", "h2.A:A"}},
        DuringCase{
            "ClearEverything", [](MessageDispatcher& d, std::vector<Ear*>&) { d.Clear(); }, {"h1.A:A"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, SendsNestWithoutDisturbingTheOuterDelivery) {
    Ear* h1 = MakeEar("h1");
    Ear* h2 = MakeEar("h2");
    Ear* h3 = MakeEar("h3");
    d.AddListener("A", h1, &Ear::OnA);
    d.AddListener("A", h2, &Ear::OnA);
    d.AddListener("A", h3, &Ear::OnA);
    d.AddListener("B", h1, &Ear::OnB);
    bool nested = false;
    h1->also = [&] {
        if (nested) return;
        nested = true;
        d.Send("B");
        d.Send("A");  // the same key, nested
        nested = false;
    };
    // The nested delivery of "A" removes h3 when it reaches h2; the outer one must skip h3 too.
    h2->also = [&] {
        if (nested) d.RemoveListener("A", h3, &Ear::OnA);
    };
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"h1.A:A", "h1.B", "h1.A:A", "h2.A:A", "h2.A:A"}));
    EXPECT_EQ(d.HandlerCount("A"), 2u);
}

TEST_F(DispatcherTest, ADeadOwnersHandlerIsSkippedAndDropped) {
    Ear* x = MakeEar("x");
    Ear* y = MakeEar("y");
    d.AddListener("A", x, &Ear::OnA);
    d.AddListener("A", y, &Ear::OnA);
    d.AddListener("A", x, 7, [this](const Message&) { heard.push_back("x7"); });
    runtime.DestroyImmediate(x->GetGameObject());
    EXPECT_EQ(d.HandlerCount("A"), 1u);
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"y.A:A"}));

    // Deferred destroy: the owner still hears until the frame ends.
    runtime.Destroy(y->GetGameObject());
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"y.A:A"}));
    runtime.Frame(0);
    d.Send("A");
    EXPECT_TRUE(Take().empty());
}

TEST_F(DispatcherTest, ANewOwnerAtADeadOwnersAddressIsHeard) {
    // Memory of a dead owner gets reused; its stale handler must not stand in for the new one's.
    alignas(Listener) unsigned char storage[sizeof(Listener)];
    auto* first = new (storage) Listener("first");
    d.AddListener("A", first, &Listener::On);
    first->~Listener();
    auto* second = new (storage) Listener("second");
    d.AddListener("A", second, &Listener::On);
    EXPECT_EQ(d.HandlerCount("A"), 1u);
    d.Send("A");
    EXPECT_EQ(Take(), (Trace{"second"}));
    second->~Listener();
    d.Send("A");
    EXPECT_TRUE(Take().empty());
}

struct Hit : MessageData {
    int damage = 0;  // hit points taken
};
struct Heal : MessageData {};

TEST_F(DispatcherTest, PayloadIsReadByItsType) {
    std::vector<std::string> seen;
    d.AddListener("Hit", nullptr, 1, [&](const Message& m) {
        const Hit* h = m.As<Hit>();
        seen.push_back(std::string(m.key) + ":" + (h ? std::to_string(h->damage) : "none") +
                       (m.As<Heal>() ? ":heal" : ""));
    });
    Hit hit;
    hit.damage = 12;
    d.Send("Hit", &hit);
    d.Send("Hit");
    Heal heal;
    d.Send("Hit", &heal);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hit:12", "Hit:none", "Hit:none:heal"}));
}

}  // namespace
}  // namespace engine::coretest

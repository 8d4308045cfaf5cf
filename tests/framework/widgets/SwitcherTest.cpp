// The one-of-N switches: GameObjectSelector's stepping and index checks (including a current
// index that names no entry), ChildCycler's wrapping, and the platform switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/ChildCycler.hpp"
#include "framework/widgets/GameObjectSelector.hpp"
#include "framework/widgets/ZennPlatformSwitch.hpp"
#include "tests/framework/support/WidgetTestSupport.hpp"

namespace {

// Each test puts a switch into a known state, makes a call and checks which objects are left
// active. The selector tests share a fixture that registers three objects in mObjects, and they
// compare a string of active flags as well as mCur, since the two can disagree. The child cycler
// and platform switch tests build their own dormant nodes, set the fields first and activate the
// object last, because those widgets act on their settings when they wake.
class SelectorTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        selector = Node("Reticles")->AddComponent<GameObjectSelector>();
        for (int i = 0; i < 3; ++i) {
            objects.push_back(Node("R" + std::to_string(i)));
            selector->mObjects.emplace_back(objects.back());
        }
    }
    // Which objects are active, as "010".
    std::string Shown() const {
        std::string s;
        for (auto* o : objects)
            s += o->ActiveSelf() ? '1' : '0';
        return s;
    }
    GameObjectSelector* selector = nullptr;
    std::vector<engine::GameObject*> objects;
};

TEST_F(SelectorTest, StepsAndChecksItsIndexes) {
    enum class Op { Index, Inc, Dec, ById };
    struct Case {
        const char* name;
        int startCur;  // mCur before the call (all objects shown as startShown)
        const char* startShown;
        Op op;
        int arg;            // index for Index and ById
        const char* shown;  // expected afterwards
        int cur;            // expected mCur
    };
    // Three objects make 0 to 2 the valid indexes, and -1 means that none is current.
    // ActivateByIndex with 7 or -1 is expected to hide the current object yet leave mCur alone, so
    // 2 stays 2 with "000" shown. ActivateById does not hide the previous object: from 0, asking
    // for 2 gives "101".
    const Case cases[] = {
        {"Inc from the last wraps to 0", 2, "001", Op::Inc, 0, "100", 0},
        {"Inc from none shows 0", -1, "000", Op::Inc, 0, "100", 0},
        {"Dec from none shows the last", -1, "000", Op::Dec, 0, "001", 2},
        {"Dec from 0 wraps to the last", 0, "100", Op::Dec, 0, "001", 2},
        {"Dec steps back", 2, "001", Op::Dec, 0, "010", 1},
        {"an index past the list only hides", 2, "001", Op::Index, 7, "000", 2},
        {"a negative index only hides", 1, "010", Op::Index, -1, "000", 1},
        {"a current index past the list is skipped", 9, "000", Op::Index, 1, "010", 1},
        {"ById keeps the previous shown", 0, "100", Op::ById, 2, "101", 2},
        {"ById past the list is ignored", 0, "100", Op::ById, 3, "100", 0},
    };
    for (const Case& c : cases) {
        // The cases share one selector, so each sets every active flag and mCur afresh; otherwise
        // it would start from what the case before left behind.
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->SetActive(c.startShown[i] == '1');
        // Written straight to the field so that a case can start from -1 or 9, which name none of
        // the three objects.
        selector->mCur = c.startCur;
        switch (c.op) {
            case Op::Index:
                selector->ActivateByIndex(c.arg);
                break;
            case Op::Inc:
                selector->IncButton();
                break;
            case Op::Dec:
                selector->DecButton();
                break;
            case Op::ById:
                selector->ActivateById(c.arg);
                break;
        }
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(selector->mCur, c.cur) << c.name;
    }
}

TEST_F(WidgetTest, SelectorWithAnEmptyListOrGoneEntries) {
    auto* selector = Node("Empty")->AddComponent<GameObjectSelector>();
    selector->Inc();  // mCur starts at 0, which names nothing here
    selector->Dec();
    selector->ActivateByIndex(0);
    // With no entries no index is valid, so the three calls must leave mCur as it was. A step that
    // wrapped by taking the remainder of the list size would divide by zero here.
    EXPECT_EQ(selector->mCur, 0);
    engine::GameObject* a = Node("A");
    selector->mObjects.emplace_back(a);
    selector->mObjects.emplace_back();  // an entry whose object is gone
    // Index 1 lies inside the two-entry list, so it becomes current although it has no object to
    // show. Going back to 0 then has to pass over that empty entry when hiding the old one.
    selector->ActivateByIndex(1);
    EXPECT_EQ(selector->mCur, 1);
    selector->ActivateByIndex(0);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(SelectorTest, DisableAllOnEnableHidesEverything) {
    selector->GetGameObject()->SetActive(false);
    // Set while the object is inactive; the SetActive(true) that follows is what makes the flag
    // act.
    selector->mDisableAllOnEnable = true;
    selector->GetGameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "000");
    // -1 marks that nothing is current, which is why the Inc below lands on 0 and does not skip to
    // 1.
    EXPECT_EQ(selector->mCur, -1);
    selector->Inc();
    EXPECT_EQ(Shown(), "100");
}

TEST_F(WidgetTest, ChildCyclerShowsOneChildAndWraps) {
    engine::GameObject* go = DormantNode("Tips");
    for (int i = 0; i < 3; ++i)
        Node("T" + std::to_string(i), go);
    auto* cycler = go->AddComponent<ChildCycler>();
    // Set before activation, because the first check comes right after SetActive(true) with no
    // frame run in between.
    cycler->initiallyActive = 1;
    go->SetActive(true);
    auto shown = [&] {
        std::string s;
        for (size_t i = 0; i < go->ChildCount(); ++i)
            s += go->GetChild(i)->ActiveSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "010");
    cycler->NextChild();
    EXPECT_EQ(shown(), "001");
    cycler->NextChild();
    EXPECT_EQ(shown(), "100");
    cycler->PrevChild();
    EXPECT_EQ(shown(), "001");
    // Three steps back through three children make a full circle: from T2 to T1, to T0 and round
    // to T2 again.
    cycler->PrevChild();
    cycler->PrevChild();
    cycler->PrevChild();
    EXPECT_EQ(shown(), "001");
}

TEST_F(WidgetTest, PlatformSwitchKeepsDeactivatesOrDestroys) {
    struct Case {
        bool android, destroy;
        bool exists, active;
    };
    // With mAndroid set the object is kept even though destroy is set too. Without it,
    // mDestroyOnAwake chooses between an inactive object and none at all.
    const Case cases[] = {{true, true, true, true}, {false, false, true, false}, {false, true, false, false}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Switch" + std::to_string(n++);
        engine::GameObject* go = DormantNode(name);
        auto* sw = go->AddComponent<ZennPlatformSwitch>();
        sw->mAndroid = c.android;
        sw->mDestroyOnAwake = c.destroy;
        // The Ref turns false once its object is destroyed, whereas the plain pointer go would be
        // left dangling.
        engine::Ref<engine::GameObject> ref(go);
        go->SetActive(true);
        Frames(1);
        ASSERT_EQ(static_cast<bool>(ref), c.exists) << name;
        if (c.exists) {
            EXPECT_EQ(ref->ActiveSelf(), c.active) << name;
        }
    }
}

}  // namespace

// Waypoint paths: the sampled spline segments and their distance lookup, the list's loop linking
// in any creation order, and the rider: speeds, laps, overruns across several segments, broken
// paths, terrain snapping and facing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Instantiate.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/TerrainData.hpp"
#include "flight/movers/Rider2.hpp"
#include "flight/movers/Waypoint.hpp"
#include "flight/movers/WaypointList.hpp"
#include "tests/framework/support/FrameworkTest.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kDt = 0.02f;           // frame length, one physics step, seconds
const Vector3 kOffset(100, 5, 50);     // the paths lie away from the world origin
const engine::Color kRed(1, 0, 0, 1);  // a list colour that differs from the default

// A running track: straights of 20 m along +x (z = 0) and back along -x (z = 40), rounded ends.
// Segments 1 and 5 have four collinear, equally spaced control markers and are straight.
std::vector<Vector3> Stadium() {
    std::vector<Vector3> p = {{0, 0, 0},   {20, 0, 0},  {40, 0, 0},  {60, 0, 0},
                              {60, 0, 40}, {40, 0, 40}, {20, 0, 40}, {0, 0, 40}};
    for (Vector3& v : p)
        v = v + kOffset;
    return p;
}

// n markers on a circle of radius r about c (segments of about 2 pi r / n).
std::vector<Vector3> Circle(int n, float r, Vector3 c) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back(c + Vector3(r * std::cos(a), 0, r * std::sin(a)));
    }
    return p;
}

enum class Order {
    ListFirst,      // the list exists (and auto-links) before any marker is created
    MarkersFirst,   // markers wake first; the list is added and switched on afterwards
    InactiveBuild,  // everything built under an inactive parent, then activated (as a scene loads)
};

class WaypointPathTest : public FrameworkTest {
protected:
    // A list named "Road" with one waypoint child per point, built in the given order.
    WaypointList* MakeList(const std::vector<Vector3>& pts, Order order = Order::ListFirst,
                           bool autoLink = true) {
        GameObject* road = GameObject::Create("Road");
        if (order == Order::InactiveBuild) road->SetActive(false);
        WaypointList* list = nullptr;
        const auto addList = [&] {
            list = road->AddComponent<WaypointList>();
            list->mAutoLink = autoLink;
            list->mPathColor = kRed;
        };
        if (order != Order::MarkersFirst) addList();
        for (size_t i = 0; i < pts.size(); ++i) {
            GameObject* m = GameObject::Create("W" + std::to_string(i), road);
            m->GetTransform()->SetPosition(pts[i]);
            m->AddComponent<Waypoint>();
        }
        if (order == Order::MarkersFirst) addList();
        if (order == Order::InactiveBuild) road->SetActive(true);
        return list;
    }
    static Waypoint* Wpt(WaypointList* list, size_t i) {
        return list->GetGameObject()->GetChild(i)->GetComponent<Waypoint>();
    }
    Rider2* MakeRider(Waypoint* start, float speed, Vector3 at) {
        GameObject* go = GameObject::Create("Rider");
        go->GetTransform()->SetPosition(at);
        auto* r = go->AddComponent<Rider2>();
        r->mStartWpt.Reset(start);
        r->mConstantSpeed = speed;
        r->mFlipForward = true;
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            mRuntime.Frame(kDt);
    }
    static Vector3 Pos(const engine::Component* c) { return c->GetTransform()->GetPosition(); }

    engine::Runtime mRuntime;
};

TEST_F(WaypointPathTest, SegmentTablesFollowTheSplineAndLookUpLinearlyWithinAChord) {
    WaypointList* list = MakeList(Stadium());
    Frames(1);
    const std::vector<Vector3> pts = Stadium();

    // Straight segment: 20 chords of 1 m each, the lookup is the marker plus the distance along x.
    Waypoint* straight = Wpt(list, 1);
    ASSERT_EQ(straight->mPositions.size(), 21u);
    EXPECT_NEAR(straight->mDistance, 20, 1e-4f);
    EXPECT_FLOAT_EQ(straight->mPositions[0].dist, 0);
    for (size_t i = 1; i < straight->mPositions.size(); ++i)
        EXPECT_NEAR(straight->mPositions[i].dist, 1, 1e-4f) << i;

    struct Case {
        const char* name;
        float dist;  // metres along the segment
        bool found;  // a position is given
    };
    const Case cases[] = {
        {"zero gives the start", 0, true},
        {"inside the first chord", 0.4f, true},
        {"between chords", 7.25f, true},
        {"just before the end", 19.9f, true},
        {"exactly the length fails", straight->mDistance, false},
        {"past the end fails", 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 sentinel(-1, -2, -3);
        Vector3 pos = sentinel;
        EXPECT_EQ(straight->CalcPositionFromDist(pos, c.dist), c.found);
        const Vector3 want = c.found ? pts[1] + Vector3(c.dist, 0, 0) : sentinel;
        EXPECT_LT(Vector3::Distance(pos, want), 1e-4f);
    }

    // Curved segment: it runs from its marker to the next, and a distance in the middle of a
    // chord lands in the middle of that chord's two samples.
    Waypoint* bend = Wpt(list, 3);
    ASSERT_EQ(bend->mPositions.size(), 21u);
    EXPECT_GT(bend->mDistance, 40);  // longer than the straight line between its markers
    EXPECT_LT(Vector3::Distance(bend->mPositions.front().pos, pts[3]), 1e-4f);
    EXPECT_LT(Vector3::Distance(bend->mPositions.back().pos, pts[4]), 1e-4f);
    float before = 0;
    for (size_t k = 1; k < bend->mPositions.size(); ++k) {
        const Waypoint::MIDPOINT& e = bend->mPositions[k];
        Vector3 pos;
        ASSERT_TRUE(bend->CalcPositionFromDist(pos, before + 0.5f * e.dist));
        EXPECT_LT(Vector3::Distance(pos, (bend->mPositions[k - 1].pos + e.pos) * 0.5f), 1e-3f) << k;
        before += e.dist;
    }
    EXPECT_NEAR(before, bend->mDistance, 1e-3f);
}

TEST_F(WaypointPathTest, AutoLinkClosesTheLoopInChildOrderWhateverTheCreationOrder) {
    struct Case {
        const char* name;
        Order order;
        int markers;
    };
    const Case cases[] = {
        {"list first, 4 markers", Order::ListFirst, 4},
        {"list first, 8 markers", Order::ListFirst, 8},
        {"markers first, 4 markers", Order::MarkersFirst, 4},
        {"markers first, 8 markers", Order::MarkersFirst, 8},
        {"built inactive, 5 markers", Order::InactiveBuild, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointList* list = MakeList(Circle(c.markers, 30, kOffset), c.order);
        Frames(1);
        const size_t n = static_cast<size_t>(c.markers);
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            Waypoint* w = Wpt(list, i);
            EXPECT_EQ(w->mNext.Get(), Wpt(list, (i + 1) % n));
            EXPECT_EQ(w->mPrev.Get(), Wpt(list, (i + n - 1) % n));
            EXPECT_EQ(w->mPathColor, kRed);
            EXPECT_TRUE(w->HasTable());
            EXPECT_GT(w->mDistance, 0);
        }
        engine::DestroyImmediate(list->GetGameObject());
    }
}

TEST_F(WaypointPathTest, ShortOrNonLinkingListsLinkNothing) {
    struct Case {
        const char* name;
        int markers;
        bool autoLink;
    };
    const Case cases[] = {
        {"three markers", 3, true},
        {"two markers", 2, true},
        {"auto-link off", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointList* list = MakeList(Circle(c.markers, 30, kOffset), Order::ListFirst, c.autoLink);
        Frames(1);
        for (size_t i = 0; i < static_cast<size_t>(c.markers); ++i) {
            Waypoint* w = Wpt(list, i);
            EXPECT_FALSE(w->mNext);
            EXPECT_FALSE(w->mPrev);
            EXPECT_FALSE(w->HasTable());
            EXPECT_EQ(w->mPathColor, engine::Color(0.75f, 0.75f, 0.75f, 0.75f));
        }
        engine::DestroyImmediate(list->GetGameObject());
    }
}

// A chain linked by hand: every marker makes itself its next's previous when it wakes.
TEST_F(WaypointPathTest, HandLinkedMarkersSetTheirNextsPrevious) {
    GameObject* chain = GameObject::Create("Chain");
    chain->SetActive(false);
    std::vector<Waypoint*> w;
    for (int i = 0; i < 4; ++i) {
        GameObject* m = GameObject::Create("W" + std::to_string(i), chain);
        m->GetTransform()->SetPosition(kOffset + Vector3(static_cast<float>(i) * 10, 0, 0));
        w.push_back(m->AddComponent<Waypoint>());
    }
    for (int i = 0; i < 4; ++i)
        w[i]->mNext.Reset(w[(i + 1) % 4]);
    chain->SetActive(true);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w[i]->mPrev.Get(), w[(i + 3) % 4]) << i;
        EXPECT_TRUE(w[i]->HasTable()) << i;
    }
}

TEST_F(WaypointPathTest, AConstantSpeedRideLapsThePathInOrderWithoutJumps) {
    WaypointList* list = MakeList(Stadium());
    Frames(1);
    float lap = 0;
    for (size_t i = 0; i < 8; ++i)
        lap += Wpt(list, i)->mDistance;
    constexpr int kSteps = 400;
    const float speed = lap / (kSteps * kDt);
    Rider2* rider = MakeRider(Wpt(list, 0), speed, Stadium()[0]);

    std::vector<Waypoint*> visited;
    float longestStep = 0;
    for (int s = 0; s < kSteps; ++s) {
        const Vector3 before = Pos(rider);
        Frames(1);
        longestStep = std::max(longestStep, Vector3::Distance(before, Pos(rider)));
        if (visited.empty() || visited.back() != rider->GetCurWaypoint())
            visited.push_back(rider->GetCurWaypoint());
    }
    EXPECT_FLOAT_EQ(rider->mCurSpeed, speed);
    EXPECT_LE(longestStep, speed * kDt + 1e-3f);
    ASSERT_GE(visited.size(), 8u);
    ASSERT_LE(visited.size(), 9u);
    for (size_t i = 0; i < visited.size(); ++i)
        EXPECT_EQ(visited[i], Wpt(list, i % 8)) << i;
    EXPECT_LT(Vector3::Distance(Pos(rider), Stadium()[0]), 0.05f);
}

TEST_F(WaypointPathTest, TheAccelerationCurveRunsFromAQuarterToFullSpeed) {
    struct Case {
        const char* name;
        float start, dist, elapsed, duration;  // m/s, m/s, s, s
        float speed;                           // m/s
    };
    const Case cases[] = {
        {"at the start", 0, 5, 0, 2, 1.25f},
        {"half way", 0, 5, 1, 2, 2.5f},
        {"at the end", 0, 5, 2, 2, 5},
        {"after the end", 0, 5, 7, 2, 5},
        {"with a base speed", 3, 5, 0, 2, 4.25f},
        {"no duration is full speed", 0, 5, 1, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Rider2::Accel(c.start, c.dist, c.elapsed, c.duration), c.speed, 1e-5f) << c.name;

    WaypointList* list = MakeList(Stadium());
    Rider2* rider = MakeRider(Wpt(list, 0), 0, Stadium()[0]);
    rider->mUseAccel = true;
    Frames(1);
    EXPECT_NEAR(rider->mCurSpeed, 1.25f, 0.02f);  // one step into the curve
    float last = rider->mCurSpeed;
    bool lapped = false;
    for (int s = 1; s < 5000 && !lapped; ++s) {
        const Vector3 before = Pos(rider);
        Waypoint* was = rider->GetCurWaypoint();
        Frames(1);
        EXPECT_GE(rider->mCurSpeed, last);
        EXPECT_LE(Vector3::Distance(before, Pos(rider)), rider->mCurSpeed * kDt + 1e-3f);
        if (s == 100) {
            EXPECT_NEAR(rider->mCurSpeed, 5, 1e-3f);  // 2 s into the ride
        }
        last = rider->mCurSpeed;
        lapped = was == Wpt(list, 7) && rider->GetCurWaypoint() == Wpt(list, 0);
    }
    EXPECT_TRUE(lapped);
    EXPECT_FLOAT_EQ(rider->mCurSpeed, 5);
    EXPECT_LT(Vector3::Distance(Pos(rider), Stadium()[0]), 5 * kDt + 1e-3f);
}

// Segments of about 1.6 m: a fast rider crosses two of them in each step and must end where a
// slow rider, which never crosses more than one, ends after the same distance.
TEST_F(WaypointPathTest, AStepThatOverrunsSeveralSegmentsWalksOnThroughThem) {
    const Vector3 centre = kOffset;
    WaypointList* list = MakeList(Circle(8, 2, centre));
    Rider2* fast = MakeRider(Wpt(list, 0), 150, Circle(8, 2, centre)[0]);
    Rider2* slow = MakeRider(Wpt(list, 0), 7.5f, Circle(8, 2, centre)[0]);
    for (int s = 0; s < 200; ++s) {
        Frames(1);
        if (s < 10) {
            const Vector3 off = Pos(fast) - centre;
            EXPECT_NEAR(off.Magnitude(), 2, 0.1f) << s;  // on the loop, never at the origin
        }
        if (s == 9) fast->Pause();
    }
    EXPECT_FALSE(fast->mRunning);
    EXPECT_EQ(fast->GetCurWaypoint(), slow->GetCurWaypoint());
    EXPECT_NEAR(fast->mDistance, slow->mDistance, 1e-2f);
    EXPECT_LT(Vector3::Distance(Pos(fast), Pos(slow)), 1e-2f);
}

TEST_F(WaypointPathTest, ARiderOnABrokenPathHoldsItsLastPosition) {
    struct Case {
        const char* name;
        bool warns;  // a broken path is logged (once)
    };
    const Case cases[] = {
        {"start segment without a table", true},
        {"next segment without a table", true},
        {"no start segment", false},
        {"segment destroyed during the ride", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const std::string name = c.name;
        GameObject* root = GameObject::Create("Chain");
        root->SetActive(false);
        std::vector<Waypoint*> w;
        const int n = name == "start segment without a table" ? 3 : 5;
        for (int i = 0; i < n; ++i) {
            GameObject* m = GameObject::Create("W" + std::to_string(i), root);
            m->GetTransform()->SetPosition(kOffset + Vector3(static_cast<float>(i) * 10, 0, 0));
            w.push_back(m->AddComponent<Waypoint>());
        }
        // An open chain: only the inner markers have four control markers (W1 and, with five
        // markers, W2); the three-marker chain has no table at all.
        for (int i = 0; i + 1 < n; ++i)
            w[i]->mNext.Reset(w[i + 1]);
        root->SetActive(true);
        const Vector3 home = kOffset + Vector3(10, 3, 0);
        Rider2* rider = MakeRider(name == "no start segment" ? nullptr : w[1], 10, home);
        Frames(30);  // 6 m along the first segment
        if (name == "segment destroyed during the ride") engine::DestroyImmediate(w[1]->GetGameObject());
        const Vector3 held = Pos(rider);
        Frames(400);  // far past the end of the chain
        EXPECT_TRUE(Pos(rider).IsFinite());
        EXPECT_GT(Pos(rider).Magnitude(), 50);  // never at the world origin
        if (name == "next segment without a table") {
            EXPECT_EQ(rider->GetCurWaypoint(), w[2]);  // the last segment that can answer
            EXPECT_GT(Pos(rider).x, kOffset.x + 29);   // near its end, marker W3
        } else {
            EXPECT_EQ(Pos(rider), name == "start segment without a table" ? home : held);
        }
        const Vector3 stuck = Pos(rider);
        Frames(5);
        EXPECT_EQ(Pos(rider), stuck);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
        engine::DestroyImmediate(root);
        engine::DestroyImmediate(rider->GetGameObject());
    }
}

// The terrain rises 20 m over 200 m along x from its own position, so the surface's world height
// under x is the terrain's y plus a tenth of x (its corner is at x = 0).
TEST_F(WaypointPathTest, TerrainSnapPutsTheRiderOnTheSurfaceInWorldHeight) {
    auto data = std::make_unique<engine::TerrainData>();
    data->SetHeightmapResolution(2);
    data->SetSize({200, 20, 200});
    data->SetHeights(0, 0, 2, {0, 1, 0, 1});
    struct Case {
        const char* name;
        float terrainY;  // world height of the terrain object, metres
        bool snap;       // the rider snaps
    };
    const Case cases[] = {
        {"terrain at sea level", 0, true},
        {"raised terrain", 30, true},
        {"sunken terrain", -12, true},
        {"no snapping", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, c.terrainY, 0});
        ground->AddComponent<engine::Terrain>()->SetTerrainData(data.get());
        WaypointList* list = MakeList(Stadium());
        Rider2* rider = MakeRider(Wpt(list, 0), 20, Stadium()[0]);
        rider->mSnapToTerrain = c.snap;
        for (int s = 0; s < 100; ++s) {
            Frames(1);
            const Vector3 p = Pos(rider);
            EXPECT_NEAR(p.y, c.snap ? c.terrainY + 0.1f * p.x : kOffset.y, 1e-3f) << s;
        }
        engine::DestroyImmediate(rider->GetGameObject());
        engine::DestroyImmediate(list->GetGameObject());
        engine::DestroyImmediate(ground);
    }
}

// On the straight segment 1 (travel along +x) for 12 m.
TEST_F(WaypointPathTest, TheRiderFacesAlongThePathOrTowardItsLookAtObject) {
    enum class Mode { Flip, Backward, LookAt, LookAtGone };
    struct Case {
        const char* name;
        Mode mode;
    };
    const Case cases[] = {
        {"flip forward faces the travel", Mode::Flip},
        {"look forward without flip faces back", Mode::Backward},
        {"look at an object", Mode::LookAt},
        {"look-at object gone: rides on, keeps its facing", Mode::LookAtGone},
    };
    const Vector3 lookAtPos = kOffset + Vector3(30, 0, -100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointList* list = MakeList(Stadium());
        const Vector3 start = Stadium()[1];
        Rider2* rider = MakeRider(Wpt(list, 1), 10, start);
        engine::Transform* t = rider->GetTransform();
        const engine::Quaternion facingX = engine::Quaternion::Euler(0, 90, 0);
        t->SetRotation(facingX);
        GameObject* target = GameObject::Create("LookAt");
        target->GetTransform()->SetPosition(lookAtPos);
        rider->mFlipForward = c.mode == Mode::Flip;
        rider->mLookForward = c.mode == Mode::Flip || c.mode == Mode::Backward;
        rider->mLookAt.Reset(target->GetTransform());
        if (c.mode == Mode::LookAtGone) engine::DestroyImmediate(target);

        Frames(1);
        // The smoothing starts from the present facing: nothing swings toward the world origin.
        if (c.mode == Mode::Flip) {
            EXPECT_GT(Vector3::Dot(t->Forward(), Vector3(1, 0, 0)), 0.999f);
        }
        Frames(59);
        EXPECT_LT(Vector3::Distance(Pos(rider), start + Vector3(12, 0, 0)), 1e-3f);
        const Vector3 fwd = t->Forward();
        switch (c.mode) {
            case Mode::Flip:
                EXPECT_GT(Vector3::Dot(fwd, Vector3(1, 0, 0)), 0.999f);
                break;
            case Mode::Backward:
                EXPECT_GT(Vector3::Dot(fwd, Vector3(-1, 0, 0)), 0.999f);
                break;
            case Mode::LookAt:
                // The smoothed look point trails the moving rider by a few degrees.
                EXPECT_GT(Vector3::Dot(fwd, (lookAtPos - Pos(rider)).Normalized()), 0.99f);
                break;
            case Mode::LookAtGone:
                EXPECT_LT(engine::Quaternion::Angle(t->GetRotation(), facingX), 0.1f);
                break;
        }
        engine::DestroyImmediate(rider->GetGameObject());
        engine::DestroyImmediate(list->GetGameObject());
        if (c.mode != Mode::LookAtGone) engine::DestroyImmediate(target);
    }
}

TEST_F(WaypointPathTest, ShippedConvoyRidesItsLoopRoad) {
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    engine::LogCapture log;
    GameObject* tpl = engine::Resources::LoadTemplate("Targets/PathConvoy");
    ASSERT_NE(tpl, nullptr);
    GameObject* convoy = engine::Instantiate(tpl);
    Frames(1);
    engine::Transform* road = convoy->GetTransform()->Find("Road");
    ASSERT_NE(road, nullptr);
    const size_t n = road->ChildCount();
    ASSERT_GE(n, 4u);
    for (size_t i = 0; i < n; ++i) {
        Waypoint* w = road->GetChild(i)->GetComponent<Waypoint>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mNext.Get(), road->GetChild((i + 1) % n)->GetComponent<Waypoint>());
        EXPECT_EQ(w->mPrev.Get(), road->GetChild((i + n - 1) % n)->GetComponent<Waypoint>());
        EXPECT_TRUE(w->HasTable());
    }
    Rider2* truck = convoy->GetComponentInChildren<Rider2>();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->GetCurWaypoint(), road->GetChild(0)->GetComponent<Waypoint>());
    const Vector3 from = Pos(truck);
    Frames(100);
    EXPECT_GT(Vector3::Distance(from, Pos(truck)), 10);
    EXPECT_TRUE(Pos(truck).IsFinite());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    for (const auto& e : log.Entries())
        ADD_FAILURE() << e.text;
}

}  // namespace

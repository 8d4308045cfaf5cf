// Editor-time tools run on scene content: dropping objects onto the terrain, the scene-view drawing
// of spawners, brushes and notes, and the memory-pressure and replacement placeholders.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/behaviours/ObjectSpawner.hpp"
#include "framework/devtools/Comment.hpp"
#include "framework/devtools/EditorGizmos.hpp"
#include "framework/devtools/EdtorTools.hpp"
#include "framework/devtools/GBSettings.hpp"
#include "framework/devtools/ObjectReplacer.hpp"
#include "framework/devtools/SceneMemoryConsumer.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Kind = Zenn::GizmoShape::Kind;

// The tests build a small scene, call one editor tool on it directly and read back what the tool
// left: world positions, the list of recorded gizmo shapes, log lines or the held memory block.
// Slab supplies the ground for the snapping tests, and its layer argument decides whether a drop
// may land on it. The drawing test calls DrawScene three times on one scene, so its later checks
// depend on the fields changed in between. The placeholder tools are checked by their return
// values and by a source hierarchy that must stay as it was.
class EditorToolsTest : public BehaviourTest {
protected:
    // A 100 m slab whose top is at `top`, on the given layer.
    static void Slab(float top, int layer) {
        GameObject* go = GameObject::Create("Slab");
        go->SetLayer(layer);
        // The box is 2 high and centred on the object, so its centre sits 1 below the wanted top:
        // Slab(5, 8) is centred at y = 4 and spans 3 to 5.
        go->GetTransform()->SetPosition(Vector3(0, top - 1, 0));
        go->AddComponent<engine::BoxCollider>()->mSize = Vector3(100, 2, 100);
    }
};

TEST_F(EditorToolsTest, SnapToBelowDropsOntoTerrainLayerOnly) {
    Slab(5, 8);   // terrain
    // The roof at 30 lies between the tree at 200 and the terrain at 5, so a drop that ignored
    // layers would stop at 30.
    Slab(30, 0);  // a roof on the default layer: ignored
    GameObject* tree = GameObject::Create("Tree");
    tree->GetTransform()->SetPosition(Vector3(10, 200, 10));
    EXPECT_TRUE(Zenn::EdtorTools::SnapToBelow(tree->GetTransform()));
    EXPECT_NEAR(tree->GetTransform()->GetPosition().y, 5.0f, 1e-3f);
    EXPECT_NEAR(tree->GetTransform()->GetPosition().x, 10.0f, 1e-4f);

    GameObject* far = GameObject::Create("Far");
    // The slabs reach from -50 to 50 along x, so x = 500 has no ground under it and the call must
    // report false without moving the object.
    far->GetTransform()->SetPosition(Vector3(500, 20, 0));
    EXPECT_FALSE(Zenn::EdtorTools::SnapToBelow(far->GetTransform()));
    EXPECT_EQ(far->GetTransform()->GetPosition(), Vector3(500, 20, 0)) << "nothing below: it stays";
    EXPECT_FALSE(Zenn::EdtorTools::SnapToBelow(nullptr));
}

TEST_F(EditorToolsTest, SnapChildrenDropsEveryDescendantButNotTheRoot) {
    Slab(0, 8);
    GameObject* root = GameObject::Create("Forest");
    root->GetTransform()->SetPosition(Vector3(0, 50, 0));
    GameObject* grove = GameObject::Create("Grove", root);
    grove->GetTransform()->SetLocalPosition(Vector3(5, 10, 0));
    GameObject* tree = GameObject::Create("Tree", grove);
    tree->GetTransform()->SetLocalPosition(Vector3(1, 3, 0));
    // The result counts the moved objects, grove and tree, without the root. The tree starts at
    // world height 50 + 10 + 3 = 63 and lands on 0; then the grove falls from 60 to 0 and carries
    // the tree 60 further down. Snapping parents first would leave both at 0.
    EXPECT_EQ(Zenn::EdtorTools::SnapChildrenToBelow(root->GetTransform()), 2);
    EXPECT_NEAR(root->GetTransform()->GetPosition().y, 50.0f, 1e-4f);
    EXPECT_NEAR(grove->GetTransform()->GetPosition().y, 0.0f, 1e-3f);
    // The tree dropped first, then moved down with its grove: it keeps its height over the grove.
    EXPECT_NEAR(tree->GetTransform()->GetPosition().y, -60.0f, 1e-3f);
}

TEST_F(EditorToolsTest, SceneViewDrawingOfSpawnersBrushesAndNotes) {
    GameObject* s = GameObject::Create("Spawner");
    s->GetTransform()->SetPosition(Vector3(1, 2, 3));
    auto* spawner = s->AddComponent<ObjectSpawner>();
    spawner->mSize = Vector3(4, 1, 2);
    auto* brush = GameObject::Create("Brush")->AddComponent<GBSettings>();
    brush->gizmoActive = true;
    brush->gizmoPos = Vector3(0, 5, 0);
    GameObject* noteObject = GameObject::Create("Note");
    auto* note = noteObject->AddComponent<Zenn::Comment>();
    note->comment = "Check the runway lights";

    Zenn::EditorGizmos::DrawScene();
    const auto& shapes = Zenn::EditorGizmos::Shapes();
    // The order is part of the check: the spawner's ray and cube, the brush's wire cube and wire
    // sphere, then the note's label.
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0].kind, Kind::Ray);
    EXPECT_EQ(shapes[0].size, Vector3(0, 0, 20));
    EXPECT_EQ(shapes[0].color.g, 1.0f);
    EXPECT_EQ(shapes[0].color.a, 0.5f);
    EXPECT_EQ(shapes[1].kind, Kind::Cube);
    // mSize holds half extents, so (4, 1, 2) is drawn as a cube of (8, 2, 4).
    EXPECT_EQ(shapes[1].size, Vector3(8, 2, 4));
    EXPECT_EQ(shapes[1].color.a, 0.1f);
    EXPECT_EQ(shapes[2].kind, Kind::WireCube);
    EXPECT_EQ(shapes[3].kind, Kind::WireSphere);
    EXPECT_EQ(shapes[3].radius, 10.0f);
    EXPECT_EQ(shapes[3].color.g, 1.0f);
    EXPECT_EQ(shapes[4].kind, Kind::Label);
    // The note's object stays at the origin, so the label is drawn 500 above it.
    EXPECT_EQ(shapes[4].center, Vector3(0, 500, 0));
    EXPECT_EQ(shapes[4].text, "Check the runway lights");

    spawner->mShape = ObjectSpawner::Shape::SPHERE;
    brush->raycastMode = 1;
    brush->deleteMode = true;
    // Passing the spawner's object marks it as selected, which raises the ray's alpha from 0.5 to
    // 1 and the volume's from 0.1 to 0.3. The count is five again because a new pass replaces the
    // earlier shapes instead of adding to them.
    Zenn::EditorGizmos::DrawScene(s);  // the spawner is selected
    const auto& selected = Zenn::EditorGizmos::Shapes();
    ASSERT_EQ(selected.size(), 5u);
    EXPECT_EQ(selected[0].color.a, 1.0f);
    EXPECT_EQ(selected[0].color.b, 0.016f) << "yellow when selected";
    EXPECT_EQ(selected[1].kind, Kind::Sphere);
    // The sphere's radius equals mSize.x, 4, without the doubling that the cube's full size needs.
    EXPECT_EQ(selected[1].radius, 4.0f);
    EXPECT_EQ(selected[1].color.a, 0.3f);
    EXPECT_EQ(selected[3].radius, 0.3f);
    EXPECT_EQ(selected[3].color.r, 1.0f) << "red while deleting";
    EXPECT_EQ(selected[3].color.g, 0.0f);

    brush->raycastMode = 2;
    noteObject->SetActive(false);
    Zenn::EditorGizmos::DrawScene();
    // Brush mode 2 and the inactive note together take two of the five shapes away.
    EXPECT_EQ(Zenn::EditorGizmos::Shapes().size(), 3u);
}

TEST_F(EditorToolsTest, MemoryConsumerHoldsItsBlockAndReplacerChangesNothing) {
    auto* consumer = GameObject::Create("Load")->AddComponent<SceneMemoryConsumer>();
    consumer->sizeInMeg = 3;
    consumer->Build();
    EXPECT_EQ(consumer->bogus.size(), 3u * 1048576u);
    engine::LogCapture log;
    // A negative size must release the 3 MB block held from the first Build and log a warning.
    // Converted to an unsigned count, -1 would ask for an enormous allocation.
    consumer->sizeInMeg = -1;
    consumer->Build();
    EXPECT_TRUE(consumer->bogus.empty());
    EXPECT_TRUE(log.Contains("negative size", engine::LogLevel::Warning));

    GameObject* source = WithChildren("Source", 3);
    auto* replacer = GameObject::Create("Replacer")->AddComponent<ObjectReplacer>();
    replacer->mSourceRoot = source->GetTransform();
    // Replace reports the three children it found, yet the count and the first name checked below
    // must still be those of the untouched source.
    EXPECT_EQ(replacer->Replace(), 3);
    replacer->ReplaceSelected();
    EXPECT_EQ(source->ChildCount(), 3u);
    EXPECT_EQ(source->GetChild(0)->GetName(), "C0");
}

}  // namespace

// Asset bundles read from their bytes: refused files, assets built once into the template store,
// bundles of scenes, and unloading that keeps what was built.
#include "engine/core/AssetBundle.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/engine/support/EngineTest.hpp"

// Feeds JSON text to the bundle loader and checks what comes back: a null bundle with a reason for
// malformed input, or a bundle whose assets are built as templates and shared by later loads. The
// fixture's runtime is there for the game objects that loading creates.
class AssetBundleTest : public EngineTest {
protected:
    engine::Runtime rt;
};

TEST_F(AssetBundleTest, FilesThatAreNotBundlesAreRefusedWithAReason) {
    // In order: empty text, a list at the top, assets that are no object, scenes that are no list,
    // a scene name that is no string, neither known key, and JSON cut off midway.
    const char* bad[] = {"",
                         "[1]",
                         "{\"assets\": []}",
                         "{\"scenes\": \"Harbour\"}",
                         "{\"scenes\": [3]}",
                         "{\"other\": {}}",
                         "{\"assets\": {"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(engine::AssetBundle::LoadFromMemory(text, "b", error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // A missing file still gives a request, already done and with a null bundle, so a caller tests
    // the bundle and not the request.
    auto request = engine::AssetBundle::LoadFromFileAsync("/nonexistent/bundle");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->assetBundle, nullptr);
}

TEST_F(AssetBundleTest, AssetsAreBuiltOnceAndKeptAfterUnload) {
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(
        R"({"assets": {"Destroyer": {"name": "Destroyer", "children": [{"name": "Gun"}]}}})", "ships", error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_FALSE(bundle->IsStreamedSceneAssetBundle());
    engine::GameObject* first = bundle->LoadAsset("Destroyer");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Destroyer");
    EXPECT_FALSE(first->ActiveInHierarchy());  // a template, never live
    EXPECT_EQ(bundle->LoadAsset("Destroyer"), first);
    EXPECT_EQ(bundle->LoadAsset("Cruiser"), nullptr);
    auto async = bundle->LoadAssetAsync("Destroyer");
    EXPECT_TRUE(async->IsDone());
    EXPECT_EQ(async->asset.Get(), first);

    // With false, the bundle forgets its contents but the built template still answers LoadAsset
    // with the same pointer. With true, below, the template goes too.
    bundle->Unload(false);
    EXPECT_EQ(bundle->LoadAsset("Destroyer"), first);
    EXPECT_FALSE(bundle->Contains("Destroyer"));
    bundle->Unload(true);
    EXPECT_EQ(bundle->LoadAsset("Destroyer"), nullptr);

    auto scenes = engine::AssetBundle::LoadFromMemory(R"({"scenes": ["Harbour", "Atoll"]})", "isles", error);
    ASSERT_NE(scenes, nullptr);
    EXPECT_TRUE(scenes->IsStreamedSceneAssetBundle());
    EXPECT_EQ(scenes->GetAllScenePaths(), (std::vector<std::string>{"Harbour", "Atoll"}));
}

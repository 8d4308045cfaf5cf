// Terrain preparation tools, the texture-layer override and switcher, and the colour-map export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/core/Asset.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/Terrain.hpp"
#include "engine/render/Texture.hpp"
#include "framework/devtools/SaveColormap.hpp"
#include "framework/devtools/TerrainDetailFlood.hpp"
#include "framework/devtools/TerrainSetupHelper.hpp"
#include "framework/devtools/TerrainSurface.hpp"
#include "framework/devtools/TerrainTextureOverride.hpp"
#include "framework/devtools/TerrainTextureSwitcher.hpp"
#include "framework/interact/InterAct2Agent.hpp"
#include "framework/interact/InterAct2Data.hpp"
#include "tests/engine/support/TempFolder.hpp"
#include "tests/framework/support/BehaviourTestSupport.hpp"

namespace {

using engine::GameObject;
using engine::Terrain;

// The tests set up terrains and masks in code, press the tools' buttons by calling their methods,
// and read the outcome from the TerrainSurface that sits beside each Terrain. That surface holds
// the texture layers, detail densities and material, so it is where the setup, flood, override,
// switcher and export tools meet. Setup has to run before painting or clearing, because it fixes
// the number and resolution of the detail layers those steps write to. The export test reads the
// written PNG back with a small decoder of its own.
class TerrainToolsTest : public BehaviourTest {
protected:
    // Texture layers and materials come from the shared asset store, which is emptied here so that
    // changes a tool makes to them do not reach the next test.
    void TearDown() override {
        engine::Assets::Clear();
        BehaviourTest::TearDown();
    }
    static TerrainLayer* Layer(const char* name) {
        return engine::Assets::Load<TerrainLayer>(std::string("TerrainLayers/") + name);
    }
    static Terrain* MakeTerrain(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Terrain>();
    }
    // A width x height mask whose red channel holds the given bytes, row by row from y = 0.
    static std::shared_ptr<engine::Texture2D> Mask(int width, int height, const std::vector<int>& red) {
        auto tex = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
        // The list must hold width x height bytes. In a 2 x 2 mask {0, 136, 255, 17} the 255 has
        // index 2 and lands at x = 0, y = 1. Dividing by 255 lets the 8-bit channel give the same
        // byte back.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                tex->SetPixel(x, y, engine::Color(static_cast<float>(red[y * width + x]) / 255.0f, 0, 0, 1));
        tex->Apply();
        return tex;
    }
    // Empty slots are kept as "-", so a comparison also checks how many slots there are and which
    // ones are unset.
    static std::vector<std::string> Names(const TerrainSurface* s) {
        std::vector<std::string> out;
        for (const auto& l : s->mTerrainLayers)
            out.push_back(l ? l->diffuseTexture : "-");
        return out;
    }
};

TEST_F(TerrainToolsTest, SetupGivesEveryTerrainItsSettings) {
    Terrain* a = MakeTerrain("A");
    Terrain* b = MakeTerrain("B");
    auto* helper = GameObject::Create("Setup")->AddComponent<TerrainSetupHelper>();
    helper->terrains = {a, nullptr, b};  // a broken link is skipped
    helper->details.resize(2);
    helper->details[1].prototypeTexture = "Flowers";
    helper->details[1].maxHeight = 0.8f;
    helper->splatLayers = {Layer("Sand"), Layer("Grass")};
    helper->layer = 8;
    helper->draw = false;
    helper->basemapDistance = 1500;
    helper->shadowCastingMode = 2;
    helper->detailResolution = 4;
    helper->detailResolutionPerPatch = 2;
    // The setting carries a leading @ that is not part of the asset path: the agent's material is
    // compared below with the asset loaded as InterAct2/Terrain.
    helper->interActMaterial = "@InterAct2/Terrain";
    engine::LogCapture log;
    // The capture covers both runs, so neither the null entry in the list nor the repeated setup
    // may log a warning.
    helper->BtnSetupTerrains();
    helper->BtnSetupTerrains();  // a second run finds the agents it added
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    for (Terrain* t : {a, b}) {
        const TerrainSurface* s = t->GetComponent<TerrainSurface>();
        ASSERT_TRUE(s);
        EXPECT_EQ(t->GetGameObject()->GetLayer(), 8);
        EXPECT_FALSE(t->mDrawHeightmap);
        EXPECT_EQ(t->mBasemapDistance, 1500.0f);
        EXPECT_EQ(s->mShadowCastingMode, 2);
        EXPECT_EQ(s->mDetailResolution, 4);
        EXPECT_EQ(s->mDetailResolutionPerPatch, 2);
        ASSERT_EQ(s->DetailLayerCount(), 2);
        EXPECT_EQ(s->mDetailPrototypes[1].prototypeTexture, "Flowers");
        // A detail layer holds resolution x resolution cells, here 4 x 4 = 16, whatever the patch
        // size.
        EXPECT_EQ(s->GetDetailLayer(1).size(), 16u);
        EXPECT_EQ(Names(s), (std::vector<std::string>{"Sand", "Grass"}));
        auto agents = t->GetGameObject()->GetComponents<Zenn::InterAct2Agent>();
        ASSERT_EQ(agents.size(), 1u) << "a collision agent is added when missing";
        // Comparing pointers shows that the agent refers to the shared asset and not to a copy.
        EXPECT_EQ(agents[0]->material.Get(),
                  engine::Assets::Load<Zenn::InterAct2Material>("InterAct2/Terrain"));
    }
}

TEST_F(TerrainToolsTest, PaintClearAndFloodWriteRoundedDensities) {
    Terrain* t = MakeTerrain("T");
    auto* helper = t->GetGameObject()->AddComponent<TerrainSetupHelper>();
    helper->terrains = {t};
    helper->details.resize(4);
    helper->detailResolution = 2;
    helper->detailResolutionPerPatch = 2;
    engine::LogCapture log;
    // This gives the surface its four detail layers of 2 x 2 cells; the painting below needs them
    // to exist.
    helper->BtnSetupTerrains();
    TerrainSurface* s = t->GetComponent<TerrainSurface>();

    // red byte / 255 x 15 x density: 255 -> 15, 136 -> 8, 0 -> 0; with density 0.5 -> 7.5 -> 8.
    helper->detailMask0 = {Mask(2, 2, {0, 136, 255, 17})};
    helper->detailMask1 = {Mask(2, 2, {255, 255, 255, 255})};
    helper->detailDensity1 = 0.5f;
    helper->doLayer2 = false;  // layer 3 has no mask: logged and skipped
    helper->BtnPaintFromMasks();
    // The cells follow the mask's own order, and the last one is 17 / 255 x 15 = 1.
    EXPECT_EQ(s->GetDetailLayer(0), (std::vector<int>{0, 8, 15, 1}));
    EXPECT_EQ(s->GetDetailLayer(1), (std::vector<int>{8, 8, 8, 8}));
    // Layer 2 is switched off, so it keeps the zeros it was set up with.
    EXPECT_EQ(s->GetDetailLayer(2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("no mask for detail layer 3"));

    struct Case {
        float val;
        int cell;  // val x 14, halves to even
    };
    // Two cases sit exactly on a half: 0.25 x 14 = 3.5 goes up to 4 and 0.75 x 14 = 10.5 goes down
    // to 10. Rounding halves upwards would give 11 for the second.
    for (Case c : {Case{0.25f, 4}, Case{0.75f, 10}, Case{1.0f, 14}}) {
        helper->val = c.val;
        helper->BtnClear();
        EXPECT_EQ(s->GetDetailLayer(0), std::vector<int>(4, c.cell)) << c.val;
        EXPECT_EQ(s->GetDetailLayer(2), (std::vector<int>{0, 0, 0, 0})) << "not chosen";
    }
    helper->val = 0.5f;
    helper->doLayer1 = false;
    helper->FloodDetails();  // the own terrain, layers 0..2 as chosen
    EXPECT_EQ(s->GetDetailLayer(0), std::vector<int>(4, 7));
    // Layer 1 is now switched off and still holds the 14 written by the last BtnClear, with val at
    // 1. Layer 0 was flooded with 0.5 x 14 = 7.
    EXPECT_EQ(s->GetDetailLayer(1), std::vector<int>(4, 14));
    EXPECT_EQ(s->GetDetailLayer(2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(s->GetDetailLayer(3), std::vector<int>(4, 14)) << "flooding stops at layer 2";
}

TEST_F(TerrainToolsTest, DetailFloodTakesALayerMaskAndLeavesTextureLayersAlone) {
    Terrain* t = MakeTerrain("T");
    TerrainSurface::Of(t)->mTerrainLayers = {Layer("Rock")};
    auto* flood = GameObject::Create("Flood")->AddComponent<TerrainDetailFlood>();
    flood->terrains = {t};
    // This tool reads the field as a bit mask, where the setup helper takes a plain layer number:
    // 256 is 1 << 8 and selects layer 8.
    flood->layer = 256;
    flood->splatLayers = {Layer("Sand")};
    engine::LogCapture log;
    flood->BtnSetupTerrains();
    EXPECT_EQ(t->GetGameObject()->GetLayer(), 8);
    // The tool was given Sand, so finding Rock shows that it does not apply its own splatLayers.
    EXPECT_EQ(Names(t->GetComponent<TerrainSurface>()), (std::vector<std::string>{"Rock"}));
    EXPECT_FALSE(log.Contains("InterAct2Agent")) << "no collision agent from the flood tool";

    // A mask without a set bit selects nothing: the object goes from layer 8 to layer 0 and a
    // warning is logged.
    flood->layer = 0;
    flood->BtnSetupTerrains();
    EXPECT_EQ(t->GetGameObject()->GetLayer(), 0);
    EXPECT_TRUE(log.Contains("names no layer", engine::LogLevel::Warning));
}

TEST_F(TerrainToolsTest, OverrideReplacesTheLayersWhenEnabledAndKeepsTheOldOnes) {
    Terrain* t = MakeTerrain("T");
    // The override does its work on being enabled. Keeping the object inactive until t1 and t2 are
    // set stops it from running with empty slots.
    t->GetGameObject()->SetActive(false);
    TerrainSurface::Of(t)->mTerrainLayers = {Layer("Sand")};
    auto* over = t->GetGameObject()->AddComponent<TerrainTextureOverride>();
    over->t1 = Layer("Grass");
    over->t2 = Layer("Rock");
    t->GetGameObject()->SetActive(true);
    // The unset slots t3 and t4 stay in the list as empty entries, so one old layer is replaced by
    // four slots.
    EXPECT_EQ(Names(t->GetComponent<TerrainSurface>()),
              (std::vector<std::string>{"Grass", "Rock", "-", "-"}));
    ASSERT_EQ(over->oldLayers.size(), 1u);
    EXPECT_EQ(over->oldLayers[0]->diffuseTexture, "Sand");
    EXPECT_EQ(Layer("Grass")->tileOffset, engine::Vector2(1, 2));

    GameObject* plain = GameObject::Create("NoTerrain");
    plain->AddComponent<TerrainTextureOverride>();  // nothing to override, nothing added
    EXPECT_FALSE(plain->GetComponent<TerrainSurface>());
}

TEST_F(TerrainToolsTest, SwitcherCyclesSetsOnBackspace) {
    engine::ScriptedInput input;
    // The input system keeps a pointer to this local object, so the source must be set back to
    // null before the test returns.
    engine::Input::SetSource(&input);
    Terrain* t = MakeTerrain("T");
    auto* switcher = GameObject::Create("Switch")->AddComponent<TerrainTextureSwitcher>();
    switcher->terrain = t;
    for (const char* name : {"Sand", "Grass", "Rock"}) {
        TerrainTextureSwitcher::TerrainLayerSet set;
        set.t1 = Layer(name);
        switcher->layerSets.push_back(set);
    }
    std::vector<int> seen;
    std::vector<std::string> shown;
    for (int press = 0; press < 4; ++press) {
        input.At(0).Tap(engine::KeyCode::Backspace);
        // Two frames run for each tap, yet cur moves by one: a press counts once, not once per
        // frame.
        Frames(2);
        seen.push_back(switcher->cur);
        shown.push_back(Names(t->GetComponent<TerrainSurface>())[0]);
    }
    // cur starts at 0 and moves on before applying, so the first press shows set 1, Grass. Sand,
    // set 0, appears when the third press wraps round.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Grass", "Rock", "Sand", "Grass"}));
    engine::Input::SetSource(nullptr);
}

// The pixels of a PNG written with stored deflate blocks (what PngWriter makes), top row first.
std::vector<uint8_t> StoredPngPixels(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    // PNG stores its integers with the most significant byte first.
    auto u32 = [&](size_t at) {
        return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
               png[at + 3];
    };
    // The compressed stream may be split over several IDAT chunks, so their contents are joined
    // before any block is read.
    std::vector<uint8_t> z;
    // The first chunk follows the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the
    // data and a 4-byte checksum, which is why the step is 12 + len and the data begins at +8.
    for (size_t at = 8; at + 8 <= png.size();) {
        const uint32_t len = u32(at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (type == "IHDR") {
            width = u32(at + 8);
            height = u32(at + 12);
        }
        if (type == "IDAT") z.insert(z.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        at += 12 + len;
    }
    std::vector<uint8_t> raw;
    // Two bytes of zlib header come first. A stored block then has a 5-byte header: a flag byte
    // whose lowest bit marks the last block, the length, and the length's complement.
    for (size_t at = 2; at + 5 <= z.size();) {
        const bool last = z[at] & 1;
        // Deflate puts the low byte of the length first, the reverse of the chunk lengths above.
        const size_t len = z[at + 1] | (z[at + 2] << 8);
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
        // A checksum follows the last block; going on would read it as another block header.
        if (last) break;
    }
    return raw;
}

TEST_F(TerrainToolsTest, SaveColormapWritesTheTerrainMaterialsColormapAsPng) {
    Terrain* t = MakeTerrain("T");
    auto material = std::make_unique<engine::Material>();
    engine::Texture2D colormap(2, 2, engine::TextureFormat::RGBA32, false);
    colormap.SetPixel(0, 0, engine::Color(1, 0, 0, 1));  // bottom-left red
    colormap.SetPixel(1, 1, engine::Color(0, 0, 1, 1));  // top-right blue
    colormap.Apply();
    material->SetTexture("_Colormap", &colormap);
    // The surface refers to a material that this test owns, and the material refers to a texture
    // on the stack. The link is reset at the end, before either of them goes away.
    TerrainSurface::Of(t)->mMaterialTemplate.Reset(material.get());
    auto* save = t->GetGameObject()->AddComponent<SaveColormap>();
    const TempFolder folder;
    const std::filesystem::path file = folder.Dir() / "nimbo_colormap_test.png";
    save->mPath = file.string();
    ASSERT_TRUE(save->Write());

    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    uint32_t w = 0, h = 0;
    const std::vector<uint8_t> raw = StoredPngPixels(png, w, h);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    // A row takes 1 + 2 x 4 = 9 bytes, so two rows take 18.
    ASSERT_EQ(raw.size(), 18u);  // two rows of a filter byte and two RGBA pixels
    // In the top row the filter byte is at 0, the left pixel at 1 to 4 and the right one at 5 to
    // 8. Texture rows count from the bottom, so the blue pixel at (1, 1) belongs here.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 5, raw.begin() + 9), (std::vector<uint8_t>{0, 0, 255, 255}))
        << "the top row comes first";
    // The second row starts at 9 with its filter byte, so its left pixel, the red one at (0, 0),
    // fills 10 to 13.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 10, raw.begin() + 14),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    std::filesystem::remove(file);

    engine::LogCapture log;
    // With the texture gone from the material, Write must fail and say why.
    material->SetTexture("_Colormap", nullptr);
    EXPECT_FALSE(save->Write());
    EXPECT_TRUE(log.Contains("no _Colormap texture", engine::LogLevel::Error));
    TerrainSurface::Of(t)->mMaterialTemplate.Reset();
}

}  // namespace

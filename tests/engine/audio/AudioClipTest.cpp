/*
 * Reads clip references from JSON through the field codec, checking the return value, the reports
 * and the clip length, and then confirms that repeated lookups of one name give the same clip
 * object.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Resources.hpp"

namespace {

// The ok flag serves twice: as the expected return of Read and as the expectation that nothing was
// reported. A length of 0 stands for no clip, so null is a success with length 0.
struct ClipCase {
    const char* name;
    const char* json;
    bool ok;
    float length;
};

}  // namespace

TEST(AudioClipTest, AssetReferencesLoadFromTheManifestOnce) {
    engine::LogCapture log;
    engine::Resources::SetContentRoot(NIMBO_CONTENT_DIR);
    const ClipCase cases[] = {
        {"known clip", "\"@Sounds/GearUp\"", true, 1.2f},
        {"null is none", "null", true, 0},
        {"unknown clip", "\"@Sounds/NoSuchClip\"", false, 0},
        {"not a reference", "\"Sounds/GearUp\"", false, 0},
        {"wrong kind", "3", false, 0},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new context for each case keeps the reports of a refused reference out of the next
        // case.
        engine::LoadContext ctx("test.json");
        engine::Ref<engine::AudioClip> clip;
        auto parsed = engine::Json::Parse(c.json);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(engine::FieldCodec<engine::Ref<engine::AudioClip>>::Read(parsed.value, clip, ctx), c.ok);
        EXPECT_EQ(ctx.Reports().empty(), c.ok);
        EXPECT_FLOAT_EQ(clip ? clip->GetLength() : 0.0f, c.length);
    }
    EXPECT_EQ(engine::Assets::Load<engine::AudioClip>("Sounds/GearUp"),
              engine::Assets::Load<engine::AudioClip>("Sounds/GearUp"));
    EXPECT_EQ(engine::AudioClip::Find("Sounds/GearUp"),
              engine::Assets::Load<engine::AudioClip>("Sounds/GearUp"));
    // Empties the capture first, so that entries logged by the refused references above cannot
    // count against Find.
    log.Clear();
    EXPECT_EQ(engine::AudioClip::Find("Sounds/NoSuchClip"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "Find misses quietly";
    engine::Assets::Clear();  // not left for process exit, after the object table
}

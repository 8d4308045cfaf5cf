// Asset bundles: the cache folder with its version files, downloads through the backend client
// from a folder of files, asset requests, refused names and an address that never comes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/AssetBundle.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/render/Picture.hpp"
#include "game/services/BundleManager.hpp"
#include "game/services/GSDownloadable.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

namespace fs = std::filesystem;

namespace {

// Two assets, so that one can be loaded through a callback request and the other directly from the
// ready bundle.
const char* kShipsBundle =
    R"({"assets": {"Destroyer": {"name": "Destroyer"}, "Cruiser": {"name": "Cruiser"}}})";

// Creates the parent folders, so a test can write into the cache before the manager has made it.
// Binary mode keeps bytes such as a line end in a version file exactly as given.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with it fails as an
// ordinary expectation.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Fixture with a BundleManager whose backend is a script: an address request is answered with a
// file address in the served folder, and the manager then fetches from there into its cache.
// addressRequests thus tells whether a bundle came from disk or was downloaded.
class BundleManagerTest : public ServicesTest {
protected:
    BundleManagerTest() {
        // A static switch shared by all tests, so it is set here and put back in the destructor,
        // which also runs when a test stops early.
        BundleManager::gSimulateBundles = false;
        script->available = false;
        MakeServices();
        manager = engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
        Deliver();  // Start
        cache = mFiles / "Nimbo";
        served = mFiles / "served";
        // The backend answers an address request with the file's address in the served folder
        // (none for names listed in unknown).
        script->responder =
            [this](const engine::BackendRequest& r) -> std::optional<engine::BackendResponse> {
            // Returning nothing leaves a request unanswered. Only address requests get an answer
            // from this script.
            if (r.kind != "GetDownloadableUrlRequest") return std::nullopt;
            std::string code;
            r.data.Find("shortCode")->GetString(code);
            // Counted before the switch below is looked at, so requests left without an answer are
            // included.
            ++addressRequests;
            if (!answerAddresses) return std::nullopt;
            if (code == "broken") return ErrorAnswer();
            engine::BackendResponse answer = ScriptAnswer(engine::Json::Object());
            // The address is given without checking that the file exists, which is how a test gets
            // a fetch that fails. The name "stalled" gets its own scheme, for which the fetch
            // time-out test installs a fetcher.
            answer.scriptData.Set("url", code == "stalled" ? std::string("stall://stalled")
                                                           : "file://" + (served / code).string());
            return answer;
        };
    }
    ~BundleManagerTest() override { BundleManager::gSimulateBundles = false; }

    // Runs frames of 0.1 s until done() or the limit.
    bool RunUntil(const std::function<bool()>& done, int frames = 200) {
        // The default 200 frames pass 20 s of frame time, which bounds every wait that names no
        // limit of its own.
        for (int i = 0; i < frames && !done(); ++i)
            rt.Frame(0.1f);
        return done();
    }
    // Writes a cache entry as the manager would leave it: the bundle file and, next to it, the
    // same name with ".version" holding the version as text.
    void Cache(const std::string& name, const std::string& bytes, const std::string& versionText) {
        WriteFile(cache / name, bytes);
        WriteFile(cache / (name + ".version"), versionText);
    }

    // Belongs to the game object it was added to; the fixture only points to it.
    BundleManager* manager = nullptr;
    fs::path cache;
    fs::path served;
    int addressRequests = 0;
    // Setting this to false keeps address requests waiting without an answer, as opposed to
    // "broken", which is answered with an error.
    bool answerAddresses = true;
};

TEST_F(BundleManagerTest, ACachedBundleOfTheWantedVersionLoadsFromDiskWithoutADownload) {
    Cache("ships", kShipsBundle, "7");
    std::shared_ptr<Bundle> bundle = manager->RequestBundleAsync("ships", 7);
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(RunUntil([&] { return bundle->GetState() == Bundle::BS_READY; }));
    EXPECT_EQ(addressRequests, 0);
    EXPECT_TRUE(manager->BundleIsReady("ships"));
    EXPECT_EQ(manager->GetBundleByName("ships"), bundle);
    // A request for a ready bundle with another version gets it unchanged.
    EXPECT_EQ(manager->RequestBundleAsync("ships", 8), bundle);
    // The bundle stays at 7 although 8 was asked for. LoadAssetFromBundle behaves differently and
    // reloads, as a later test shows.
    EXPECT_EQ(bundle->GetVersion(), 7u);
    EXPECT_EQ(manager->GetBundleState("unknown"), Bundle::BS_NOTLOADED);
    EXPECT_FALSE(manager->BundleIsReady("unknown"));
}

TEST_F(BundleManagerTest, AMissingOrDifferentVersionFileFetchesTheBundleAgainAndCachesIt) {
    struct Case {
        const char* name;
        const char* cachedVersion;  // null: no version file
        uint32_t wanted;
    };
    // The version text has to match exactly: "12" with a line end does not count as 12. A missing
    // file does not count as version 0 either, so the last case downloads as well.
    const std::vector<Case> cases = {
        {"version with a line end", "12\n", 12},
        {"older version", "11", 12},
        {"no version file", nullptr, 12},
        {"version zero", nullptr, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a name of its own, because a bundle that is already ready would be
        // handed back without a look at the disk.
        const std::string name = "ships" + std::to_string(n++);
        // The bundle file is present in every case, so it is the version file alone that decides
        // about the download.
        WriteFile(cache / name, "old bytes");
        if (c.cachedVersion) WriteFile(cache / (name + ".version"), c.cachedVersion);
        WriteFile(served / name, kShipsBundle);
        const int before = addressRequests;
        std::shared_ptr<Bundle> bundle = manager->RequestBundleAsync(name, c.wanted);
        // The download state is set before the call returns, without a frame in between.
        EXPECT_EQ(bundle->GetState(), Bundle::BS_DOWNLOADING);
        ASSERT_TRUE(RunUntil([&] { return bundle->GetState() == Bundle::BS_READY; }));
        EXPECT_EQ(addressRequests, before + 1);
        EXPECT_EQ(ReadFile(cache / name), kShipsBundle);
        EXPECT_EQ(ReadFile(cache / (name + ".version")), std::to_string(c.wanted));
        EXPECT_TRUE(manager->BundleMatchesDiskVersion(name, c.wanted));
    }
}

TEST_F(BundleManagerTest, AssetRequestsReportThroughTheirCallback) {
    Cache("ships", kShipsBundle, "3");
    Cache("harbour", R"({"scenes": ["Harbour"]})", "1");
    struct Result {
        bool called = false;
        bool success = false;
        std::shared_ptr<BundleAsset> asset;
    };
    // Returns the asset entry straight away, before anything is loaded; the outcome follows
    // through the callback, which writes to out by reference. The Result objects must therefore
    // outlive their requests.
    const auto request = [&](const std::string& bundle, const std::string& asset, uint32_t version,
                             Result& out) {
        return manager->LoadAssetFromBundle(bundle, asset, version,
                                            [&out](bool ok, const std::shared_ptr<BundleAsset>& a) {
                                                // Catches a callback that runs a second time.
                                                EXPECT_FALSE(out.called);
                                                out = {true, ok, a};
                                            });
    };
    Result byPath, missing, scenes, unsafe;
    engine::LogCapture log;
    std::shared_ptr<BundleAsset> destroyer = request("ships", "Prefabs/Ships/Destroyer", 3, byPath);
    // The folder part of the path is dropped when the request is made, so
    // "Prefabs/Ships/Destroyer" finds the bundle's "Destroyer".
    EXPECT_EQ(destroyer->assetName, "Destroyer");
    request("ships", "Battleship", 3, missing);
    request("harbour", "Harbour", 1, scenes);
    request("../escape", "Destroyer", 3, unsafe);
    ASSERT_TRUE(RunUntil([&] { return byPath.called && missing.called && scenes.called && unsafe.called; }));
    EXPECT_TRUE(byPath.success);
    ASSERT_NE(destroyer->loadedObject.Get(), nullptr);
    EXPECT_EQ(destroyer->loadedObject.Get()->GetName(), "Destroyer");
    EXPECT_FALSE(missing.success);
    EXPECT_TRUE(log.Contains("No asset prefab found: Battleship"));
    // A bundle that holds only scenes loads, but has no asset to give, so the request reports
    // failure with an empty object.
    EXPECT_FALSE(scenes.success);
    EXPECT_EQ(scenes.asset->loadedObject.Get(), nullptr);
    EXPECT_FALSE(unsafe.success);
    EXPECT_TRUE(unsafe.asset->isError);
    EXPECT_TRUE(log.Contains("refused the bundle name \"../escape\"", engine::LogLevel::Error));
    // The cache lies directly under mFiles, so "../escape" taken from there would have landed at
    // this path.
    EXPECT_FALSE(fs::exists(mFiles / "escape"));

    // The synchronous load from the ready bundle; a missing asset marks the request.
    std::shared_ptr<Bundle> ships = manager->GetBundleByName("ships");
    auto cruiser = std::make_shared<BundleAsset>();
    cruiser->assetName = "Models/Cruiser";
    // The direct load returns its result at once and drops the folder part too.
    ASSERT_NE(ships->LoadAsset(cruiser), nullptr);
    EXPECT_FALSE(cruiser->isError);
    auto none = std::make_shared<BundleAsset>();
    none->assetName = "Nothing";
    EXPECT_EQ(ships->LoadAsset(none), nullptr);
    EXPECT_TRUE(none->isError);
    // An asset that failed to load stays registered with the bundle under its name.
    EXPECT_EQ(ships->GetBundleAsset("Nothing"), none);
}

TEST_F(BundleManagerTest, DownloadFailuresEndInAnErrorAndAnAddressThatNeverComesTimesOut) {
    engine::LogCapture log;
    // The two failures come at different stages: "broken" never gets an address, while
    // "not_served" gets one that leads to no file.
    std::shared_ptr<Bundle> broken = manager->RequestBundleAsync("broken", 1);      // error answer
    std::shared_ptr<Bundle> absent = manager->RequestBundleAsync("not_served", 1);  // no such file
    ASSERT_TRUE(RunUntil(
        [&] { return broken->GetState() == Bundle::BS_ERROR && absent->GetState() == Bundle::BS_ERROR; }));
    EXPECT_TRUE(log.Contains("Error downloading asset bundle", engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(cache / "not_served"));

    answerAddresses = false;
    manager->mAddressTimeout = 5.0f;
    std::shared_ptr<Bundle> silent = manager->RequestBundleAsync("silent", 1);
    // The limit is 5 s. After these 4 s the bundle must still be downloading, and the next wait
    // adds at most 30 frames, so the time-out has to fall between 4 s and 7 s.
    for (int i = 0; i < 40; ++i)
        rt.Frame(0.1f);  // 4 s
    EXPECT_EQ(silent->GetState(), Bundle::BS_DOWNLOADING);
    ASSERT_TRUE(RunUntil([&] { return silent->GetState() == Bundle::BS_ERROR; }, 30));
    // A new request starts over.
    answerAddresses = true;
    WriteFile(served / "silent", kShipsBundle);
    // The retry reuses the same Bundle object, so code that kept the pointer sees the new state.
    EXPECT_EQ(manager->RequestBundleAsync("silent", 1), silent);
    ASSERT_TRUE(RunUntil([&] { return silent->GetState() == Bundle::BS_READY; }));
}

TEST_F(BundleManagerTest, AnAssetAskedForWithAnotherVersionReloadsItsBundleAtThatVersion) {
    Cache("ships", kShipsBundle, "3");
    WriteFile(served / "ships", kShipsBundle);
    bool first = false;
    manager->LoadAssetFromBundle("ships", "Destroyer", 3,
                                 [&](bool ok, const std::shared_ptr<BundleAsset>&) { first = ok; });
    ASSERT_TRUE(RunUntil([&] { return first; }));
    EXPECT_EQ(addressRequests, 0);
    bool second = false;
    std::shared_ptr<BundleAsset> again = manager->LoadAssetFromBundle(
        "ships", "Destroyer", 4, [&](bool ok, const std::shared_ptr<BundleAsset>&) { second = ok; });
    // The old bundle is dropped within the call itself; loading at version 4 happens in the frames
    // that follow.
    EXPECT_EQ(manager->GetBundleState("ships"), Bundle::BS_NOTLOADED);  // unloaded for the new version
    ASSERT_TRUE(RunUntil([&] { return second; }));
    // The cache holds version 3, which does not match 4, so exactly one download is needed.
    EXPECT_EQ(addressRequests, 1);
    EXPECT_EQ(ReadFile(cache / "ships.version"), "4");
    EXPECT_EQ(again->version, 4u);
}

TEST_F(BundleManagerTest, AFetchThatNeverEndsTimesOut) {
    // The fetcher holds its worker until the test lets it go.
    auto release = std::make_shared<std::promise<void>>();
    // The lambda keeps its own copy of the shared future, so the worker can wait on it
    // independently of this function's locals.
    std::shared_future<void> released = release->get_future().share();
    // The scheme matches the address that the fixture's script gives for "stalled".
    engine::WebRequest::SetFetcher("stall", [released](const std::string&) {
        released.wait();
        return engine::WebFetchResult{false, {}, "released"};
    });
    manager->mFetchTimeout = 2.0f;
    std::shared_ptr<Bundle> bundle = manager->RequestBundleAsync("stalled", 1);
    // The limit of 2 s is reached after about 20 of these 100 frames. The fetcher is still blocked
    // then, so the error can only come from the time-out.
    ASSERT_TRUE(RunUntil([&] { return bundle->GetState() == Bundle::BS_ERROR; }, 100));
    // Frees the worker, which would otherwise wait for good; the custom fetcher is taken out after
    // that.
    release->set_value();
    engine::WebRequest::SetFetcher("stall", {});
}

TEST_F(BundleManagerTest, UnsafeNamesNeverBecomeFileNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    // Letters, digits, underscore, hyphen and inner dots pass. Refused are path separators,
    // spaces, control characters, bytes outside ASCII, and the names that stand for the current or
    // parent folder.
    const std::vector<Case> cases = {
        {"ships_android", true},
        {"Ships-2.v3", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"name with space", false},
        {"nul\x01", false},
        {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GSDownloadable::IsSafeFileName(c.name), c.safe);
        if (c.safe) continue;
        // A new capture for each name, so a refusal logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        // Callers get null here and not a bundle in the error state, so the result must be checked
        // before use.
        EXPECT_EQ(manager->RequestBundleAsync(c.name, 1), nullptr);
        EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
        EXPECT_FALSE(manager->BundleExistsOnDisk(c.name));
        GSDownloadable d(c.name);
        // Saving checks the name by itself, so going around the manager does not get a file
        // written either.
        EXPECT_FALSE(d.SaveToFile(cache.string() + "/", c.name, 1));
    }
    EXPECT_EQ(addressRequests, 0);
}

TEST_F(BundleManagerTest, SimulatedBundlesCountAsPresentAndAFailedLoadStillEndsReady) {
    BundleManager::gSimulateBundles = true;
    std::shared_ptr<Bundle> bundle = manager->RequestBundleAsync("nowhere", 1);
    ASSERT_TRUE(RunUntil([&] { return bundle->GetState() == Bundle::BS_READY; }));
    EXPECT_EQ(addressRequests, 0);
    // Ready does not promise content in this mode: the bundle "nowhere" exists nowhere, counts as
    // ready, and has nothing loaded.
    EXPECT_EQ(bundle->GetLoadedBundle(), nullptr);
}

// A downloaded picture reads as a texture with its top row at the top; bytes that are not a whole
// picture give none and a logged error.
TEST_F(BundleManagerTest, ADownloadedPictureReadsAsATexture) {
    // Row 0 is the bottom row, so (0, 1) is the top left pixel. Two pixels are left unset.
    engine::Texture2D sent(2, 2, engine::TextureFormat::RGBA32, false);
    sent.SetPixel(0, 1, engine::Color(1, 0, 0, 1));  // top left red
    sent.SetPixel(1, 0, engine::Color(0, 0, 1, 0.0f));
    const std::string picture = engine::EncodePicture(sent);
    struct Case {
        const char* name;
        std::string bytes;
        bool picture;
    };
    // The sizes must fit exactly: one byte less or one more is refused. The last two are bare
    // headers, one announcing a width of 99999, the other a maximum sample value of 65535.
    const std::vector<Case> cases = {
        {"flag", picture, true},
        {"cut", picture.substr(0, picture.size() - 1), false},
        {"long", picture + "x", false},
        {"text", "hello", false},
        {"huge", "P6\n99999 2\n255\n", false},
        {"deep", "P6\n2 2\n65535\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(served / c.name, c.bytes);
        auto file = std::make_shared<GSDownloadable>(c.name);
        bool done = false, ok = false;
        services->GetDownloadable(file, [&](bool success) {
            done = true;
            ok = success;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        // The download succeeds for bad bytes too; only GetTexture judges whether they form a
        // picture.
        ASSERT_TRUE(ok);
        engine::LogCapture log;
        std::shared_ptr<engine::Texture2D> texture = file->GetTexture();
        if (!c.picture) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_TRUE(log.Contains("is not a picture", engine::LogLevel::Error));
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 2);
        EXPECT_EQ(texture->GetPixel(0, 1).r, 1);
        // This pixel was never set, so the transparent start value of the texture must survive the
        // trip.
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0);
        // The blue is kept although the pixel is fully transparent, so colour is not lost where
        // alpha is 0.
        EXPECT_EQ(texture->GetPixel(1, 0).b, 1);
        EXPECT_EQ(texture->GetPixel(1, 0).a, 0);
    }
}
